/*
 * Answers the game's input queries from the GLFW window and undoes cursor jumps that no mouse
 * movement caused. The callbacks only set pointerJumped; pollEvents, which runs them through
 * glfwPollEvents, then puts a captured cursor back at putX, putY. Before the window exists, keys
 * and buttons read as up and the cursor as last put.
 */
#include "platform/glfw_input.h"

#include <cmath>

#include <GLFW/glfw3.h>

#include "platform/key_codes.h"
#include "platform/window.h"

namespace zenthra::platform {

GlfwInput glfwInput;
InputDevice* inputDevice = &glfwInput;

int toGlfwKey(int key)
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    // Code 32 is left out here and goes on to the switch. Lower-case letters were folded above
    // because GLFW names a letter key by its capital: 'a', 97, becomes 65.
    if (key > 32 && key < KEY_SPECIAL)
        return key;  // printable keys share their codes
    // Both ranges run in order, so the offset carries over: KEY_F1 + 4 gives GLFW_KEY_F1 + 4,
    // which is F5.
    if (key >= KEY_F1 && key <= KEY_F25)
        return GLFW_KEY_F1 + (key - KEY_F1);
    switch (key) {
    case KEY_SPACE: return GLFW_KEY_SPACE;
    case KEY_ESC: return GLFW_KEY_ESCAPE;
    case KEY_UP: return GLFW_KEY_UP;
    case KEY_DOWN: return GLFW_KEY_DOWN;
    case KEY_LEFT: return GLFW_KEY_LEFT;
    case KEY_RIGHT: return GLFW_KEY_RIGHT;
    case KEY_LSHIFT: return GLFW_KEY_LEFT_SHIFT;
    case KEY_RSHIFT: return GLFW_KEY_RIGHT_SHIFT;
    case KEY_LCTRL: return GLFW_KEY_LEFT_CONTROL;
    case KEY_RCTRL: return GLFW_KEY_RIGHT_CONTROL;
    case KEY_LALT: return GLFW_KEY_LEFT_ALT;
    case KEY_RALT: return GLFW_KEY_RIGHT_ALT;
    case KEY_TAB: return GLFW_KEY_TAB;
    case KEY_ENTER: return GLFW_KEY_ENTER;
    case KEY_BACKSPACE: return GLFW_KEY_BACKSPACE;
    default: return GLFW_KEY_UNKNOWN;
    }
}

bool GlfwInput::keyDown(int key)
{
    const int glfwKey = toGlfwKey(key);
    return window && glfwKey != GLFW_KEY_UNKNOWN && glfwGetKey(window, glfwKey) == GLFW_PRESS;
}

bool GlfwInput::mouseButtonDown(int button)
{
    return window && button >= 0 && button <= GLFW_MOUSE_BUTTON_LAST &&
           glfwGetMouseButton(window, button) == GLFW_PRESS;
}

void GlfwInput::mousePosition(int& x, int& y)
{
    if (!window || !glfwGetWindowAttrib(window, GLFW_FOCUSED)) {
        x = putX;
        y = putY;
        return;
    }
    double cx = 0.0, cy = 0.0;
    glfwGetCursorPos(window, &cx, &cy);
    // floor, since a plain cast rounds towards zero: -0.5 must read as pixel -1, not share pixel 0
    // with 0.5.
    x = static_cast<int>(std::floor(cx));
    y = static_cast<int>(std::floor(cy));
}

void GlfwInput::setMousePosition(int x, int y)
{
    // Kept even without a window or focus, as mousePosition and pollEvents fall back on it.
    putX = x;
    putY = y;
    if (window)
        glfwSetCursorPos(window, x, y);
}

void GlfwInput::tickClock() { now = glfwGetTime(); }

void GlfwInput::pollEvents()
{
    glfwPollEvents();
    // Without the focus the flag stays set for a later poll, because GLFW would ignore the move
    // now. A cursor that is not captured stays where it is, and the flag is dropped.
    if (pointerJumped && window && glfwGetWindowAttrib(window, GLFW_FOCUSED)) {
        if (glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED)
            glfwSetCursorPos(window, putX, putY);
        pointerJumped = false;
    }
}

void GlfwInput::watchFocusAndPointer(GLFWwindow* gameWindow)
{
    glfwSetCursorEnterCallback(gameWindow, pointerEntered);
    glfwSetWindowFocusCallback(gameWindow, focusChanged);
}

void GlfwInput::pointerEntered(GLFWwindow*, int entered)
{
    // GLFW calls a plain function with no object of ours, so the global glfwInput takes the note.
    if (entered == GLFW_TRUE)
        glfwInput.pointerJumped = true;
}

void GlfwInput::focusChanged(GLFWwindow*, int focused)
{
    if (focused == GLFW_TRUE)
        glfwInput.pointerJumped = true;
}

}  // namespace zenthra::platform
