/*
 * Keeps keys, buttons, cursor and clock as plain state that the setters write and the queries read
 * back; a code outside the tables is ignored when set and reads as up.
 */
#include "platform/scripted_input.h"

#include <GLFW/glfw3.h>

#include "platform/window.h"

namespace zenthra::platform {

namespace {
// The key table is indexed by upper-case codes, so both setKey and keyDown fold letters first: 'w'
// (119) becomes 119 - 32 = 87, 'W'. Other codes pass unchanged.
int normalisedKey(int key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }
}  // namespace

bool ScriptedInput::keyDown(int key)
{
    key = normalisedKey(key);
    return key >= 0 && key <= KEY_LAST && keys[key];
}

void ScriptedInput::setKey(int key, bool down)
{
    key = normalisedKey(key);
    if (key >= 0 && key <= KEY_LAST)
        keys[key] = down;
}

void ScriptedInput::releaseAll()
{
    keys.fill(false);
    buttons.fill(false);
}

bool ScriptedInput::mouseButtonDown(int button)
{
    return button >= 0 && button <= MOUSE_BUTTON_LAST && buttons[button];
}

void ScriptedInput::setButton(int button, bool down)
{
    if (button >= 0 && button <= MOUSE_BUTTON_LAST)
        buttons[button] = down;
}

void ScriptedInput::mousePosition(int& x, int& y)
{
    x = cursorX;
    y = cursorY;
}

void ScriptedInput::setMousePosition(int x, int y)
{
    cursorX = x;
    cursorY = y;
}

void ScriptedInput::moveMouse(int dx, int dy)
{
    cursorX += dx;
    cursorY += dy;
}

void ScriptedInput::pollEvents()
{
    // The window still needs its events handled, even though its input is ignored.
    if (window)
        glfwPollEvents();
    // Outside the window check, so the clock steps even when no window was opened.
    now += frameStep;
}

}  // namespace zenthra::platform
