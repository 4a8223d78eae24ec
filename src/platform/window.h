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
// bits, made current. Full screen on the primary monitor when asked.
bool openWindow(int width, int height, bool fullScreen, bool visible = true);
void closeWindow();

void setWindowTitle(const std::string& title);
// The size the window's picture really has, in pixels.
void framebufferSize(int& width, int& height);
// Hides the cursor, captures it so mouse movement is unbounded, and puts it
// at the window's centre.
void captureMouseCursor();
// Shows the frame, then processes pending window and input events.
void swapBuffers();
bool windowOpen();
void* getProcAddress(const char* name);

}  // namespace zenthra::platform
