#version 330 core
in vec2 texCoord;

// The glyph atlas: red is a glyph's coverage, green the same grown by its outline.
uniform sampler2D colorTexture;
uniform vec4 tint;
// 0 takes the coverage from red (the glyphs), 1 from green (outlines, bands).
uniform int coverageChannel;

out vec4 fragColor;

void main()
{
    vec2 coverage = texture(colorTexture, texCoord).rg;
    fragColor = vec4(tint.rgb, tint.a * (coverageChannel == 0 ? coverage.r : coverage.g));
}
