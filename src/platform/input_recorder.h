#pragma once

#include <cstddef>
#include <string>

#include "platform/input_device.h"
#include "platform/input_replay.h"

namespace zenthra::platform {

// Plays the game from another input device and writes what each frame
// read, as it goes, in the replay format: a header line, then one line per
// frame with the frame's time, the mouse's movement from where the game put
// it and every key a replay names. Each line goes to the file in one write,
// so a crash or a kill leaves the frames before it, ready to be played.
// The file holds at most what a replay may hold; past that, or when a write
// fails, the game plays on unrecorded and says so once.
class InputRecorder : public InputDevice {
public:
    explicit InputRecorder(InputDevice& liveInput) : live(liveInput) {}
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates `path`, which must not exist yet. False, with the reason in
    // `error`, when the file cannot be made.
    bool create(const std::string& path, std::string& error);
    // Writes the header line "zenthra-recording <format> <headerPairs> start
    // <startTime>" and takes the first frame's input. The game puts the
    // cursor back at `centreX`, `centreY` each frame.
    void begin(const std::string& headerPairs, double startTime, int centreX, int centreY);
    // Writes the state after the last frame, with Escape held, and closes
    // the file: a playback ends where the game did.
    void finish();

    bool keyDown(int key) override { return live.keyDown(key); }
    bool mouseButtonDown(int button) override { return live.mouseButtonDown(button); }
    void mousePosition(int& x, int& y) override { live.mousePosition(x, y); }
    void setMousePosition(int x, int y) override;
    double time() override { return live.time(); }
    void tickClock() override;
    void pollEvents() override;

    size_t framesWritten() const { return frames; }

private:
    void sample();
    void writeLine(const std::string& line);
    void stop(const std::string& why);

    InputDevice& live;
    std::string file;
    int fd = -1;
    size_t bytes = 0;
    size_t frames = 0;
    double lastTime = 0.0;
    int putX = 0;
    int putY = 0;
    // What the next frame reads, sampled after the last buffer swap.
    ReplayFrame state;
};

}  // namespace zenthra::platform
