/*
 * Checks the mapping from the game's key codes to GLFW's, then drives a ScriptedInput through the
 * free functions keyDown, mousePosition, time and their like. Those functions go to whatever
 * device the global inputDevice points at, so the test must install its script before calling
 * them.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "platform/glfw_input.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"

namespace zenthra::platform {
namespace {

TEST(KeyCodes, MapToTheWindowLibrarysKeysInOnePlace)
{
    // Codes without a GLFW key, negative ones included, must give GLFW_KEY_UNKNOWN.
    const std::pair<int, int> table[] = {{KEY_W, GLFW_KEY_W},
                                         {'s', GLFW_KEY_S},
                                         {KEY_1, GLFW_KEY_1},
                                         {KEY_4, GLFW_KEY_4},
                                         {KEY_SPACE, GLFW_KEY_SPACE},
                                         {KEY_ESC, GLFW_KEY_ESCAPE},
                                         {KEY_F1, GLFW_KEY_F1},
                                         {KEY_F3, GLFW_KEY_F3},
                                         {KEY_F8, GLFW_KEY_F8},
                                         {KEY_LSHIFT, GLFW_KEY_LEFT_SHIFT},
                                         {KEY_RSHIFT, GLFW_KEY_RIGHT_SHIFT},
                                         {KEY_ENTER, GLFW_KEY_ENTER},
                                         {KEY_M, GLFW_KEY_M},
                                         {KEY_SPECIAL, GLFW_KEY_UNKNOWN},
                                         {-3, GLFW_KEY_UNKNOWN}};
    for (const auto& [ours, glfw] : table)
        EXPECT_EQ(toGlfwKey(ours), glfw) << "key " << ours;
    // Pinned as numbers, so a shifted code fails here even if the table above still agrees with
    // itself.
    EXPECT_EQ(KEY_ENTER, 294);
    EXPECT_EQ(KEY_LSHIFT, 287);
    EXPECT_EQ(KEY_F8, 265);
}

TEST(ScriptedInput, HoldsKeysButtonsCursorAndClockUntilChanged)
{
    ScriptedInput script;
    // Kept to be put back at the end, since `script` is a local and the global pointer would
    // otherwise outlive it.
    InputDevice* previous = inputDevice;
    inputDevice = &script;

    script.press(KEY_W);
    script.pressButton(MOUSE_BUTTON_LEFT);
    EXPECT_TRUE(keyDown(KEY_W));
    EXPECT_TRUE(keyDown('w'));
    EXPECT_FALSE(keyDown(KEY_S));
    EXPECT_TRUE(mouseButtonDown(MOUSE_BUTTON_LEFT));
    // A code far beyond the known keys reads as up.
    EXPECT_FALSE(keyDown(100000));

    setMousePosition(400, 300);
    // Movement adds to the position just set: 400 - 7 = 393 and 300 + 3 = 303.
    script.moveMouse(-7, 3);
    int x = 0, y = 0;
    mousePosition(x, y);
    EXPECT_EQ(x, 393);
    EXPECT_EQ(y, 303);

    script.setTime(2.0);
    script.setFrameStep(0.25);
    // Polling moves the clock on by one frame step, 2.0 + 0.25.
    script.pollEvents();
    EXPECT_DOUBLE_EQ(time(), 2.25);

    script.releaseAll();
    EXPECT_FALSE(keyDown(KEY_W));
    EXPECT_FALSE(mouseButtonDown(MOUSE_BUTTON_LEFT));
    inputDevice = previous;
}

}  // namespace
}  // namespace zenthra::platform
