#pragma once

#include <string>

namespace zenthra::scene {

// The time of a run is counted in the world's own steps of 1/60 s, from the
// level's building: it stands still while a screen is up or the world is
// frozen after a lost life, and it is the same on every machine and in
// every playback of a recording.
long runSteps();

// "m:ss.cc", the hundredths cut rather than rounded, as a stopwatch shows
// them: 4987 steps are "1:23.11".
std::string runTimeText(long steps);

}  // namespace zenthra::scene
