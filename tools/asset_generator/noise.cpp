/*
 * Computes repeatable noise by hashing whole grid coordinates with the seed. gradient and cells
 * scale the unit square to `period` cells and wrap the cell coordinates before hashing, which
 * makes opposite edges meet; fractal sums layers of gradient. No call changes the object, so calls
 * may come in any order.
 */
#include "noise.h"

#include <cmath>

namespace {

// % keeps the sign of a negative value, so the period is added and the remainder taken again: -1
// with period 8 gives 7.
int wrap(int value, int period) { return ((value % period) + period) % period; }

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float TileNoise::hash(int x, int y, int salt) const
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u) ^
                 (static_cast<uint32_t>(salt) * 0xcb1ab31fu);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays below
    // 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float TileNoise::gradient(glm::vec2 uv, int period) const
{
    const glm::vec2 p = uv * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const glm::vec2 f = p - glm::vec2(x0, y0);
    auto corner = [&](int dx, int dy) {
        // The period also serves as the salt, so the layers of fractal do not repeat each other's
        // directions at grid points they share.
        const float angle = 6.2831853f * hash(wrap(x0 + dx, period), wrap(y0 + dy, period), period);
        return glm::dot(glm::vec2(std::cos(angle), std::sin(angle)), f - glm::vec2(dx, dy));
    };
    const float u = fade(f.x);
    const float v = fade(f.y);
    const float bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    const float top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return 1.4142f * (bottom + (top - bottom) * v);
}

float TileNoise::fractal(glm::vec2 uv, int period, int octaves) const
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * gradient(uv, period << octave);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

glm::vec2 TileNoise::cells(glm::vec2 uv, int period) const
{
    const glm::vec2 p = uv * static_cast<float>(period);
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    float nearest = 9.0f;
    float second = 9.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            // The hash takes the wrapped cell but the point is placed in the unwrapped one, so
            // distances stay right across the seam.
            const glm::vec2 point(x + hash(wrap(x, period), wrap(y, period), 1),
                                  y + hash(wrap(x, period), wrap(y, period), 2));
            const float d = glm::length(point - p);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return glm::vec2(nearest, second);
}
