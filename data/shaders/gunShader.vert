#version 330 core
// The gun lives in eye space: its model matrix places it in front of the
// camera, so it has no view matrix of its own.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bi_tangent;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform vec3 lightPositions[1];

out vec3 eyePosition;
out vec2 texCoord;
out vec3 eyeNormal;
out vec3 eyeTangent;
out vec3 eyeBitangent;
out vec3 eyeLight;

// The main pass lays the depth before anything is lit, with the outline
// program: the position must come out exactly as it does there.
invariant gl_Position;

void main()
{
    vec4 eye = modelMatrix * vec4(position, 1.0);
    eyePosition = eye.xyz;
    eyeNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    eyeTangent = mat3(modelMatrix) * tangent;
    eyeBitangent = mat3(modelMatrix) * bi_tangent;
    eyeLight = (viewMatrix * vec4(lightPositions[0], 1.0)).xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * eye;
}
