#version 330 core
in vec3 boxPosition;

uniform sampler2D colorTexture;

out vec4 fragColor;

void main()
{
    // Unlit and bright; the texture, read along the box, adds a faint pattern.
    vec3 pattern = texture(colorTexture, boxPosition.xy + boxPosition.z + 0.5).rgb;
    fragColor = vec4(vec3(1.0, 0.95, 0.82) * mix(1.0, pattern.r, 0.3), 1.0);
}
