#pragma once

namespace zenthra::app {

// Advances the world by one frame of `dt` seconds, unless a screen or the
// penalty after a lost life holds it.
void updateGame(double dt);

}  // namespace zenthra::app
