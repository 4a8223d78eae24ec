#pragma once

#include <string>

namespace zenthra::platform {

// Ends the game on a condition it cannot go on from: prints the message as one
// line on standard output, waits for a key press when a person is at the
// terminal, and exits with status -1. Nothing is released first.
[[noreturn]] void fatalError(const std::string& message);

// Waits for one key press on the terminal; returns at once when standard
// input is not a terminal (a pipe, a file, CI), so it can never hang there.
void waitForKeyPress();

}  // namespace zenthra::platform
