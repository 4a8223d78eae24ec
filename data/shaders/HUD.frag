#version 330 core
in vec3 sphereNormal;

uniform vec3 hud_color;

out vec4 fragColor;

void main()
{
    // Only the half of the sphere facing the viewer is drawn, as a disc
    // with a dark rim so a dot stays visible on bright walls too.
    if (sphereNormal.z < 0.0)
        discard;
    float rim = smoothstep(0.15, 0.45, sphereNormal.z);
    vec3 color = mix(vec3(0.05), hud_color * (0.75 + 0.25 * sphereNormal.z), rim);
    fragColor = vec4(color, 0.95);
}
