#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

uniform mat4 modelMatrix;
uniform vec3 cameraPosition;
uniform vec3 lightPositions[1];
uniform vec3 objectColor;
uniform sampler2D colorTexture;
// Depth of the nearest surface seen from the light, one cube face per axis
// direction. A lookup compares the given depth with the four nearest texels
// and weighs their verdicts bilinearly.
uniform samplerCubeShadow cm_z_tex;
uniform vec2 near_far;

out vec4 fragColor;

const float kAmbient = 0.2;
const float kSpecular = 0.3;

// The depth the shadow pass stores for a point `distance` along the cube
// face's axis: the face projection's depth mapping. Comparing depths instead
// of distances converts once per point instead of once per sample.
float faceDepth(float distance)
{
    float n = near_far.x;
    float f = near_far.y;
    return 0.5 * ((f + n) - 2.0 * f * n / distance) / (f - n) + 0.5;
}

// 1 where the light reaches the point `fromLight` away from it, 0 in full
// shadow. `facing` is the cosine between the surface normal and the light.
float lightVisibility(vec3 fromLight, float facing)
{
    vec3 d = abs(fromLight);
    float distance = max(d.x, max(d.y, d.z));
    float spread = 0.008 * distance;
    // A sample taken `spread` to the side lands on the surface itself up to
    // spread * tan(angle) nearer the light, so the slack grows with the slope;
    // the rest covers the depth texel and the depth format's steps.
    float slope = min(sqrt(1.0 - facing * facing) / max(facing, 0.05), 5.0);
    float bias = 0.03 + 0.003 * distance + 1.5 * spread * slope;
    // Nearer than the near plane nothing can be in front of the point.
    float threshold = faceDepth(max(distance - bias, 1e-4));
    // The soft edge samples the eight corners of a cube around the point:
    // each pixel of a 2 x 2 block two opposite ones, the block all eight.
    vec2 side = vec2(ivec2(gl_FragCoord.xy) & 1) * -2.0 + 1.0;
    vec3 corner = vec3(side, 1.0) * spread;
    return 0.5 * (texture(cm_z_tex, vec4(fromLight + corner, threshold)) +
                  texture(cm_z_tex, vec4(fromLight - corner, threshold)));
}

// A second cue beside the hue, for players who cannot tell red from green:
// 1 where the pattern darkens the surface. Stripes on red, dots on green, a
// checker on blue, nothing on any other colour. It is laid on the face's two
// main axes around the object's origin, so it travels with a moving enemy.
float colorCue()
{
    if (objectColor != vec3(1.0, 0.0, 0.0) && objectColor != vec3(0.0, 1.0, 0.0) && objectColor != vec3(0.0, 0.0, 1.0))
        return 0.0;
    vec3 p = (worldPosition - modelMatrix[3].xyz) * 4.0;
    vec3 a = abs(worldNormal);
    vec2 q = a.x > a.y && a.x > a.z ? p.zy : (a.y > a.z ? p.xz : p.xy);
    if (objectColor.r > 0.5)
        return step(fract(q.x + q.y), 0.5);
    if (objectColor.g > 0.5)
        return step(length(fract(q) - 0.5), 0.3);
    return mod(floor(q.x) + floor(q.y), 2.0);
}

// The surface's own colour, before light: texture tinted by the object's colour.
vec3 surfaceColor()
{
    return texture(colorTexture, texCoord).rgb * objectColor * (1.0 - 0.5 * colorCue());
}

// x to the power 40 by squaring: a fraction of what pow costs the software rasteriser.
float power40(float x)
{
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    return x16 * x16 * x8;
}

void main()
{
    vec3 albedo = surfaceColor();
    vec3 n = normalize(worldNormal);
    vec3 toLight = lightPositions[0] - worldPosition;
    float lightDistance = length(toLight);
    vec3 l = toLight / lightDistance;
    vec3 v = normalize(cameraPosition - worldPosition);
    vec3 h = normalize(l + v);

    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? power40(max(dot(n, h), 0.0)) : 0.0;
    float attenuation = 1.0 / (1.0 + 0.02 * lightDistance + 0.0015 * lightDistance * lightDistance);
    float visibility = diffuse > 0.0 ? lightVisibility(-toLight, diffuse) : 0.0;

    vec3 color = kAmbient * albedo + visibility * attenuation * (diffuse * albedo + kSpecular * specular * vec3(1.0));
    fragColor = vec4(color, 1.0);
}
