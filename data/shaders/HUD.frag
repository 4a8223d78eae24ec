#version 330 core
in vec2 discPosition;
in float facing;
flat in float fillRadius;
flat in float rimWidth;

uniform vec3 hud_color;

out vec4 fragColor;

// The rim takes the other end of the scale from the element's colour: dark
// around white and green, light around red and blue. A dark rim vanishes
// into a blue wall's shade, where the blue dots would go with it.
vec3 rimColor(vec3 color)
{
    return dot(color, vec3(0.299, 0.587, 0.114)) < 0.5 ? vec3(0.9) : vec3(0.03);
}

void main()
{
    // Only the half of the sphere facing the viewer is drawn, so that no
    // pixel is blended twice.
    if (facing < 0.0)
        discard;
    float distance = length(discPosition);
    float inside = 1.0 - smoothstep(fillRadius - 0.5, fillRadius + 0.5, distance);
    float covered = 1.0 - smoothstep(fillRadius + rimWidth - 0.5, fillRadius + rimWidth + 0.5, distance);
    fragColor = vec4(mix(rimColor(hud_color), hud_color, inside), covered);
}
