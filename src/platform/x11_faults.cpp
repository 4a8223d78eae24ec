#include "platform/x11_faults.h"

#include <csignal>

#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

namespace zenthra::platform {

namespace {

Display* watchedDisplay = nullptr;
::Window watchedWindow = 0;
GLXWindow watchedDrawable = 0;
bool windowLost = false;
bool connectionLost = false;
XErrorHandler previousErrorHandler = nullptr;

// An error that names the window or its GLX drawable means the server has
// destroyed it; from then on every error is about what went with it (the
// teardown's requests for the window and its drawable). Any other error is
// handled as before.
int onError(Display* display, XErrorEvent* error)
{
    if (error->resourceid == watchedWindow || error->resourceid == watchedDrawable)
        windowLost = true;
    if (windowLost)
        return 0;
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

int onConnectionError(Display*) { return 0; }

// Called instead of exit(1). Every later request on the dead connection
// returns at once, so the frame loop can end as after a close.
void onConnectionLost(Display*, void*)
{
    connectionLost = true;
    windowLost = true;
}

}  // namespace

void watchX11Faults(GLFWwindow* window)
{
    Display* display = glfwGetX11Display();
    if (!display || !window)
        return;
    watchedDisplay = display;
    watchedWindow = glfwGetX11Window(window);
    watchedDrawable = glfwGetGLXWindow(window);
    windowLost = false;
    connectionLost = false;
    const XErrorHandler previous = XSetErrorHandler(onError);
    if (previous != onError)
        previousErrorHandler = previous;
    // Writing to a connection the server has dropped raises SIGPIPE, which
    // would end the game before Xlib could report the loss.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(onConnectionError);
    XSetIOErrorExitHandler(display, onConnectionLost, nullptr);
}

// One round trip: when the window has gone, the request fails and onError,
// or onConnectionLost, says so before the call returns.
bool x11WindowLost()
{
    if (!windowLost && watchedDisplay) {
        ::Window root;
        int x, y;
        unsigned width, height, border, depth;
        XGetGeometry(watchedDisplay, watchedWindow, &root, &x, &y, &width, &height, &border, &depth);
    }
    return windowLost;
}

bool x11ConnectionLost() { return connectionLost; }

}  // namespace zenthra::platform
