#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "platform/scripted_input.h"

namespace zenthra::platform {

// Per-frame input played back through a ScriptedInput: which keys and
// buttons are held, how far the mouse moves and how long the frame lasts.
//
// Text format, one line per run of identical frames; '#' starts a comment:
//
//     <frames> <seconds per frame> <mouse dx> <mouse dy> [held ...]
//
// The mouse moves by (dx, dy) pixels in every frame of the run (x right,
// y down, as the window reports it). Held inputs are named W A S D SPACE
// LSHIFT 1 2 3 4 ENTER F1 F3 F8 M ESC and MOUSE_LEFT; all others are up.
// For example "60 0.0166667 0 0 W LSHIFT" sprints forward for a second.
struct ReplayFrame {
    double seconds = 0.0;
    int mouseDx = 0;
    int mouseDy = 0;
    std::vector<int> keys;
    bool mouseLeft = false;
};

class InputReplay {
public:
    // An hour at 60 frames a second, far longer than any route: each frame
    // is kept, so a line asking for billions of them is refused, not obeyed.
    static constexpr size_t kMaxFrames = size_t{60} * 60 * 60;
    // Reads the whole text; on a malformed line, or one that would take the
    // replay past kMaxFrames, returns false and says in `error` which line
    // and why, keeping the frames read before it.
    bool parse(std::istream& in, std::string& error);
    // A route of an hour at 60 frames a second, one line a frame, is about
    // this long; a file larger than that is refused unread.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;
    bool load(const std::string& path, std::string& error);

    const std::vector<ReplayFrame>& frames() const { return recorded; }
    bool finished() const { return next >= recorded.size(); }
    size_t position() const { return next; }

    // Sets `input` to the next frame's keys, button and mouse movement and
    // moves its clock on by that frame's time; call it once before each frame.
    // `input` should have no frame step of its own.
    void playNextFrame(ScriptedInput& input);

private:
    std::vector<ReplayFrame> recorded;
    size_t next = 0;
};

}  // namespace zenthra::platform
