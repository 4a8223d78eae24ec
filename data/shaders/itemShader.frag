#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

uniform vec3 cameraPosition;
uniform vec3 lightPositions[1];
uniform sampler2D colorTexture;
// 1 for the solid capsule inside, below 1 for the see-through shell around it.
uniform float transparency;
uniform vec3 item_color;

out vec4 fragColor;

// The capsule's second cue beside its hue, as on the lit things of the same
// colour: 1 on the stripes of red, the dots of green, the checker of blue.
// It follows the capsule's texture coordinates, so it turns with the pickup.
float colorCue()
{
    vec2 q = vec2(texCoord.x * 8.0, texCoord.y * 6.0);
    if (item_color == vec3(1.0, 0.0, 0.0))
        return step(fract(q.x + q.y), 0.5);
    if (item_color == vec3(0.0, 1.0, 0.0))
        return step(length(fract(q) - 0.5), 0.3);
    if (item_color == vec3(0.0, 0.0, 1.0))
        return mod(floor(q.x) + floor(q.y), 2.0);
    return 0.0;
}

// x to the power 48 by squaring: a fraction of what pow costs the software rasteriser.
float power48(float x)
{
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    return x16 * x16 * x16;
}

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 l = normalize(lightPositions[0] - worldPosition);
    vec3 v = normalize(cameraPosition - worldPosition);
    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? power48(max(dot(n, normalize(l + v)), 0.0)) : 0.0;

    if (transparency >= 1.0) {
        // The capsule is drawn with no texture of its own bound, so it glows in its flat colour.
        vec3 color = item_color * (1.0 - 0.6 * colorCue()) * (0.55 + 0.45 * diffuse) + vec3(0.4 * specular);
        fragColor = vec4(color, 1.0);
        return;
    }
    vec3 albedo = texture(colorTexture, texCoord).rgb * item_color;
    // The shell is clearer face-on and more solid at its rim, like glass.
    float rim = 1.0 - abs(dot(n, v));
    vec3 color = albedo * (0.35 + 0.5 * diffuse) + vec3(0.6 * specular);
    fragColor = vec4(color, clamp(transparency * (0.6 + 0.8 * rim), 0.0, 1.0));
}
