/*
 * Builds square height fields from noise and simple shapes, then turns their slopes into colours.
 * gunDetail and softBumps each pass a height function to heightField, which samples it once per
 * pixel, and hand the finished field to fromHeights. The field has to be complete first, because
 * each normal is worked out from the neighbouring heights.
 */
#include "normal_maps.h"

#include "gun_atlas.h"
#include "noise.h"
#include "paint.h"

namespace normal_maps {

using glm::vec2;
using glm::vec3;
using paint::smooth;

namespace {

int wrap(int value, int period) { return ((value % period) + period) % period; }

// Samples at pixel centres with v flipped, so row 0 is the top: at size 256 the first sample lies
// at (0.00195, 0.99805).
template <class F>
std::vector<float> heightField(int size, F height)
{
    std::vector<float> heights(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            heights[static_cast<size_t>(y) * size + x] = height(vec2((x + 0.5f) / size, 1.0f - (y + 0.5f) / size));
    return heights;
}

}  // namespace

Canvas fromHeights(const std::vector<float>& heights, int size, float strength)
{
    auto at = [&](int x, int y) { return heights[static_cast<size_t>(wrap(y, size)) * size + wrap(x, size)]; };
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half the difference between the two neighbours is the slope per pixel, so the same
            // relief sampled at twice the size needs twice the strength to look as steep.
            const float dhdu = (at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
            // Picture rows grow downwards, v grows upwards.
            const float dhdv = (at(x, y - 1) - at(x, y + 1)) * 0.5f * strength;
            const vec3 n = glm::normalize(vec3(-dhdu, -dhdv, 1.0f));
            // Packs each component from [-1, 1] into [0, 1]; a flat spot becomes (0.5, 0.5, 1).
            canvas.set(x, y, n * 0.5f + vec3(0.5f));
        }
    }
    return canvas;
}

Canvas gunDetail()
{
    constexpr int kSize = 256;
    const TileNoise noise(101);
    auto local = [](const gun_atlas::Region& r, vec2 uv) { return (uv - r.min) / (r.max - r.min); };
    auto inside = [](const gun_atlas::Region& r, vec2 uv) {
        return uv.x >= r.min.x && uv.x < r.max.x && uv.y >= r.min.y && uv.y < r.max.y;
    };
    const std::vector<float> heights = heightField(kSize, [&](vec2 uv) {
        const float grain = 0.04f * noise.fractal(uv, 32, 2);
        if (inside(gun_atlas::kBody, uv)) {
            const float panel = paint::roundedBox(local(gun_atlas::kBody, uv), vec2(0.5f), vec2(0.36f, 0.3f), 0.06f);
            // Cuts a groove along the panel's outline: the height is -1 on the line and back at 0
            // once 0.015 of the region away on either side.
            return grain - 1.0f + smooth(0.0f, 0.015f, std::abs(panel));
        }
        if (inside(gun_atlas::kBarrel, uv)) {
            // Six grooves along the region, each at full depth while ring is between 0.48 and
            // 0.52.
            const float ring = paint::fract(vec2(0.0f, local(gun_atlas::kBarrel, uv).y * 6.0f)).y;
            return grain - (smooth(0.4f, 0.48f, ring) - smooth(0.52f, 0.6f, ring));
        }
        if (inside(gun_atlas::kGrip, uv)) {
            const vec2 l = local(gun_atlas::kGrip, uv);
            // Sum and difference turn the grid by 45 degrees. Each cell then rises from 0 at its
            // edges to 2 * 0.5 = 1 in the middle, a small pyramid.
            const vec2 diamond = paint::fract(vec2(l.x + l.y, l.x - l.y) * 10.0f);
            return grain + 2.0f * paint::edgeDistance(diamond);
        }
        return grain;
    });
    return fromHeights(heights, kSize, 6.0f);
}

Canvas softBumps()
{
    constexpr int kSize = 256;
    const TileNoise noise(103);
    const std::vector<float> heights = heightField(kSize, [&](vec2 uv) {
        const vec2 cell = noise.cells(uv, 10);
        // cell.x is the distance to the nearest point, so each point is the bottom of a round dent
        // that levels off 0.6 of a cell away.
        const float dimple = smooth(0.0f, 0.6f, cell.x);
        return 0.7f * dimple + 0.3f * noise.fractal(uv, 16, 3);
    });
    return fromHeights(heights, kSize, 10.0f);
}

}  // namespace normal_maps
