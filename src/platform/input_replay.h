#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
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
// LSHIFT 1 2 3 4 ENTER F1 F3 F8 M ESC R and MOUSE_LEFT; all others are up.
// For example "60 0.0166667 0 0 W LSHIFT" sprints forward for a second.
//
// A recording of a run starts with a header line instead:
//
//     zenthra-recording <format> <name> <value> ...
//
// whose pairs the game writes and reads (its version, the settings that
// change the world, the clock at the start); the routes of the tests have none.
struct ReplayFrame {
    double seconds = 0.0;
    int mouseDx = 0;
    int mouseDy = 0;
    // One bit per named input, in the order of the list above.
    uint32_t held = 0;

    bool holds(int key) const;
    bool mouseLeft() const;
    // The key codes held, without the mouse button.
    std::vector<int> keys() const;
    // The line's words after the frame count: "0.0166 3 -1 W SPACE".
    std::string describe() const;
    // Holds a key named in the list above; any other key is ignored.
    void holdKey(int key);
    void holdMouseLeft();
    bool operator==(const ReplayFrame& other) const;
};

// The words of one line, as the parser takes them.
class Words;

class InputReplay {
public:
    static constexpr const char* kHeaderWord = "zenthra-recording";
    static constexpr int kFormat = 1;
    // An hour at 60 frames a second, far longer than any route: a line asking
    // for billions of frames is refused, not obeyed.
    static constexpr size_t kMaxFrames = size_t{60} * 60 * 60;
    // No frame of a replay lasts longer than this.
    static constexpr double kMaxFrameSeconds = 3600.0;
    // A recording of an hour at 60 frames a second, one line a frame, is
    // about this long; a file larger than that is refused unread.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;

    // Reads the whole text; on a malformed line, or one that would take the
    // replay past kMaxFrames, returns false and says in `error` which line
    // and why, keeping the frames read before it. Memory grows with the
    // lines, never with the frames they ask for.
    bool parse(std::istream& in, std::string& error);
    bool load(const std::string& path, std::string& error);

    size_t frameCount() const { return total; }
    // Frame `index` of the whole replay, counted over every line's run.
    const ReplayFrame& frame(size_t index) const;
    // The pairs of the header line, in order; empty without one.
    const std::vector<std::pair<std::string, std::string>>& header() const { return headerPairs; }
    bool hasHeader() const { return headerLine != 0; }
    int headerLineNumber() const { return headerLine; }
    // The value of a header pair, or null.
    const std::string* headerValue(const std::string& name) const;

    bool finished() const { return next >= total; }
    size_t position() const { return next; }

    // Sets `input` to the next frame's keys, button and mouse movement and
    // moves its clock on by that frame's time; call it once before each frame.
    // `input` should have no frame step of its own.
    void playNextFrame(ScriptedInput& input);

private:
    struct Run {
        ReplayFrame frame;
        size_t count;
        size_t firstFrame;
    };

    bool parseText(const std::string& text, std::string& error);
    std::string parseLine(std::string_view line, int number);
    std::string parseHeader(Words& words);

    std::vector<Run> runs;
    std::vector<std::pair<std::string, std::string>> headerPairs;
    int headerLine = 0;
    bool sawFrames = false;
    size_t total = 0;
    size_t next = 0;
    // The run holding frame `next`.
    size_t nextRun = 0;
};

// The key codes a replay can hold, in the order of their bits and names.
const std::vector<int>& replayKeys();

}  // namespace zenthra::platform
