#pragma once

#include <glm/glm.hpp>

// What the main pass shares with the enemies while it draws the `objects`
// list: an enemy sets these on the program of its spinning part itself.
// Outside that step they hold zeros and null.
namespace zenthra::scene {

extern glm::vec3 frameCameraPosition;
extern glm::mat4 frameViewMatrix;
extern glm::mat4 frameProjectionMatrix;
extern const float* frameLightPositions;
extern int frameLightCount;

}  // namespace zenthra::scene
