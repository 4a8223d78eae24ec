#pragma once

#include <array>

#include "platform/input_device.h"
#include "platform/key_codes.h"

namespace zenthra::platform {

// Input and clock set by a test or a replay instead of the window library.
// Keys stay down until released; the cursor stays where it was put; the clock
// moves only when told to, or by a fixed step at every buffer swap.
class ScriptedInput : public InputDevice {
public:
    bool keyDown(int key) override;
    bool mouseButtonDown(int button) override;
    void mousePosition(int& x, int& y) override;
    void setMousePosition(int x, int y) override;
    double time() override { return now; }
    void pollEvents() override;

    void press(int key) { setKey(key, true); }
    void release(int key) { setKey(key, false); }
    void setKey(int key, bool down);
    void releaseAll();
    void pressButton(int button) { setButton(button, true); }
    void releaseButton(int button) { setButton(button, false); }
    void setButton(int button, bool down);
    // Moves the cursor relative to where it is now.
    void moveMouse(int dx, int dy);

    void setTime(double seconds) { now = seconds; }
    void advance(double seconds) { now += seconds; }
    // Seconds added to the clock at every buffer swap; 0 stops it.
    void setFrameStep(double seconds) { frameStep = seconds; }

private:
    std::array<bool, KEY_LAST + 1> keys{};
    std::array<bool, MOUSE_BUTTON_LAST + 1> buttons{};
    int cursorX = 0;
    int cursorY = 0;
    double now = 0.0;
    double frameStep = 0.0;
};

}  // namespace zenthra::platform
