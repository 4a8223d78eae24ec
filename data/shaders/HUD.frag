#version 330 core
in vec2 discPosition;
in float facing;
flat in float fillRadius;
flat in float rimWidth;

uniform vec3 hud_color;

out vec4 fragColor;

void main()
{
    // Only the half of the sphere facing the viewer is drawn, so that no
    // pixel is blended twice.
    if (facing < 0.0)
        discard;
    float distance = length(discPosition);
    float inside = 1.0 - smoothstep(fillRadius - 0.5, fillRadius + 0.5, distance);
    float covered = 1.0 - smoothstep(fillRadius + rimWidth - 0.5, fillRadius + rimWidth + 0.5, distance);
    fragColor = vec4(mix(vec3(0.03), hud_color, inside), covered);
}
