#pragma once

#include "platform/scripted_input.h"

namespace zenthra::bench {

// Keys and mouse come from the route, the clock from the window library: the
// game runs as fast as this machine draws it, as it would for a player.
// With a fixed step instead, every run sees the same frames, for pictures
// that can be compared pixel by pixel.
class RealClockInput : public platform::ScriptedInput {
public:
    double time() override;

    // Seconds per frame from now on, starting at `start`; 0 goes back to the real clock.
    void useFixedStep(double start, double step);

private:
    bool fixedStep = false;
};

}  // namespace zenthra::bench
