#pragma once

struct GLFWwindow;

// Xlib's own answer to a fault of the X server is to print it and exit with
// status 1: when the server destroys the game's window, or drops the
// connection (a killed client, a server that went away). The game ends its
// frame loop on both and releases the level as after any close; a dropped
// connection is then said as such (app/game_loop.h), a destroyed window is
// a closed one.
namespace zenthra::platform {

// Watches for those faults on `window` from now on.
void watchX11Faults(GLFWwindow* window);

// True once the server has destroyed the watched window or dropped the
// connection. It asks the server, so that a window destroyed by another
// client is known to be gone before the next frame is drawn into it: Mesa's
// software driver, drawing into a window that no longer exists, can write
// past its own buffers.
bool x11WindowLost();

// True once the connection to the X server is gone; x11WindowLost is then
// true too.
bool x11ConnectionLost();

}  // namespace zenthra::platform
