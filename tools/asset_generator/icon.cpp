/*
 * Paints the icon back to front: a background darkening outwards, the ring, the three shots and
 * last the centre dot. Each shape is a distance that is negative inside, and paint::fill turns it
 * into coverage for mixing over what lies below. All sizes are fractions of the picture, so the
 * layout is the same at any size.
 */
#include "icon.h"

#include <cmath>

#include "color_cues.h"
#include "paint.h"

namespace icon {

using glm::vec2;
using glm::vec3;

namespace {

struct Shot {
    vec2 center;
    vec3 color;
    color_cues::Cue cue;
};

constexpr float kShotRadius = 0.15f;

// The shot's colour darkened where its cue pattern lies, lit from the top left.
vec3 shotColor(const Shot& shot, vec2 p)
{
    // In units of the shot's radius, so its rim lies at length 1 and the doubled cue coordinates
    // span four pattern units across the shot.
    const vec2 local = (p - shot.center) / kShotRadius;
    const float light = 0.75f + 0.25f * paint::saturate(1.0f - glm::length(local - vec2(-0.4f, -0.4f)));
    const float cue = color_cues::mask(shot.cue, local * 2.0f);
    return shot.color * light * (1.0f - 0.55f * cue);
}

}  // namespace

Canvas appIcon(int size)
{
    const Shot shots[] = {
        {{0.3f, 0.3f}, {0.9f, 0.12f, 0.1f}, color_cues::Cue::Stripes},
        {{0.7f, 0.3f}, {0.14f, 0.8f, 0.22f}, color_cues::Cue::Dots},
        {{0.5f, 0.72f}, {0.16f, 0.34f, 0.95f}, color_cues::Cue::Checker},
    };
    // Dividing a distance by this gives pixels, so edge softness does not scale with the icon.
    const float pixel = 1.0f / static_cast<float>(size);
    Canvas canvas(size, size);
    canvas.paint([&](float x, float y) {
        const vec2 p(x, y);
        const float fromCenter = glm::length(p - vec2(0.5f));
        vec3 c = glm::mix(vec3(0.16f, 0.17f, 0.22f), vec3(0.04f, 0.04f, 0.06f), paint::saturate(fromCenter * 1.6f));
        // Negative between radius 0.375 and 0.425.
        const float ring = std::abs(fromCenter - 0.4f) - 0.025f;
        c = glm::mix(c, vec3(0.85f), paint::fill(ring / pixel));
        for (const Shot& shot : shots) {
            const float edge = glm::length(p - shot.center) - kShotRadius;
            // A dark disc 0.012 larger goes down first and stays visible as a rim around the shot.
            c = glm::mix(c, vec3(0.02f), paint::fill((edge - 0.012f) / pixel));
            c = glm::mix(c, shotColor(shot, p), paint::fill(edge / pixel));
        }
        c = glm::mix(c, vec3(1.0f), paint::fill((fromCenter - 0.035f) / pixel));
        return c;
    });
    return canvas;
}

}  // namespace icon
