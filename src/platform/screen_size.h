#pragma once

// The size and mode of the game's window: what the settings file asked for
// (app/screen_settings.h reads it before the window opens), then what a
// full-screen monitor gave. The aspect ratio, the mouse centre, the viewports
// and the shadow map's faces follow it.
extern int screenWidth;
extern int screenHeight;
extern bool fullScreen;
