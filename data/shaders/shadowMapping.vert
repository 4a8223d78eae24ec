#version 330 core
// The geometry shader needs world positions; it projects them into each cube face.
layout(location = 0) in vec3 position;

uniform mat4 modelMatrix;

void main()
{
    gl_Position = modelMatrix * vec4(position, 1.0);
}
