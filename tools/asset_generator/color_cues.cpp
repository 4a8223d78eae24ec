/*
 * Tests a point against a cue's pattern, giving a hard 0 or 1 with no soft edge.
 */
#include "color_cues.h"

#include <cmath>

namespace color_cues {

float mask(Cue cue, glm::vec2 p)
{
    const glm::vec2 cell = p - glm::floor(p);
    switch (cue) {
    case Cue::Stripes: {
        const float diagonal = cell.x + cell.y;
        return diagonal - std::floor(diagonal) < 0.5f ? 1.0f : 0.0f;
    }
    case Cue::Dots: return glm::length(cell - glm::vec2(0.5f)) < 0.3f ? 1.0f : 0.0f;
    // Compares with 0, not 1, because an odd negative sum leaves a remainder of -1.
    case Cue::Checker: return static_cast<int>(std::floor(p.x) + std::floor(p.y)) % 2 != 0 ? 1.0f : 0.0f;
    case Cue::None: break;
    }
    return 0.0f;
}

}  // namespace color_cues
