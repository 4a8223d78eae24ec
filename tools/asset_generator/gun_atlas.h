#pragma once

#include <glm/glm.hpp>

// The gun's texture and its normal map share one layout of four regions in
// texture coordinates; the gun model maps each of its parts into one of them.
namespace gun_atlas {

struct Region {
    glm::vec2 min;
    glm::vec2 max;
    // Maps (s, t) in [0, 1] into the region, keeping a margin so that
    // filtering does not bleed a neighbour's colour in.
    glm::vec2 at(float s, float t) const
    {
        const glm::vec2 margin = (max - min) * 0.04f;
        return glm::mix(min + margin, max - margin, glm::vec2(s, t));
    }
};

constexpr Region kBody{{0.0f, 0.5f}, {0.5f, 1.0f}};    // painted receiver panels
constexpr Region kBarrel{{0.5f, 0.5f}, {1.0f, 1.0f}};  // painted barrel, rings along t
constexpr Region kGrip{{0.0f, 0.0f}, {0.5f, 0.5f}};    // dark knurled grip
constexpr Region kGlow{{0.5f, 0.0f}, {1.0f, 0.5f}};    // bright energy cells

}  // namespace gun_atlas
