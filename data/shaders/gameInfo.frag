#version 330 core
in vec2 texCoord;

uniform sampler2D colorTexture;

out vec4 fragColor;

void main()
{
    fragColor = vec4(texture(colorTexture, texCoord).rgb, 1.0);
}
