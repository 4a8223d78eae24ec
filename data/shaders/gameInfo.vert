#version 330 core
// The full-screen images: a panel placed in eye space, so no view matrix.
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 projectionMatrix;

out vec2 texCoord;

void main()
{
    texCoord = uv;
    gl_Position = projectionMatrix * modelMatrix * vec4(position, 1.0);
}
