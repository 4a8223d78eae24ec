#include "platform/window.h"

#include <GLFW/glfw3.h>

#include "platform/glfw_input.h"
#include "platform/input_device.h"
#include "platform/screen_size.h"
#include "platform/window_size_limit.h"
#include "platform/x11_faults.h"

namespace zenthra::platform {

GLFWwindow* window = nullptr;

namespace {

// What a desktop matches the window to its menu entry by ("StartupWMClass").
constexpr const char* kWindowClass = "zenthra";

// The framebuffer's size as the last of its changes reported it: asking the
// X server every frame would cost a round trip to it.
int framebufferWidth = 0;
int framebufferHeight = 0;

void framebufferResized(GLFWwindow*, int width, int height)
{
    framebufferWidth = width;
    framebufferHeight = height;
}

}  // namespace

bool init() { return glfwInit() == GLFW_TRUE; }

void terminate()
{
    glfwTerminate();
    window = nullptr;
}

bool openWindow(int width, int height, bool onFullScreen, bool visible)
{
    // X would wrap a larger size, or its library assert on the request.
    if (width > kLargestXSide || height > kLargestXSide)
        return false;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, kWindowClass);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, kWindowClass);
    GLFWmonitor* monitor = onFullScreen ? glfwGetPrimaryMonitor() : nullptr;
    window = glfwCreateWindow(width, height, "", monitor, nullptr);
    if (!window)
        return false;
    glfwMakeContextCurrent(window);
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    glfwSetFramebufferSizeCallback(window, framebufferResized);
    watchX11Faults(window);
    glfwInput.watchFocusAndPointer(window);
    return true;
}

void resizeWindow(int width, int height)
{
    if (!window)
        return;
    glfwSetWindowSize(window, width, height);
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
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
    width = window ? framebufferWidth : 0;
    height = window ? framebufferHeight : 0;
}

// Put where the mouse look puts it back every frame, the centre of the
// settings' size, whatever size the window has: the first frame's look must
// not turn the view by wherever the pointer happened to be.
void captureMouseCursor()
{
    if (!window)
        return;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    inputDevice->setMousePosition(screenWidth / 2, screenHeight / 2);
}

void showFrame()
{
    if (window)
        glfwSwapBuffers(window);
}

void pollEvents() { inputDevice->pollEvents(); }

void swapBuffers()
{
    showFrame();
    pollEvents();
}

bool windowOpen() { return window && !glfwWindowShouldClose(window) && !x11WindowLost(); }

void* getProcAddress(const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); }

}  // namespace zenthra::platform
