#pragma once

#include <glm/glm.hpp>

namespace zenthra::scene {

// The camera's matrices as the last update left them, for culling.
struct ViewFrustum {
    glm::mat4 projection{1.0f};
    glm::mat4 view{1.0f};

    // False only when all 8 model-space corners lie outside one and the same
    // clip plane. Conservative: a box whose corners are outside different
    // planes is kept even if it misses the view.
    bool isVisible(const glm::vec4* corners, glm::mat4 model) const;
};

}  // namespace zenthra::scene
