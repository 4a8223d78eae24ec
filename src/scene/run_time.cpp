#include "scene/run_time.h"

#include <cstdio>

#include "physics/physics_world.h"

namespace zenthra::scene {

long runSteps() { return physics::worldSteps; }

std::string runTimeText(long steps)
{
    // Whole hundredths, counted without floating point: a step is 100/60 of one.
    const long hundredths = steps * 100 / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

}  // namespace zenthra::scene
