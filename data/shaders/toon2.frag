#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

uniform vec3 cameraPosition;
uniform vec3 lightPositions[1];
uniform vec3 objectColor;
uniform sampler2D colorTexture;

out vec4 fragColor;

// The highlight shows where the light's reflection, raised to the power 60,
// passes 0.5: where the cosine passes 0.5 to the power 1/60.
const float kShineEdge = 0.98851402;

// Light falls into a few flat bands instead of a smooth ramp.
float band(float diffuse)
{
    if (diffuse > 0.8)
        return 1.05;
    if (diffuse > 0.5)
        return 0.82;
    if (diffuse > 0.2)
        return 0.6;
    return 0.42;
}

void main()
{
    vec3 albedo = texture(colorTexture, texCoord).rgb * objectColor;
    vec3 n = normalize(worldNormal);
    vec3 toLight = lightPositions[0] - worldPosition;
    float lightDistance = length(toLight);
    vec3 l = toLight / lightDistance;
    vec3 h = normalize(l + normalize(cameraPosition - worldPosition));

    float reach = lightDistance < 12.0 ? 1.0 : lightDistance < 22.0 ? 0.85 : 0.7;
    float shine = dot(n, h) > kShineEdge ? 0.25 : 0.0;
    vec3 color = albedo * band(max(dot(n, l), 0.0)) * reach + vec3(shine);
    fragColor = vec4(color, 1.0);
}
