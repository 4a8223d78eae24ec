// Without an audio output the game says so once and plays on in silence.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "audio/sound_id.h"
#include "audio/sound_system.h"

namespace zenthra::test {
namespace {

using audio::kNoLoop;
using audio::SoundId;
using audio::SoundSystem;

constexpr const char* kNoDeviceLine = "No sound device: playing silently\n";

// Every call the game makes in a frame, and at its end.
void playAWhile(SoundSystem& sounds)
{
    sounds.loadSounds(ZENTHRA_RUNTIME_DIR);
    const audio::LoopId hum = sounds.startLoop(SoundId::EnemyHum, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hum, kNoLoop);
    for (int frame = 0; frame < 10; ++frame) {
        sounds.play(audio::shotSound(glm::vec3(1, 0, 0)), glm::vec3(0.0f, 0.0f, -1.5f));
        sounds.playAtListener(SoundId::LifeLost);
        sounds.moveLoop(hum, glm::vec3(static_cast<float>(frame), 0.0f, 0.0f));
        sounds.setListener(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
        sounds.toggleMute();
        sounds.setVolume(0.5f);
        sounds.update();
    }
    sounds.stopLoop(hum);
    EXPECT_FALSE(sounds.active());
    EXPECT_TRUE(sounds.render(64).empty());
    sounds.shutdown();
}

TEST(NoDeviceTest, AnOutputThatIsNotThereGivesOneLineThenEveryCallIsSilent)
{
    SoundSystem sounds;
    testing::internal::CaptureStderr();
    const bool opened = sounds.open("Zenthra test: an output that does not exist");
    playAWhile(sounds);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages, kNoDeviceLine);
}

TEST(NoDeviceTest, ASystemNeverOpenedSaysNothingAndPlaysNothing)
{
    SoundSystem sounds;
    testing::internal::CaptureStderr();
    playAWhile(sounds);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// OpenAL Soft reads its driver list once per process, so the machine without
// sound is a fresh process with no driver it can use.
TEST(NoDeviceTest, WithNoDriverTheDefaultOutputGivesOneLineAndTheProgramEndsNormally)
{
    setenv("ALSOFT_DRIVERS", "nonexistent", 1);
    EXPECT_EXIT(
        {
            SoundSystem sounds;
            const bool opened = sounds.open();
            playAWhile(sounds);
            std::exit(opened ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(std::string(kNoDeviceLine)));
    unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace zenthra::test
