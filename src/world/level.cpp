/*
 * Defines the level's build and release functions, both with empty bodies.
 */
#include "world/level.h"

namespace zenthra {

void buildLevel() {}
void releaseLevel() {}

}  // namespace zenthra
