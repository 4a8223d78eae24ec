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
    // Seconds since the window library was initialised, as read by the last
    // tickClock: every rule of one frame sees the same time, so a frame
    // played again from a recording decides as it did.
    virtual double time() = 0;
    // Called as each frame begins, before anything reads the clock.
    virtual void tickClock() {}
    // Called right after each buffer swap: the state read by the next frame
    // is the state of this moment.
    virtual void pollEvents() = 0;
    // True once a device that plays a recording has played all of it.
    virtual bool ended() { return false; }
};

// The device every query below goes to; the window library's by default.
extern InputDevice* inputDevice;

inline bool keyDown(int key) { return inputDevice->keyDown(key); }
inline bool mouseButtonDown(int button) { return inputDevice->mouseButtonDown(button); }
inline void mousePosition(int& x, int& y) { inputDevice->mousePosition(x, y); }
inline void setMousePosition(int x, int y) { inputDevice->setMousePosition(x, y); }
inline double time() { return inputDevice->time(); }
inline void tickClock() { inputDevice->tickClock(); }
inline bool inputEnded() { return inputDevice->ended(); }

}  // namespace zenthra::platform
