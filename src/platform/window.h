#pragma once

#include <string>

struct GLFWwindow;

// The one game window with its OpenGL 3.3 context, over GLFW 3.
namespace zenthra::platform {

// Null until openWindow succeeds.
extern GLFWwindow* window;

// Starts the window library; false when it cannot start (no display).
bool init();
void terminate();

// A window with an OpenGL 3.3 context, 8/8/8/8 colour, 24 depth and 8 stencil
// bits, made current; full screen on the primary monitor when `onFullScreen`, which
// takes the monitor's mode nearest to the size. The size is the caller's to
// bound (window_size_limit.h); false past what X carries, as when the window
// library cannot make it.
bool openWindow(int width, int height, bool onFullScreen, bool visible = true);
// Asks for another size of the open window, as a player dragging its corner does.
void resizeWindow(int width, int height);
void closeWindow();

void setWindowTitle(const std::string& title);
// The size the window's framebuffer really has, in pixels, as of the last
// processing of events: a window manager or the player may have changed it.
void framebufferSize(int& width, int& height);
// Hides the cursor, captures it so mouse movement is unbounded, and puts it
// at the centre of the settings' size, where the mouse look expects it.
void captureMouseCursor();
// Shows the frame: the buffer swap, which waits until the frame is drawn.
void showFrame();
// Processes pending window and input events; a recording played back at its
// own pace waits here for the next frame's recorded time.
void pollEvents();
// showFrame, then pollEvents.
void swapBuffers();
bool windowOpen();
void* getProcAddress(const char* name);

}  // namespace zenthra::platform
