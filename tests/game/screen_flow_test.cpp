#include <unistd.h>

#include "app/input.h"
#include "platform/key_codes.h"
#include "support/game_session.h"

namespace zenthra {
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

TEST_F(ScreenFlowTest, EnterOnTheGameOverScreenEndsWithMinusOneAfterTheTeardown)
{
    tap(KEY_ENTER);
    EXPECT_EXIT(pressEnterOnFinalScreen(gameOver), ::testing::ExitedWithCode(255), "");
}

TEST_F(ScreenFlowTest, EnterOnTheWonScreenEndsWithMinusOneAfterTheTeardown)
{
    tap(KEY_ENTER);
    EXPECT_EXIT(pressEnterOnFinalScreen(gameWon), ::testing::ExitedWithCode(255), "");
}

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
