#version 330 core
// Text over the frame, placed in pixels from the top-left corner of the viewport.
layout(location = 0) in vec2 position;
layout(location = 2) in vec2 uv;

uniform vec2 screenSize;

out vec2 texCoord;

void main()
{
    texCoord = uv;
    vec2 device = position / screenSize * 2.0 - 1.0;
    gl_Position = vec4(device.x, -device.y, 0.0, 1.0);
}
