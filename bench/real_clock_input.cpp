/*
 * Reads time from the scripted clock while a positive step is set, otherwise from GLFW's timer.
 */
#include "real_clock_input.h"

#include <GLFW/glfw3.h>

namespace zenthra::bench {

double RealClockInput::time() { return fixedStep ? ScriptedInput::time() : glfwGetTime(); }

void RealClockInput::useFixedStep(double start, double step)
{
    fixedStep = step > 0.0;
    setTime(start);
    setFrameStep(step);
}

}  // namespace zenthra::bench
