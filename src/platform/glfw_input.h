#pragma once

#include "platform/input_device.h"

namespace zenthra::platform {

// Input and time read from the game window through GLFW 3.
class GlfwInput : public InputDevice {
public:
    bool keyDown(int key) override;
    bool mouseButtonDown(int button) override;
    void mousePosition(int& x, int& y) override;
    void setMousePosition(int x, int y) override;
    double time() override;
    void pollEvents() override;
};

// GLFW 3's code for one of our key codes, or GLFW_KEY_UNKNOWN.
int toGlfwKey(int key);

extern GlfwInput glfwInput;

}  // namespace zenthra::platform
