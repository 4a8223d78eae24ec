/*
 * Paints two square textures by computing a colour for each pixel from its position, with soft
 * steps in place of hard edges. The eye layers halo, core, highlight and scan lines in that order,
 * each over the last. The duck instead picks one of three regions by position and returns its
 * colour directly.
 */
#include "character_textures.h"

#include "noise.h"
#include "paint.h"

namespace character_textures {

using glm::vec2;
using glm::vec3;
using paint::smooth;

Canvas robotEye()
{
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 p(u, v);
        // A wide rounded eye with a soft halo and a small highlight.
        const float eye = paint::roundedBox(p, vec2(0.5f, 0.52f), vec2(0.26f, 0.19f), 0.17f);
        const float core = 1.0f - smooth(-0.01f, 0.01f, eye);
        // 0.55 at the eye's edge, falling by a factor of e per 1/18 of the picture; the max keeps
        // it from growing inside, where the core covers it.
        const float halo = std::exp(-std::max(eye, 0.0f) * 18.0f) * 0.55f;
        const float lid = smooth(0.26f, 0.34f, v);
        vec3 c = vec3(0.03f, 0.03f, 0.04f);
        c += vec3(0.9f) * halo;
        c = glm::mix(c, vec3(0.95f) * (0.75f + 0.25f * lid), core);
        const float highlight = 1.0f - smooth(0.03f, 0.05f, glm::length(p - vec2(0.38f, 0.42f)));
        c = glm::mix(c, vec3(1.0f), highlight);
        // Scan lines of the eye's screen.
        const float scan = paint::fract(vec2(0.0f, v * 48.0f)).y;
        c *= 0.9f + 0.1f * smooth(0.2f, 0.5f, scan);
        return c;
    });
    return canvas;
}

Canvas duck()
{
    constexpr int kSize = 256;
    const TileNoise noise(107);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float x, float y) {
        // Canvas rows count down from the top while texture v counts up, so the flip makes these
        // regions agree with the duck model's UV maps.
        const vec2 uv(x, 1.0f - y);
        if (uv.x < 0.5f) {
            const float feathers = paint::fract(vec2(uv.x * 8.0f + 0.3f * noise.fractal(uv, 4, 2), uv.y * 14.0f)).y;
            const float shade = 0.92f + 0.08f * smooth(0.0f, 1.0f, feathers) + 0.05f * noise.fractal(uv, 16, 3);
            return vec3(1.0f, 0.84f, 0.18f) * shade;
        }
        // Only the right half gets here: the beak takes v from 0.5 up, the eye the rest.
        if (uv.y >= 0.5f)
            return vec3(1.0f, 0.48f, 0.08f) * (0.95f + 0.05f * noise.fractal(uv, 16, 2));
        const float glint = 1.0f - smooth(0.03f, 0.06f, glm::length(uv - vec2(0.7f, 0.32f)));
        return glm::mix(vec3(0.04f, 0.04f, 0.05f), vec3(1.0f), glint);
    });
    return canvas;
}

}  // namespace character_textures
