#version 330 core
layout(location = 0) in vec3 position;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

// Also lays the level's depth before it is lit, so the position is computed
// exactly as the lit programs compute theirs.
invariant gl_Position;

void main()
{
    vec4 world = modelMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * viewMatrix * world;
}
