#pragma once

#include <glm/glm.hpp>

// The game's four colours. Colours match only when all three components are
// exactly equal; only red, green and blue are counted ammunition.
namespace zenthra::scene {

inline const glm::vec3 kWhite(1, 1, 1);
inline const glm::vec3 kRed(1, 0, 0);
inline const glm::vec3 kGreen(0, 1, 0);
inline const glm::vec3 kBlue(0, 0, 1);

}  // namespace zenthra::scene
