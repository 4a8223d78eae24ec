#pragma once

#include <glm/glm.hpp>

namespace zenthra::render {

// The eight corners of the axis-aligned box from `low` to `high`, w = 1, as
// the frustum test takes them: the top four, then the bottom four.
inline void fillBoxCorners(const glm::vec3& low, const glm::vec3& high, glm::vec4* corners)
{
    corners[0] = glm::vec4(high.x, high.y, high.z, 1.0f);
    corners[1] = glm::vec4(high.x, high.y, low.z, 1.0f);
    corners[2] = glm::vec4(low.x, high.y, low.z, 1.0f);
    corners[3] = glm::vec4(low.x, high.y, high.z, 1.0f);
    corners[4] = glm::vec4(high.x, low.y, high.z, 1.0f);
    corners[5] = glm::vec4(high.x, low.y, low.z, 1.0f);
    corners[6] = glm::vec4(low.x, low.y, low.z, 1.0f);
    corners[7] = glm::vec4(low.x, low.y, high.z, 1.0f);
}

}  // namespace zenthra::render
