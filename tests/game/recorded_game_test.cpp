// The game installed as a player installs it, started from its launcher and
// played through the X server with OpenAL Soft's wave-file driver as its
// sound card: what it recorded holds the sounds of what the player did, in
// that order, each where it was played.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "audio/sound_id.h"
#include "tests/support/game_process.h"
#include "tests/support/recorded_mix.h"
#include "tests/support/signal_measures.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {
namespace {

using audio::SoundId;

constexpr int kRate = 44100;
constexpr double kHeard = 0.5;
// Two starts of one sound closer than this are one start.
constexpr double kApartSeconds = 0.15;

struct Heard {
    SoundId id;
    double seconds;
    double match;
    float leftToRight;
};

std::vector<float> samplesOf(SoundId id)
{
    audio::SoundFile file;
    std::string problem;
    EXPECT_TRUE(file.load(std::string(ZENTHRA_RUNTIME_DIR) + "/" + audio::soundFile(id), problem)) << problem;
    return fromPcm(file.samples());
}

double meanSquare(const std::vector<float>& channel, size_t from, size_t to)
{
    to = std::min(to, channel.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(channel[i]) * channel[i];
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

// The sound's own balance: the power of its stretch less that of the stretch
// just before it, where a hum that goes on under it already sounds, or
// just after it where the sound brought the hums back.
float ownBalance(const Stereo& recording, size_t at, size_t length)
{
    const size_t before = at >= length ? at - length : 0;
    const size_t after = std::min(at + 2 * length, recording.left.size());
    const auto power = [&](size_t from, size_t to) {
        return meanSquare(recording.left, from, to) + meanSquare(recording.right, from, to);
    };
    // A sound that leaves a screen brings the hums back with it: there the
    // hum under it is what follows, the silence before is not.
    const bool humsCameBack = power(before, at) < 0.1 * power(at + length, after);
    const size_t from = humsCameBack ? at + length : before;
    const size_t to = humsCameBack ? after : at;
    const auto own = [&](const std::vector<float>& channel) {
        return std::max(0.0, meanSquare(channel, at, at + length) - meanSquare(channel, from, to));
    };
    const double right = own(recording.right);
    return right > 0.0 ? static_cast<float>(std::sqrt(own(recording.left) / right)) : 0.0f;
}

// Every start of the sound in the recording, at the sample where it matches best.
std::vector<Heard> startsOf(SoundId id, const Stereo& recording)
{
    const std::vector<float> sound = samplesOf(id);
    const size_t length = std::min(sound.size(), static_cast<size_t>(0.3 * kRate));
    const std::vector<float> mix = mono(recording);
    const std::vector<double> scores = similarities(mix, sound, length);
    const size_t apart = static_cast<size_t>(kApartSeconds * kRate);
    std::vector<Heard> found;
    for (size_t at = 0; at < scores.size(); ++at) {
        if (scores[at] < kHeard)
            continue;
        const size_t from = at > apart ? at - apart : 0;
        const size_t to = std::min(scores.size(), at + apart);
        if (*std::max_element(scores.begin() + static_cast<long>(from), scores.begin() + static_cast<long>(to)) >
            scores[at])
            continue;
        found.push_back({id, static_cast<double>(at) / kRate, scores[at], ownBalance(recording, at, length)});
    }
    return found;
}

TEST(RecordedGameTest, TheWaveDriverRecordsEachSoundOfThePlayersInputInItsOrder)
{
    TempDir prefix, home, dir;
    ASSERT_TRUE(installGame(prefix.path())) << runCommand("cat " + shellQuoted(prefix.file("install.log")));
    const std::string recording = dir.file("recording.wav");
    const std::string config = dir.write("alsoft.conf",
                                         "[general]\ndrivers = wave\n[wave]\nfile = " + recording + "\n");
    // A home of the test's own: no settings or controls of the machine's user leak in.
    GameProcess game(dir.path(),
                     {{"ALSOFT_CONF", config},
                      {"ALSOFT_DRIVERS", "wave"},
                      {"HOME", home.path().string()},
                      {"XDG_CONFIG_HOME", home.file("config")},
                      {"ZENTHRA_SETTINGS", ""},
                      {"ZENTHRA_CONTROLS", ""}},
                     {(prefix.path() / "bin" / "zenthra").string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    sleepSeconds(1.0);
    game.key("Return");
    sleepSeconds(2.5);  // the world holds for the clock's first two seconds
    // Held for a second each: under load a frame can take far longer than
    // the title's rate says, and a shorter press would fall between frames.
    game.click(1.0);
    sleepSeconds(0.5);
    game.key("4", 1.0);
    game.click(1.0);
    sleepSeconds(0.5);
    game.key("F1", 1.0);
    game.key("Return", 1.0);
    sleepSeconds(0.5);
    ASSERT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();

    const Stereo mix = channels(recordedMix(recording));
    ASSERT_GT(mix.left.size(), static_cast<size_t>(5 * kRate)) << "seconds of sound, as long as the game ran";
    std::vector<Heard> heard;
    for (SoundId id : {SoundId::ScreenEnter, SoundId::ShotWhite, SoundId::ShotBlue}) {
        const std::vector<Heard> starts = startsOf(id, mix);
        heard.insert(heard.end(), starts.begin(), starts.end());
    }
    std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.seconds < b.seconds; });

    std::ostringstream report;
    report << std::fixed << std::setprecision(3) << "recorded " << static_cast<double>(mix.left.size()) / kRate
           << " s, RMS left " << rms(mix.left) << ", right " << rms(mix.right) << "\n";
    for (const Heard& h : heard)
        report << std::setw(8) << h.seconds << " s  " << audio::soundFile(h.id) << "  match " << h.match
               << "  left/right " << h.leftToRight << "\n";
    std::filesystem::create_directories(ZENTHRA_ARTIFACT_DIR);
    std::ofstream(std::string(ZENTHRA_ARTIFACT_DIR) + "/recorded-game.txt") << report.str();
    std::cout << report.str();

    std::vector<SoundId> order;
    for (const Heard& h : heard)
        order.push_back(h.id);
    EXPECT_EQ(order,
              (std::vector<SoundId>{SoundId::ScreenEnter, SoundId::ShotWhite, SoundId::ShotBlue, SoundId::ScreenEnter}))
        << report.str();
    for (const Heard& h : heard)
        EXPECT_NEAR(h.leftToRight, 1.0f, 0.1f) << "the screens' sound and a shot ahead are in the middle\n"
                                               << report.str();
}

}  // namespace
}  // namespace zenthra::test
