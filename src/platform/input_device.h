#pragma once

// Where the game's polled input and its clock come from. The game only ever
// asks "is this key down now?" and "what time is it?"; the window library
// answers in normal play, a script answers in tests, so rules that depend on
// time and input can be driven frame by frame without sleeping.
namespace zenthra::platform {

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Key codes of key_codes.h; true while the key is held.
    virtual bool keyDown(int key) = 0;
    virtual bool mouseButtonDown(int button) = 0;
    // Cursor position in window pixels.
    virtual void mousePosition(int& x, int& y) = 0;
    virtual void setMousePosition(int x, int y) = 0;
    // Seconds since the window library was initialised.
    virtual double time() = 0;
    // Called right after each buffer swap: the state read by the next frame
    // is the state of this moment.
    virtual void pollEvents() = 0;
};

// The device every query below goes to; the window library's by default.
extern InputDevice* inputDevice;

inline bool keyDown(int key) { return inputDevice->keyDown(key); }
inline bool mouseButtonDown(int button) { return inputDevice->mouseButtonDown(button); }
inline void mousePosition(int& x, int& y) { inputDevice->mousePosition(x, y); }
inline void setMousePosition(int x, int y) { inputDevice->setMousePosition(x, y); }
inline double time() { return inputDevice->time(); }

}  // namespace zenthra::platform
