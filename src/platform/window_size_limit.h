#pragma once

#include <string>

// How large the game's window may be. X carries a window's size in 16 bits
// and its library asserts on a request past what the connection takes; the
// driver draws at most its largest viewport and renderbuffer; and every pixel
// costs memory several times over (the window's front, back and depth
// buffers, the render target's two), so a window of a few hundred million
// pixels would take gigabytes before its first frame.
namespace zenthra::platform {

// The largest side X carries.
constexpr int kLargestXSide = 32767;

// The largest window, in pixels: a 4096 x 4096 window takes about 700 MB
// with the game.
constexpr long long kLargestWindowPixels = 4096LL * 4096LL;

struct FittedWindowSize {
    int width;
    int height;
    // What brought it down, for the line that says so; empty when it is the
    // size asked for.
    std::string limit;
};

// Before the window opens, the size to open for `width` x `height`. Full
// screen (`onFullScreen`): each side at most the primary monitor's largest
// mode, which is what the monitor shows anyway. A window: the shape asked
// for, scaled down until X and the pixel budget take it.
FittedWindowSize fitWindowSize(int width, int height, bool onFullScreen);

// Once a context is current: the shape of `width` x `height` scaled down
// until the driver's largest viewport and renderbuffer hold it.
FittedWindowSize fitToTheDriver(int width, int height);

}  // namespace zenthra::platform
