#pragma once

#include <string>

// The window the game opens, read from the settings file before the window
// exists; also the aspect ratio, the mouse centre and the viewports.
extern int screenWidth;
extern int screenHeight;
extern bool fullScreen;

// Reads "full-screen switch, width, height", one number per line, and prints
// the resolution line. Never fails: a missing file keeps 800 x 600 windowed.
void readScreenSettings(const std::string& fileName);

