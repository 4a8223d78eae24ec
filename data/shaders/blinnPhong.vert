#version 330 core
// Lit level geometry, enemies and projectiles. The attribute locations are
// the same in every program, because the shadow and outline programs draw
// these vertex arrays too.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

// The outline program lays the same depth before this one draws.
invariant gl_Position;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;

void main()
{
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Blocks are scaled unevenly, so normals need the inverse transpose.
    worldNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
