#version 330 core
// HUD elements are placed straight in normalised device coordinates by
// hud_modelMatrix; there is no view or projection.
layout(location = 0) in vec3 position;

uniform mat4 hud_modelMatrix;

out vec3 sphereNormal;

// The ammunition dots come a quarter the size of the aiming dot, too small
// to see; they are drawn at least this big, about their own centre. The
// vertical factor keeps them round on a 4:3 screen and clear of each other
// in the column of green dots, which are 0.02 apart.
const float kSmallestRadius = 0.0065;
const float kVerticalStretch = 1.25;

void main()
{
    vec2 center = (hud_modelMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xy;
    vec2 offset = (hud_modelMatrix * vec4(position, 1.0)).xy - center;
    float radius = length(hud_modelMatrix[0].xyz);
    if (radius < kSmallestRadius)
        offset *= vec2(1.0, kVerticalStretch) * kSmallestRadius / radius;
    sphereNormal = position;
    gl_Position = vec4(center + offset, 0.0, 1.0);
}
