#version 330 core
in vec3 worldPosition;
in vec2 texCoord;
in vec3 worldNormal;
in vec3 worldTangent;
in vec3 worldBitangent;

uniform vec3 cameraPosition;
uniform vec3 lightPositions[1];
uniform sampler2D colorTexture;
uniform sampler2D normalMap;

out vec4 fragColor;

// The surface normal with the normal map's relief.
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
    // The relief is kept gentle: the duck is small and soft.
    relief.xy *= 0.35;
    return normalize(mat3(t, b, n) * relief);
}

// x to the power 32 by squaring: a fraction of what pow costs the software rasteriser.
float power32(float x)
{
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    return x16 * x16;
}

void main()
{
    vec3 albedo = texture(colorTexture, texCoord).rgb;
    vec3 n = reliefNormal(worldNormal, worldTangent, worldBitangent, texCoord);
    vec3 toLight = lightPositions[0] - worldPosition;
    float lightDistance = length(toLight);
    vec3 l = toLight / lightDistance;
    vec3 v = normalize(cameraPosition - worldPosition);

    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? power32(max(dot(n, normalize(l + v)), 0.0)) : 0.0;
    float attenuation = 1.0 / (1.0 + 0.02 * lightDistance + 0.0015 * lightDistance * lightDistance);
    vec3 color = albedo * (0.3 + 0.8 * diffuse * attenuation) + vec3(0.3 * specular * attenuation);
    fragColor = vec4(color, 1.0);
}
