#include "platform/input_recorder.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input_replay.h"
#include "platform/key_codes.h"
#include "platform/replay_input.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace zenthra::platform {
namespace {

constexpr int kCentreX = 400;
constexpr int kCentreY = 300;

// What one frame of the game read: its clock, a few keys, the button and
// where the cursor was before the game put it back.
struct Seen {
    double time;
    bool w;
    bool space;
    bool r;
    bool trigger;
    int x;
    int y;
    bool operator==(const Seen& other) const
    {
        return time == other.time && w == other.w && space == other.space && r == other.r && trigger == other.trigger &&
               x == other.x && y == other.y;
    }
};

// One frame as the game's loop reads its device.
Seen playFrame(InputDevice& device)
{
    device.tickClock();
    Seen seen{device.time(),
              device.keyDown(KEY_W),
              device.keyDown(KEY_SPACE),
              device.keyDown(KEY_R),
              device.mouseButtonDown(MOUSE_BUTTON_LEFT),
              0,
              0};
    device.mousePosition(seen.x, seen.y);
    device.setMousePosition(kCentreX, kCentreY);
    return seen;
}

// The player's input frame by frame: the keys and the mouse change between
// frames, and the frames last 1/45 s, 1/20 s and more.
void changeBetweenFrames(ScriptedInput& player, int frame)
{
    player.setKey(KEY_W, frame % 3 != 0);
    player.setKey(KEY_SPACE, frame == 4);
    player.setKey(KEY_R, frame == 7);
    player.setButton(MOUSE_BUTTON_LEFT, frame % 4 == 1);
    player.moveMouse(frame - 5, 2 * (frame % 2) - 1);
    player.advance(frame % 2 ? 1.0 / 45.0 : 1.0 / 20.0 + frame * 1e-4);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InputRecorderTest : public ::testing::Test {
protected:
    // Records `frames` frames played on `player`, finishing the file when asked.
    std::vector<Seen> record(int frames, bool finish)
    {
        InputRecorder recorder(player);
        std::string error;
        EXPECT_TRUE(recorder.create(file, error)) << error;
        player.setTime(12.5);
        player.setMousePosition(kCentreX, kCentreY);
        recorder.begin("game 9.9.9 mouse_sensitivity 1.5", 12.5, kCentreX, kCentreY);
        std::vector<Seen> seen;
        for (int frame = 0; frame < frames; ++frame) {
            seen.push_back(playFrame(recorder));
            changeBetweenFrames(player, frame);
            recorder.pollEvents();
        }
        if (finish)
            recorder.finish();
        return seen;
    }

    // The recording played back, frame by frame, as the game reads it.
    std::vector<Seen> playBack(size_t& framesPlayed)
    {
        InputReplay replay;
        std::string error;
        EXPECT_TRUE(replay.load(file, error)) << error;
        ScriptedInput keyboard;
        ReplayInput playback(std::move(replay), false, keyboard);
        playback.start(12.5, kCentreX, kCentreY);
        std::vector<Seen> seen;
        for (int frame = 0; frame < 100 && !playback.ended(); ++frame) {
            seen.push_back(playFrame(playback));
            playback.pollEvents();
            if (playback.keyDown(KEY_ESC))
                break;
        }
        framesPlayed = playback.framesPlayed();
        return seen;
    }

    test::TempDir folder;
    std::string file = folder.file("run.rec");
    ScriptedInput player;
};

TEST_F(InputRecorderTest, PlayedBackEachFrameReadsWhatItReadWhenRecorded)
{
    const std::vector<Seen> recorded = record(12, true);
    size_t played = 0;
    const std::vector<Seen> replayed = playBack(played);
    ASSERT_EQ(replayed.size(), recorded.size()) << readAll(file);
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i << " at " << recorded[i].time;
    EXPECT_EQ(readAll(file).rfind("zenthra-recording 1 game 9.9.9 mouse_sensitivity 1.5 start 12.5\n", 0), 0u);
}

// No line is left half written: what a kill leaves plays up to where it stopped.
TEST_F(InputRecorderTest, ARecordingNeverFinishedPlaysUpToItsLastFrame)
{
    const std::vector<Seen> recorded = record(9, false);
    size_t played = 0;
    const std::vector<Seen> replayed = playBack(played);
    ASSERT_EQ(replayed.size(), recorded.size());
    EXPECT_TRUE(replayed.back() == recorded.back());
}

TEST_F(InputRecorderTest, NeverWritesOverAFileThatExists)
{
    std::ofstream(file) << "an earlier run\n";
    InputRecorder recorder(player);
    std::string error;
    EXPECT_FALSE(recorder.create(file, error));
    EXPECT_EQ(error, "cannot record to " + file + ": it exists already; name a new file");
    EXPECT_EQ(readAll(file), "an earlier run\n");
}

// A full disk stops the recording with one line; the frames written before
// it still play, and the game's input goes on.
TEST_F(InputRecorderTest, AFullDiskStopsTheRecordingOnceAndTheGamePlaysOn)
{
    InputRecorder recorder(player);
    std::string error;
    ASSERT_TRUE(recorder.create(file, error)) << error;
    testing::internal::CaptureStderr();
    test::fillTheDiskAfter(600);
    player.setTime(1.0);
    recorder.begin("game 9.9.9", 1.0, kCentreX, kCentreY);
    player.press(KEY_W);
    int framesThatSawW = 0;
    for (int frame = 0; frame < 200; ++frame) {
        framesThatSawW += playFrame(recorder).w;
        player.advance(1.0 / 60.0);
        recorder.pollEvents();
    }
    recorder.finish();
    test::emptyTheDisk();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(framesThatSawW, 200);
    EXPECT_EQ(said, "zenthra: the recording " + file + " stops here (the disk is full); the game plays on unrecorded\n")
        << said;
    InputReplay replay;
    ASSERT_TRUE(replay.load(file, error)) << error;
    EXPECT_GT(replay.frameCount(), 5u);
    EXPECT_LT(replay.frameCount(), 200u);
}

}  // namespace
}  // namespace zenthra::platform
