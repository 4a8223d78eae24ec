#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/run_options.h"
#include "platform/input_recorder.h"
#include "platform/replay_input.h"

namespace zenthra::app {

// A run written to a recording as it is played, or a recording played
// back, as the command line asks; nothing in plain play. A recording names
// the game's version and the settings that change the world (how the mouse
// turns the view), and holds the clock at its start and every frame's input
// and time, so its playback is the same run to the step.
class RecordedRun {
public:
    // Before the window opens, so that a file that will not do ends the game
    // before anything is shown: makes the recording's file, or reads and
    // checks the recording to play. False with a line naming the file, and
    // the line of it at fault, in `error`.
    bool prepare(const RunOptions& options, std::string& error);
    // Right before the level is built: a playback's clock, input and
    // settings take the place of the player's.
    void beforeLevel();
    // Right after: the recording's header and the input of the first frame.
    // `startTime` is the clock reading the first frame's time counts from.
    void afterLevel(double startTime);
    // At the end of the game: a recording's last line, a timedemo's figures.
    void finish();

    // A playback shows a run that was played before: nothing of it is new.
    bool playsBack() const { return playback != nullptr; }

private:
    bool applySettings(std::string& error);
    std::string headerPairs() const;

    RunOptions run;
    platform::InputReplay recording;
    std::unique_ptr<platform::InputRecorder> recorder;
    std::unique_ptr<platform::ReplayInput> playback;
    platform::InputDevice* playersInput = nullptr;
    double recordingStart = 0.0;
    std::chrono::steady_clock::time_point firstFrame;
    bool finished = false;
};

// The run of this process; the teardown finishes it, however the game ends.
extern RecordedRun recordedRun;

}  // namespace zenthra::app
