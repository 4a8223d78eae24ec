#pragma once

#include <string>

namespace zenthra::platform {

// Ends the game on a condition it cannot go on from: prints the message as one
// line on standard output, closes the window so that no empty one stays on
// the desktop, waits for a key press when a person is at the terminal, and
// exits with status -1. Nothing else is released first.
[[noreturn]] void fatalError(const std::string& message);

// For a data file the game could not load: when the file is missing or
// cannot be read, one line on standard error that names it in full and says
// how to start the game so that it finds its data. A file that is there but
// broken says nothing here; where the game was started is not its trouble.
void explainMissingDataFile(const std::string& path);

// A data file's path in full, for a line that names it; as given when it
// cannot be made absolute.
std::string fullPath(const std::string& path);

// Waits for one key press on the terminal; returns at once when standard
// input is not a terminal (a pipe, a file, CI), so it can never hang there.
void waitForKeyPress();

}  // namespace zenthra::platform
