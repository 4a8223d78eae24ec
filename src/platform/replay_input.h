#pragma once

#include <chrono>

#include "platform/input_replay.h"
#include "platform/scripted_input.h"

namespace zenthra::platform {

// Plays a recording back as the game's input and clock: each frame reads
// the keys, mouse movement and time that frame read when it was recorded,
// so the world does again what it did, at any speed of drawing. The next
// frame's input comes with the buffer swap, as the window library's does.
// Paced, the frames wait for the recorded time to come round on the real
// clock; otherwise they come as fast as the machine draws them. Escape on
// the real keyboard ends the playback.
class ReplayInput : public ScriptedInput {
public:
    ReplayInput(InputReplay recording, bool pacedToTheRecording, InputDevice& liveInput);

    // Before the first frame: the clock at the recording's start, the cursor
    // where the game puts it, and the first frame's input.
    void start(double startTime, int centreX, int centreY);

    void pollEvents() override;
    bool ended() override { return playedAll || stoppedByPlayer; }

    size_t framesPlayed() const { return replay.position(); }
    bool stoppedByThePlayer() const { return stoppedByPlayer; }

private:
    void waitForTheRecordedTime();

    InputReplay replay;
    bool paced;
    InputDevice& live;
    bool playedAll = false;
    bool stoppedByPlayer = false;
    double clockStart = 0.0;
    std::chrono::steady_clock::time_point realStart;
};

}  // namespace zenthra::platform
