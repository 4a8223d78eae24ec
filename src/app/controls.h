#pragma once

#include <string>

namespace zenthra::app {

// The player's own choices from the optional controls file, "Controls.ini"
// in the working directory beside "ScreenRes.ini". Without the file, or for a
// setting it does not give, each keeps the value below, which is how the game
// behaves without any file.
extern float mouseSensitivity;  // multiplies mouseSpeed: 2 turns twice as far
extern bool invertLook;         // moving the mouse forward looks down
extern float soundVolume;       // 0 silent to 1 full
extern bool showRunTime;        // the run's time in the HUD
// The share of the settings' width and height the 3D view is drawn at:
// chosen by the game from its frame times, or the player's fixed number.
extern bool autoRenderScale;
extern float fixedRenderScale;       // 0.5 to 1, when not automatic
extern float lowestAutoRenderScale;  // 0.5 to 1: how low the automatic scale may go

// Reads lines of the form "name = value" ("#" starts a comment), where name is
// one of mouse_sensitivity (0.05 to 20), invert_look (0 or 1), volume (0 to 1),
// render_scale (auto, auto and its lowest scale from 0.5 to 1, or 0.5 to 1)
// and show_time (0 or 1). Only a regular file of at most 64 KiB
// is read, so that a pipe or a device in its place cannot hold the start-up
// up. A line that is no such setting, or a value out of its range, gives one
// line on standard error and leaves that setting at its default; so does a
// file that cannot be read. A missing file says nothing.
void readControls(const std::string& fileName);

// Sets one setting as a line "name = value" of the file would. A value out
// of its range leaves the default; false then, or for a name that is no
// setting, with the reason in `problem`.
bool setControl(const std::string& name, const std::string& value, std::string& problem);

}  // namespace zenthra::app
