#pragma once

#include "platform/input_device.h"

struct GLFWwindow;

namespace zenthra::platform {

// Input and time read from the game window through GLFW 3.
class GlfwInput : public InputDevice {
public:
    bool keyDown(int key) override;
    bool mouseButtonDown(int button) override;
    void mousePosition(int& x, int& y) override;
    void setMousePosition(int x, int y) override;
    double time() override { return now; }
    void tickClock() override;
    void pollEvents() override;

    // Called once the window exists. While the cursor is captured, GLFW puts
    // it wherever the pointer enters the window (when the window maps under
    // the pointer, or the pointer comes back to it), and it ignores the
    // game's putting it back while the window lacks the focus. Neither is a
    // mouse movement: the cursor reads as where the game last put it while
    // the window lacks the focus, and goes back there once the window has
    // it, before the game reads it again.
    void watchFocusAndPointer(GLFWwindow* gameWindow);

private:
    static void pointerEntered(GLFWwindow* gameWindow, int entered);
    static void focusChanged(GLFWwindow* gameWindow, int focused);

    double now = 0.0;
    int putX = 0;
    int putY = 0;
    // The cursor is not where the game put it, and no mouse movement took it there.
    bool pointerJumped = false;
};

// GLFW 3's code for one of our key codes, or GLFW_KEY_UNKNOWN.
int toGlfwKey(int key);

extern GlfwInput glfwInput;

}  // namespace zenthra::platform
