#pragma once

#include "platform/scripted_input.h"

namespace zenthra::bench {

// Keys and mouse come from the route, the clock from the window library: the
// game runs as fast as this machine draws it, as it would for a player.
class RealClockInput : public platform::ScriptedInput {
public:
    double time() override;
};

}  // namespace zenthra::bench
