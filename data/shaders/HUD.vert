#version 330 core
// HUD elements are placed straight in normalised device coordinates by
// hud_modelMatrix; there is no view or projection. Each is drawn as a round
// disc of its colour inside a rim of the opposite tone, whatever the
// window's shape, so that it reads on a white wall and on a wall of its own
// colour alike, lit or in shade.
layout(location = 0) in vec3 position;

uniform mat4 hud_modelMatrix;
// The viewport in pixels; (0, 0) stands for 800 x 600.
uniform vec2 hud_screenSize;

// Pixels from the element's centre; the sphere's back half is dropped.
out vec2 discPosition;
out float facing;
flat out float fillRadius;
flat out float rimWidth;

// The ammunition dots come a quarter the size of the aiming dot, too small
// to see; they are drawn at least this big, in device units across and up.
// Neighbours are 0.02 apart, so these keep a row's dots apart and let the
// column of green dots overlap only by their rims.
const float kSmallestAcross = 0.0075;
const float kSmallestUp = 0.01;
// The sphere's outline is a polygon inside its unit circle.
const float kOutlineInside = 0.95;

void main()
{
    vec2 screen = hud_screenSize.x > 0.0 ? hud_screenSize : vec2(800.0, 600.0);
    vec2 halfScreen = 0.5 * screen;
    vec2 center = (hud_modelMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xy;
    vec2 radii = vec2(length(hud_modelMatrix[0].xyz), length(hud_modelMatrix[1].xyz)) * halfScreen;
    float smallest = min(kSmallestAcross * halfScreen.x, kSmallestUp * halfScreen.y);
    fillRadius = max(min(radii.x, radii.y), smallest);
    rimWidth = max(1.5, screen.y / 400.0);
    discPosition = position.xy * (fillRadius + rimWidth + 1.0) / kOutlineInside;
    facing = position.z;
    gl_Position = vec4(center + discPosition / halfScreen, 0.0, 1.0);
}
