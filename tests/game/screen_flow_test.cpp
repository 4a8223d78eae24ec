#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "app/input.h"
#include "platform/key_codes.h"
#include "tests/support/game_session.h"

namespace zenthra {

using app::gameOver;
using app::gameWon;
using app::helpScreenActive;
using app::startScreenActive;

namespace {

using namespace platform;

class ScreenFlowTest : public test::GameSession {
protected:
    // The process ends from inside the frame: the child reports on standard error.
    void pressEnterOnFinalScreen(bool& flag)
    {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        flag = true;
        script.press(KEY_ENTER);
        frames(1);
    }
};

TEST_F(ScreenFlowTest, EnterLeavesTheStartScreenAndF1TogglesHelp)
{
    frames(3);
    EXPECT_TRUE(startScreenActive);
    tap(KEY_ENTER);
    EXPECT_FALSE(startScreenActive);
    EXPECT_FALSE(helpScreenActive);
    tap(KEY_F1);
    EXPECT_TRUE(helpScreenActive);
    tap(KEY_ENTER);
    EXPECT_FALSE(helpScreenActive);
}

TEST_F(ScreenFlowTest, HelpAskedForOnTheStartScreenIsClearedByTheSameEnter)
{
    tap(KEY_F1);
    EXPECT_TRUE(startScreenActive);
    EXPECT_TRUE(helpScreenActive);
    tap(KEY_ENTER);
    EXPECT_FALSE(startScreenActive);
    EXPECT_FALSE(helpScreenActive);
}

TEST_F(ScreenFlowTest, F1DoesNothingOnceTheGameIsOverButShowsHelpOnTheWonScreen)
{
    tap(KEY_ENTER);
    gameOver = true;
    tap(KEY_F1);
    EXPECT_FALSE(helpScreenActive);
    gameOver = false;
    gameWon = true;
    tap(KEY_F1);
    EXPECT_TRUE(helpScreenActive);
}

struct FinalScreen {
    const char* name;
    bool* flag;
    const char* word;  // what a launcher that asks is told
};

void PrintTo(const FinalScreen& screen, std::ostream* out) { *out << screen.name; }

class FinalScreenTest : public ScreenFlowTest, public ::testing::WithParamInterface<FinalScreen> {};

// The status alone is a fatal error's too: only the note tells a launcher
// that the player ended the game.
TEST_P(FinalScreenTest, EnterEndsWithMinusOneAfterTheTeardownAndNotesWhichEnd)
{
    tap(KEY_ENTER);
    test::TempDir folder;
    const std::string note = folder.file("end");
    // Not overwritten: the death test's child runs the test again, and
    // writes to its parent's file, which it inherits.
    setenv("ZENTHRA_END_FILE", note.c_str(), 0);
    EXPECT_EXIT(pressEnterOnFinalScreen(*GetParam().flag), ::testing::ExitedWithCode(255), "");
    unsetenv("ZENTHRA_END_FILE");
    std::ifstream in(note);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, std::string(GetParam().word) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Screens, FinalScreenTest,
                         ::testing::Values(FinalScreen{"GameOver", &gameOver, "game-over"},
                                           FinalScreen{"Won", &gameWon, "won"}),
                         [](const ::testing::TestParamInfo<FinalScreen>& screen) {
                             return std::string(screen.param.name);
                         });

TEST_F(ScreenFlowTest, EscapeEndsTheFrameLoopAfterTheFrameIsShown)
{
    frames(1);
    EXPECT_TRUE(frameLoopWantsToContinue);
    script.press(KEY_ESC);
    frames(1);
    EXPECT_FALSE(frameLoopWantsToContinue);
}

}  // namespace
}  // namespace zenthra
