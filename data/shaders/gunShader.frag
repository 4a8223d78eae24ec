#version 330 core
in vec3 eyePosition;
in vec2 texCoord;
in vec3 eyeNormal;
in vec3 eyeTangent;
in vec3 eyeBitangent;
in vec3 eyeLight;

uniform sampler2D colorTexture;
uniform sampler2D normalMap;

out vec4 fragColor;

// The surface normal with the normal map's relief, in the space the vectors are given in.
vec3 reliefNormal(vec3 normal, vec3 tangent, vec3 bitangent, vec2 coord)
{
    vec3 n = normalize(normal);
    vec3 t = tangent - n * dot(n, tangent);
    // A triangle with a degenerate texture mapping has no usable tangent.
    if (any(isnan(t)) || dot(t, t) < 1e-8)
        return n;
    t = normalize(t);
    vec3 b = normalize(cross(n, t)) * (dot(cross(n, t), bitangent) < 0.0 ? -1.0 : 1.0);
    vec3 relief = texture(normalMap, coord).rgb * 2.0 - 1.0;
    return normalize(mat3(t, b, n) * relief);
}

// x to the powers 32 and 24 by squaring: a fraction of what pow costs the
// software rasteriser.
float power32(float x)
{
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    return x16 * x16;
}

float power24(float x)
{
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    return x8 * x8 * x8;
}

void main()
{
    vec3 albedo = texture(colorTexture, texCoord).rgb;
    vec3 n = reliefNormal(eyeNormal, eyeTangent, eyeBitangent, texCoord);
    vec3 v = normalize(-eyePosition);
    vec3 l = normalize(eyeLight - eyePosition);
    // A soft light from above the eye keeps the gun readable in dark corners.
    vec3 fill = normalize(vec3(-0.3, 1.0, 0.6));

    float key = max(dot(n, l), 0.0);
    float specular = key > 0.0 ? power32(max(dot(n, normalize(l + v)), 0.0)) : 0.0;
    float fillDiffuse = max(dot(n, fill), 0.0);
    float fillSpecular = power24(max(dot(n, normalize(fill + v)), 0.0));

    vec3 color = albedo * (0.25 + 0.55 * key + 0.4 * fillDiffuse) + vec3(0.35 * specular + 0.25 * fillSpecular);
    fragColor = vec4(color, 1.0);
}
