#pragma once

#include <string>

#include "platform/screen_size.h"

namespace zenthra::app {

// Reads "full-screen switch, width, height", one number per line, into the
// screen size before the window exists, and prints the resolution line.
// Never fails: a missing file keeps 800 x 600 windowed.
void readScreenSettings(const std::string& fileName);

}  // namespace zenthra::app
