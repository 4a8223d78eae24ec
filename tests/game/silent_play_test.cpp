// The real level played without sound: no output at start, or the output
// lost to a full disk during play or behind the help screen. The screen says
// why, once, where the player can read it, and M then says there is no sound
// instead of claiming it is on. OpenAL Soft picks its driver once per
// process, so each case plays in a death test's child of its own.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <gmock/gmock.h>

#include "app/game_loop.h"
#include "app/input.h"
#include "audio/sound_system.h"
#include "platform/key_codes.h"
#include "scene/player_messages.h"
#include "tests/support/full_disk.h"
#include "tests/support/level_play.h"

namespace zenthra {

using app::openSound;

namespace {

using audio::sound;
using scene::playerMessages;

constexpr const char* kMuteWithoutSound = "SOUND - OFF: no sound device";

enum class OpenedOn { StartScreen, HelpScreen, Play };

struct SilenceCase {
    const char* name;
    const char* drivers;  // OpenAL Soft's drivers to try
    OpenedOn openedOn;    // what is up when the game opens its sound
    const char* line;     // why it is silent
};

void PrintTo(const SilenceCase& c, std::ostream* out) { *out << c.name; }

class SilentPlayTest : public test::LevelPlay, public ::testing::WithParamInterface<SilenceCase> {
protected:
    int shown(const std::string& line) const
    {
        return static_cast<int>(std::count_if(playerMessages.begin(), playerMessages.end(),
                                              [&](const scene::PlayerMessage& m) { return m.text == line; }));
    }

    void expect(bool holds, const std::string& what)
    {
        if (!holds)
            problems += what + "\n";
    }

    // In the child: plays until the game is silent and past it, presses M,
    // and reports every problem as a line on standard error.
    [[noreturn]] void playSilentlyAndPressM(const SilenceCase& c)
    {
        test::TempDir folder;
        setenv("ALSOFT_CONF", test::waveConfig(folder.path(), (folder.path() / "mix.wav").string()).c_str(), 1);
        setenv("ALSOFT_DRIVERS", c.drivers, 1);
        // A quarter of a second of sound fits on the disk.
        test::fillTheDiskAfter(44 + 44100 * 8 / 4);
        testing::internal::CaptureStdout();
        switch (c.openedOn) {
        case OpenedOn::StartScreen: rebuildLevel([] { openSound(); }); break;
        case OpenedOn::HelpScreen:
            tap(platform::KEY_F1);
            openSound();
            break;
        case OpenedOn::Play: openSound(); break;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!sound.silenceLine() && std::chrono::steady_clock::now() < deadline)
            frames();
        expect(sound.silenceLine() == std::string(c.line), "silent for its reason");
        frames(5);
        if (c.openedOn != OpenedOn::Play) {
            expect(shown(c.line) == 0, "not shown while the screen is up");
            tap(platform::KEY_ENTER);
        }
        frames(5);
        expect(shown(c.line) == 1, "shown in play");
        runFor(1.0);
        expect(shown(c.line) == 1, "shown once");
        tap(platform::KEY_M);
        expect(!playerMessages.empty() && playerMessages.back().text == kMuteWithoutSound, "M says there is none");
        const std::string printed = testing::internal::GetCapturedStdout();
        expect(printed == std::string(kMuteWithoutSound) + "\n", "the console has M's line alone: " + printed);
        test::emptyTheDisk();
        drawOnly();
        save(std::string("silent-play-") + c.name);
        std::cerr << problems << std::flush;
        // The child leaves its level standing; the parent's fixture tears its own down.
        std::_Exit(problems.empty() ? 0 : 1);
    }

    std::string problems;
};

TEST_P(SilentPlayTest, TheScreenSaysWhyOnceInPlayAndMSaysThereIsNoSound)
{
    const SilenceCase& c = GetParam();
    EXPECT_EXIT(
        playSilentlyAndPressM(c), ::testing::ExitedWithCode(0),
        ::testing::Truly([&](const std::string& errors) { return test::saysOnceBesideOpenAlsLog(errors, c.line); }));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SilentPlayTest,
    ::testing::Values(SilenceCase{"NoDevice", "nonexistent", OpenedOn::StartScreen, audio::kNoDeviceLine},
                      SilenceCase{"LostInPlay", "wave", OpenedOn::Play, audio::kOutputLostLine},
                      SilenceCase{"LostBehindTheHelpScreen", "wave", OpenedOn::HelpScreen, audio::kOutputLostLine}),
    [](const ::testing::TestParamInfo<SilenceCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zenthra
