/*
 * Swaps the global platform::inputDevice, so that the game reads input and clock through a
 * recorder or from a playback without knowing which. prepare opens or checks the file, beforeLevel
 * installs the playback, afterLevel starts it or installs the recorder, and finish puts the
 * player's device back. The calls must come in that order; in plain play they leave the device
 * alone.
 */
#include "app/recorded_run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/controls.h"
#include "platform/screen_size.h"

namespace zenthra::app {

using platform::screenHeight;
using platform::screenWidth;

RecordedRun recordedRun;

namespace {

// The settings a recording carries: the rest (sound, picture) change
// nothing of the world.
const char* const kWorldSettings[] = {"mouse_sensitivity", "invert_look"};

// The whole text must be a number: "12.5" passes, "12.5s" does not. Empty text needs its own test,
// as strtod stops at its end too. NaN and infinity fail the range.
bool readStart(const std::string& text, double& start)
{
    char* end = nullptr;
    start = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && start >= 0.0 && start < 1e9;
}

}  // namespace

bool RecordedRun::prepare(const RunOptions& options, std::string& error)
{
    run = options;
    if (run.mode == RunOptions::Mode::Record) {
        // The recorder is built on the current input device, which must therefore be set before
        // prepare is called.
        recorder = std::make_unique<platform::InputRecorder>(*platform::inputDevice);
        return recorder->create(run.file, error);
    }
    if (run.mode != RunOptions::Mode::Replay && run.mode != RunOptions::Mode::TimeDemo)
        return true;
    if (!recording.load(run.file, error)) {
        // A line at fault is named with its file; a file that cannot be read names itself.
        if (error.rfind("line ", 0) == 0)
            error = run.file + ": " + error;
        return false;
    }
    return applySettings(error);
}

// A recording made by another version of the game may not play the same
// world: it is refused rather than shown going wrong.
bool RecordedRun::applySettings(std::string& error)
{
    const std::string where = run.file + ": line " + std::to_string(recording.headerLineNumber()) + ": ";
    if (!recording.hasHeader()) {
        error = run.file + ": line 1: not a recording of a run (it has no " + platform::InputReplay::kHeaderWord +
                " line)";
        return false;
    }
    const std::string* version = recording.headerValue("game");
    if (!version || *version != kGameVersion) {
        error = where + "recorded by zenthra " + (version ? *version : std::string("of no version")) +
                "; this is zenthra " + kGameVersion + ", whose world may differ";
        return false;
    }
    const std::string* start = recording.headerValue("start");
    if (!start || !readStart(*start, recordingStart)) {
        error = where + "the start of the clock is missing or not a number of seconds";
        return false;
    }
    for (const char* name : kWorldSettings) {
        const std::string* value = recording.headerValue(name);
        std::string problem;
        // `problem` is filled only when the setting is there but refused; a missing one gets its
        // own wording.
        if (!value || !setControl(name, *value, problem)) {
            error = where + (value ? problem : "the setting " + std::string(name) + " is missing");
            return false;
        }
    }
    return true;
}

std::string RecordedRun::headerPairs() const
{
    std::ostringstream pairs;
    // Enough digits that the playback reads back the very same float.
    pairs.precision(9);
    // The names must be those applySettings looks up. The start it also asks for is not among
    // them: afterLevel passes that to the recorder separately.
    pairs << "game " << kGameVersion << " mouse_sensitivity " << mouseSensitivity << " invert_look "
          << (invertLook ? 1 : 0);
    return pairs.str();
}

void RecordedRun::beforeLevel()
{
    if (run.mode != RunOptions::Mode::Replay && run.mode != RunOptions::Mode::TimeDemo)
        return;
    std::string unused;
    // prepare applied these before the window opened; a second time makes them hold over whatever
    // was set since. It must come before the recording is moved away below, and the error is
    // dropped because the same recording has already passed.
    applySettings(unused);
    playersInput = platform::inputDevice;
    playback = std::make_unique<platform::ReplayInput>(std::move(recording), run.mode == RunOptions::Mode::Replay,
                                                       *playersInput);
    playback->setTime(recordingStart);
    platform::inputDevice = playback.get();
}

// The recorder takes over only now, so what was read while the level was built is not in the
// recording. Both kinds of run start with the cursor at the centre, the point look() measures
// from.
void RecordedRun::afterLevel(double startTime)
{
    firstFrame = std::chrono::steady_clock::now();
    if (playback) {
        playback->start(startTime, screenWidth / 2, screenHeight / 2);
    } else if (recorder) {
        recorder->begin(headerPairs(), startTime, screenWidth / 2, screenHeight / 2);
        playersInput = platform::inputDevice;
        platform::inputDevice = recorder.get();
    }
}

void RecordedRun::finish()
{
    // Later calls do nothing, so the last line and the figures come out once.
    if (finished)
        return;
    finished = true;
    if (recorder)
        recorder->finish();
    if (playback && run.mode == RunOptions::Mode::TimeDemo) {
        // Real time since afterLevel, not the playback's clock: 1200 frames in 10 s print as 120.0
        // frames a second.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame).count();
        const size_t frames = playback->framesPlayed();
        std::printf("zenthra: timedemo of %s: %zu frames in %.2f s, %.1f frames a second\n", run.file.c_str(), frames,
                    seconds, seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
        std::fflush(stdout);
    }
    // Null unless a playback or recorder was installed, so plain play keeps its device.
    if (playersInput)
        platform::inputDevice = playersInput;
}

}  // namespace zenthra::app
