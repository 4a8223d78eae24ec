#pragma once

namespace zenthra::platform {

// The size and mode the settings file asked for (app/screen_settings.h
// reads it before the window opens); a full-screen size past the monitor's
// largest mode is brought down to that mode. The level is drawn for this
// size, whatever size the window has: the render size (a share of it), the
// aspect ratio, the mouse centre and the shadow map's faces follow it, and
// the finished picture is fitted into the window's real framebuffer.
extern int screenWidth;
extern int screenHeight;
extern bool fullScreen;

}  // namespace zenthra::platform
