#version 330 core
// The duck that spins above each enemy, lit with a normal map.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bi_tangent;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

// The outline program lays the same depth before this one draws.
invariant gl_Position;

out vec3 worldPosition;
out vec2 texCoord;
out vec3 worldNormal;
out vec3 worldTangent;
out vec3 worldBitangent;

void main()
{
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    worldTangent = mat3(modelMatrix) * tangent;
    worldBitangent = mat3(modelMatrix) * bi_tangent;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
