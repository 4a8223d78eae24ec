#pragma once

struct GLFWwindow;

// Xlib's own answer to a fault of the X server is to print it and exit with
// status 1: when the server destroys the game's window, or drops the
// connection (a killed client, a server that went away). The game treats
// both as the player having closed the window, so the frame loop ends and
// the level is released as after any close.
namespace zenthra::platform {

// Watches for those faults on `window` from now on.
void watchX11Faults(GLFWwindow* window);

// True once the server has destroyed the watched window or dropped the
// connection. It asks the server, so that a window destroyed by another
// client is known to be gone before the next frame is drawn into it: Mesa's
// software driver, drawing into a window that no longer exists, can write
// past its own buffers.
bool x11WindowLost();

}  // namespace zenthra::platform
