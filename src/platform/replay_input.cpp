#include "platform/replay_input.h"

#include <thread>
#include <utility>

#include "platform/key_codes.h"

namespace zenthra::platform {

ReplayInput::ReplayInput(InputReplay recording, bool pacedToTheRecording, InputDevice& liveInput)
    : replay(std::move(recording)), paced(pacedToTheRecording), live(liveInput)
{
}

void ReplayInput::start(double startTime, int centreX, int centreY)
{
    setTime(startTime);
    setFrameStep(0.0);
    setMousePosition(centreX, centreY);
    playedAll = replay.finished();
    replay.playNextFrame(*this);
    // The first frame is shown at once; the others when their time has come.
    clockStart = time();
    realStart = std::chrono::steady_clock::now();
}

void ReplayInput::pollEvents()
{
    // The window's events are handled, though its keys are not the game's.
    ScriptedInput::pollEvents();
    if (live.keyDown(KEY_ESC))
        stoppedByPlayer = true;
    if (replay.finished()) {
        playedAll = true;
        return;
    }
    replay.playNextFrame(*this);
    if (paced)
        waitForTheRecordedTime();
}

void ReplayInput::waitForTheRecordedTime()
{
    const std::chrono::duration<double> recorded(time() - clockStart);
    std::this_thread::sleep_until(realStart +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(recorded));
}

}  // namespace zenthra::platform
