#include "scene/main_pass.h"

namespace zenthra::scene {

glm::vec3 frameCameraPosition(0.0f);
glm::mat4 frameViewMatrix(0.0f);
glm::mat4 frameProjectionMatrix(0.0f);
const float* frameLightPositions = nullptr;
int frameLightCount = 0;

}  // namespace zenthra::scene
