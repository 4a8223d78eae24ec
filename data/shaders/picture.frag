#version 330 core
in vec2 texCoord;

// The 3D view as drawn at the render size, filtered to the window's pixels.
uniform sampler2D picture;

out vec4 fragColor;

void main()
{
    fragColor = texture(picture, texCoord);
}
