#include "real_clock_input.h"

#include <GLFW/glfw3.h>

namespace zenthra::bench {

double RealClockInput::time() { return glfwGetTime(); }

}  // namespace zenthra::bench
