#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

// Small shaping helpers shared by the texture makers.
namespace paint {

inline float saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smooth(float edge0, float edge1, float v)
{
    const float t = saturate((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Distance from a point inside a cell (0..1 on both axes) to the cell's nearest edge.
inline float edgeDistance(glm::vec2 local)
{
    return std::min(std::min(local.x, 1.0f - local.x), std::min(local.y, 1.0f - local.y));
}

// Signed distance to an axis-aligned rounded rectangle centred at `center`.
inline float roundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius)
{
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Coverage of a shape edge given a signed distance in pixels: 1 inside, 0 outside, soft over one pixel.
inline float fill(float signedDistancePixels) { return saturate(0.5f - signedDistancePixels); }

inline glm::vec2 fract(glm::vec2 v) { return v - glm::floor(v); }

}  // namespace paint
