// The real output path: OpenAL Soft's wave-file driver stands in for a sound
// card, so the default device mixes on its own thread, as for a player, and
// what it played can be read back. A disk that fills under it is an output
// lost during play: the driver's write fails, and OpenAL Soft 1.19 marks the
// device disconnected (ALC_EXT_disconnect), mixes no more, and lets every
// call go on succeeding.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/sound_system.h"
#include "tests/support/full_disk.h"
#include "tests/support/recorded_mix.h"
#include "tests/support/signal_measures.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {
namespace {

using audio::SoundId;

constexpr int kRate = 44100;

// What the child process reports through its exit status.
enum Outcome { Heard = 0, NotOpened = 2, Silent = 3, WrongSide = 4 };

int playAShotToTheLeftAndListen(const std::filesystem::path& folder)
{
    const std::string recording = (folder / "mix.wav").string();
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << recording << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);

    audio::SoundSystem sounds;
    if (!sounds.open())
        return NotOpened;
    sounds.loadSounds(ZENTHRA_RUNTIME_DIR);
    sounds.setListener(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    sounds.update();
    sounds.play(SoundId::EnemyKilled, glm::vec3(-4.0f, 0.0f, 0.0f));
    // The driver writes in real time; wait until a second has been written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code error;
    while (std::filesystem::file_size(recording, error) < static_cast<uintmax_t>(kRate) * 8 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sounds.shutdown();

    const Stereo mix = channels(recordedMix(recording));
    if (rms(mono(mix)) < 0.003f)
        return Silent;
    return rms(mix.left) > 2.0f * rms(mix.right) ? Heard : WrongSide;
}

// A fresh process, because OpenAL Soft reads its configuration once.
TEST(OutputDeviceTest, TheDefaultOutputMixesOnItsOwnThreadWhatTheGamePlays)
{
    EXPECT_EXIT(
        {
            const int outcome = [] {
                TempDir folder;
                return playAShotToTheLeftAndListen(folder.path());
            }();
            std::exit(outcome);
        },
        ::testing::ExitedWithCode(Heard), ::testing::Eq(std::string()));
}

// How the disk under the recording is full: filling up as the game plays,
// or full from the start.
struct FullDisk {
    const char* name;
    const char* file;     // where the driver writes; empty: a file of the test's
    size_t bytesThatFit;  // 0: no limit of the test's own
};

void PrintTo(const FullDisk& disk, std::ostream* out) { *out << disk.name; }

enum LossOutcome {
    Noticed = 0,
    LossNotOpened = 2,
    NeverNoticed = 3,
    OtherReason = 4,
    StillPlays = 5,
    NotHeardFirst = 6
};

int humUntilTheOutputIsLost(const std::filesystem::path& folder, const FullDisk& disk)
{
    const std::string recording = *disk.file ? disk.file : (folder / "mix.wav").string();
    setenv("ALSOFT_CONF", waveConfig(folder, recording).c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    if (disk.bytesThatFit > 0)
        fillTheDiskAfter(disk.bytesThatFit);

    audio::SoundSystem sounds;
    if (!sounds.open())
        return LossNotOpened;
    sounds.loadSounds(ZENTHRA_RUNTIME_DIR);
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(-2.0f, 0.0f, 0.0f));
    // Frame after frame, as the game calls it, until the loss is noticed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sounds.active() && std::chrono::steady_clock::now() < deadline) {
        sounds.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (sounds.active())
        return NeverNoticed;
    if (sounds.silenceLine() != std::string(audio::kOutputLostLine))
        return OtherReason;
    // From then on the game plays as without a device, and says nothing more.
    for (int frame = 0; frame < 10; ++frame) {
        if (sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f)) != audio::kNoLoop)
            return StillPlays;
        sounds.play(SoundId::ShotWhite, glm::vec3(0.0f));
        sounds.update();
    }
    emptyTheDisk();
    if (disk.bytesThatFit > 0 && rms(mono(channels(recordedMix(recording)))) < 0.001f)
        return NotHeardFirst;
    return Noticed;
}

class OutputLostTest : public ::testing::TestWithParam<FullDisk> {};

TEST_P(OutputLostTest, AFullDiskUnderTheRecordingIsSaidOnceAndTheGamePlaysOnSilently)
{
    const FullDisk disk = GetParam();
    EXPECT_EXIT(
        {
            const int outcome = [&] {
                TempDir folder;
                return humUntilTheOutputIsLost(folder.path(), disk);
            }();
            std::exit(outcome);
        },
        ::testing::ExitedWithCode(Noticed), ::testing::Truly([](const std::string& errors) {
            return saysOnceBesideOpenAlsLog(errors, audio::kOutputLostLine);
        }));
}

INSTANTIATE_TEST_SUITE_P(Disks, OutputLostTest,
                         ::testing::Values(FullDisk{"FillingUpAfterASecond", "", 44 + kRate * 8},
                                           FullDisk{"AlwaysFull", "/dev/full", 0}),
                         [](const ::testing::TestParamInfo<FullDisk>& disk) { return std::string(disk.param.name); });

}  // namespace
}  // namespace zenthra::test
