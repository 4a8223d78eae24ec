// The real output path: OpenAL Soft's wave-file driver stands in for a sound
// card, so the default device mixes on its own thread, as for a player, and
// what it played can be read back.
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

#include <gtest/gtest.h>

#include "audio/sound_system.h"
#include "recorded_mix.h"
#include "signal_measures.h"
#include "support/temp_dir.h"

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

}  // namespace
}  // namespace zenthra::test
