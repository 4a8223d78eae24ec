/*
 * Paints one gun skin by finding which atlas region a pixel falls in and shading it in that
 * region's own 0..1 coordinates. Shared noise adds grain to the body, barrel and grip, and the
 * paint colour tints everything but the grip. The region tests return early, so what is left at
 * the end is the glow.
 */
#include "gun_textures.h"

#include "gun_atlas.h"
#include "noise.h"
#include "paint.h"

namespace gun_textures {

using glm::vec2;
using glm::vec3;
using paint::smooth;

namespace {

constexpr int kSize = 256;

// The upper bounds are excluded, so a point on a shared border, such as u = 0.5, belongs to one
// region only.
bool inside(const gun_atlas::Region& region, vec2 uv)
{
    return uv.x >= region.min.x && uv.x < region.max.x && uv.y >= region.min.y && uv.y < region.max.y;
}

// Position inside a region, 0..1 on both axes.
vec2 localIn(const gun_atlas::Region& region, vec2 uv) { return (uv - region.min) / (region.max - region.min); }

}  // namespace

Canvas skin(vec3 paint, color_cues::Cue cue)
{
    const TileNoise noise(97);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float x, float y) {
        // Turns the canvas's downward y into texture v, which the atlas regions are given in.
        const vec2 uv(x, 1.0f - y);
        const float grain = noise.fractal(uv, 16, 4);
        if (inside(gun_atlas::kBody, uv)) {
            const vec2 l = localIn(gun_atlas::kBody, uv);
            vec3 c = paint * (0.92f + 0.06f * grain);
            const float panel = paint::roundedBox(l, vec2(0.5f), vec2(0.36f, 0.3f), 0.06f);
            // The distance is negative inside the panel. Starting the cue 0.02 in keeps it clear
            // of the dark groove below, which fades out 0.012 from the edge.
            if (panel < -0.02f)
                c *= 1.0f - 0.5f * color_cues::mask(cue, l * 9.0f);
            c *= 1.0f - 0.3f * (1.0f - smooth(0.0f, 0.012f, std::abs(panel)));
            const float stripe = std::abs(l.y - 0.5f);
            c = glm::mix(c, vec3(0.12f), 1.0f - smooth(0.03f, 0.04f, stripe));
            return c;
        }
        if (inside(gun_atlas::kBarrel, uv)) {
            const vec2 l = localIn(gun_atlas::kBarrel, uv);
            vec3 c = paint * (0.9f + 0.08f * grain);
            const float ring = paint::fract(vec2(0.0f, l.y * 6.0f)).y;
            // The difference of two steps is a band: full darkening between 0.48 and 0.52 of each
            // of the six rings, fading out on both sides.
            c *= 1.0f - 0.35f * (smooth(0.42f, 0.48f, ring) - smooth(0.52f, 0.58f, ring));
            return c;
        }
        if (inside(gun_atlas::kGrip, uv)) {
            const vec2 l = localIn(gun_atlas::kGrip, uv);
            // Sum and difference are axes turned by 45 degrees, so the square cells appear as
            // diamonds.
            const vec2 diamond = paint::fract(vec2(l.x + l.y, l.x - l.y) * 10.0f);
            const float bump = paint::edgeDistance(diamond);
            return vec3(0.13f, 0.13f, 0.14f) * (0.8f + 1.2f * bump + 0.1f * grain);
        }
        const vec2 l = localIn(gun_atlas::kGlow, uv);
        const float core = 1.0f - smooth(0.0f, 0.5f, std::abs(l.y - 0.5f));
        return glm::mix(paint, vec3(1.0f), 0.35f + 0.5f * core);
    });
    return canvas;
}

}  // namespace gun_textures
