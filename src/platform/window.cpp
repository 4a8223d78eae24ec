#include "platform/window.h"

#include <GLFW/glfw3.h>

#include "platform/input_device.h"

namespace zenthra::platform {

GLFWwindow* window = nullptr;

bool init() { return glfwInit() == GLFW_TRUE; }

void terminate()
{
    glfwTerminate();
    window = nullptr;
}

bool openWindow(int width, int height, bool fullScreen, bool visible)
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
    window = glfwCreateWindow(width, height, "", monitor, nullptr);
    if (!window)
        return false;
    glfwMakeContextCurrent(window);
    return true;
}

void closeWindow()
{
    if (window)
        glfwDestroyWindow(window);
    window = nullptr;
}

void setWindowTitle(const std::string& title)
{
    if (window)
        glfwSetWindowTitle(window, title.c_str());
}

void framebufferSize(int& width, int& height)
{
    width = height = 0;
    if (window)
        glfwGetFramebufferSize(window, &width, &height);
}

// Centred as well: the first frame's mouse look must not turn the view by
// wherever the pointer happened to be.
void captureMouseCursor()
{
    if (!window)
        return;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    inputDevice->setMousePosition(width / 2, height / 2);
}

void swapBuffers()
{
    if (window)
        glfwSwapBuffers(window);
    inputDevice->pollEvents();
}

bool windowOpen() { return window && !glfwWindowShouldClose(window); }

void* getProcAddress(const char* name)
{
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

}  // namespace zenthra::platform
