#pragma once

namespace zenthra::app {

// Advances the world by one frame of `dt` seconds, in as many fixed steps as
// that calls for (at most four), unless a screen or the penalty after a lost
// life holds it.
void updateGame(double dt);

// Forgets what the update said of the game before, as a level is built.
void resetUpdateState();

}  // namespace zenthra::app
