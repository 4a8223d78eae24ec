/*
 * Culls a box by taking its eight corners to clip space and counting, for each of the six planes,
 * the corners beyond it.
 */
#include "scene/view_frustum.h"

namespace zenthra::scene {

bool ViewFrustum::isVisible(const glm::vec4* corners, glm::mat4 model) const
{
    // Applied right to left: model space to world, to view, to clip space.
    const glm::mat4 clip = projection * view * model;
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = clip * corners[i];
        // Strict comparisons: a NaN coordinate counts for no plane.
        outside[0] += p.x > p.w;
        outside[1] += -p.w > p.x;
        outside[2] += p.y > p.w;
        outside[3] += -p.w > p.y;
        outside[4] += p.z > p.w;
        outside[5] += -p.w > p.z;
    }
    for (int count : outside)
        if (count == 8)
            return false;
    return true;
}

}  // namespace zenthra::scene
