// The game's window going away, or losing the focus, in the middle of play:
// the close button, another client destroying the window, the game's X
// connection killed, focus moving to another window and back.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/input.h"
#include "platform/key_codes.h"
#include "platform/window.h"
#include "tests/support/game_process.h"
#include "tests/support/game_session.h"
#include "tests/support/temp_dir.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

namespace zenthra {

using app::gameOver;
using app::gameWon;

namespace {

enum class Screen { Start, Level, Help };
enum class Loss { CloseRequest, DestroyedByAnotherClient, ConnectionKilled };

const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::Start: return "StartScreen";
    case Screen::Level: return "Level";
    case Screen::Help: return "HelpScreen";
    }
    return "";
}

const char* lossName(Loss loss)
{
    switch (loss) {
    case Loss::CloseRequest: return "CloseRequest";
    case Loss::DestroyedByAnotherClient: return "DestroyedByAnotherClient";
    case Loss::ConnectionKilled: return "ConnectionKilled";
    }
    return "";
}

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The real binary in a small window, brought to one of its screens.
class BinaryWindowTest {
protected:
    void startOn(Screen screen)
    {
        test::linkRuntimeData(dir.path());
        dir.write("ScreenRes.ini", "0\n320\n240\n");
        game.start();
        ASSERT_FALSE(game.waitForWindow(60.0).empty()) << game.output();
        if (screen != Screen::Start) {
            game.key("Return");
            test::sleepSeconds(0.5);
        }
        if (screen == Screen::Help)
            game.key("F1");
    }

    void expectNoFault()
    {
        EXPECT_FALSE(hasLine(game.outputLines(), "GL ERROR DETECTED!!!")) << game.output();
        EXPECT_EQ(game.faultReport(), "");
    }

    test::TempDir dir;
    test::GameProcess game{dir.path()};
};

class WindowLossTest : public BinaryWindowTest, public ::testing::TestWithParam<std::tuple<Screen, Loss>> {};

// A window closed or destroyed ends the game as Escape does, with status 0;
// a connection the X server dropped is no player's quit: one line says so,
// and the status is Xlib's own for it.
TEST_P(WindowLossTest, EndsTheGameAsAClosedWindowDoesOrSaysTheDisplayWentAway)
{
    const auto [screen, loss] = GetParam();
    startOn(screen);
    ASSERT_FALSE(HasFatalFailure());
    switch (loss) {
    case Loss::CloseRequest: game.requestClose(); break;
    case Loss::DestroyedByAnotherClient: game.destroyWindow(); break;
    case Loss::ConnectionKilled: game.killConnection(); break;
    }
    const bool displayLost = loss == Loss::ConnectionKilled;
    EXPECT_EQ(game.waitForExit(60.0), displayLost ? 1 : 0) << game.output();
    const std::vector<std::string> lines = game.outputLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "zenthra: the display connection was lost"), displayLost ? 1 : 0)
        << game.output();
    expectNoFault();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLossTest,
                         ::testing::Combine(::testing::Values(Screen::Start, Screen::Level, Screen::Help),
                                            ::testing::Values(Loss::CloseRequest, Loss::DestroyedByAnotherClient,
                                                              Loss::ConnectionKilled)),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, Loss>>& param) {
                             return std::string(screenName(std::get<0>(param.param))) +
                                    lossName(std::get<1>(param.param));
                         });

class WindowFocusTest : public BinaryWindowTest, public ::testing::TestWithParam<Screen> {};

// While another window has the focus the game holds neither the pointer nor
// the keys; once the focus is back it captures the cursor again and reads
// its keys as before.
TEST_P(WindowFocusTest, LostAndRegainedTheGamePlaysOn)
{
    startOn(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const bool capturedAtFirst = game.pointerGrabbed();
    game.focusAnotherWindow();
    const bool releasedWithoutFocus = game.waitForPointerGrabbed(false);
    game.moveMouse(40, 10);
    game.key("F3");
    test::sleepSeconds(0.5);
    const bool toggledWithoutFocus = hasLine(game.outputLines(), "WIREFRAME MODE - ON");
    ASSERT_TRUE(game.running()) << game.output();

    game.focusGameWindow();
    const bool capturedAgain = game.waitForPointerGrabbed(true);
    game.moveMouse(-40, -10);
    // Held for longer than a slow frame, so that a frame sees it.
    game.key("F3", 1.0);
    EXPECT_TRUE(capturedAtFirst);
    EXPECT_TRUE(releasedWithoutFocus);
    EXPECT_FALSE(toggledWithoutFocus) << game.output();
    EXPECT_TRUE(capturedAgain);
    EXPECT_TRUE(game.waitForOutput("WIREFRAME MODE - ON")) << game.output();
    EXPECT_EQ(game.holdKeyUntilExit("Escape", 60.0), 0) << game.output();
    expectNoFault();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFocusTest, ::testing::Values(Screen::Start, Screen::Level, Screen::Help),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             return std::string(screenName(param.param));
                         });

enum class FinalScreen { GameOver, Won };

// The last two screens, in the game's own frame loop in this process: the
// flags that choose them are set directly, since reaching them by play is
// the whole-game tests' work.
class FinalScreenLossTest : public test::GameSession,
                            public ::testing::WithParamInterface<std::tuple<FinalScreen, Loss>> {
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        if (HasFatalFailure())
            return;
        tap(platform::KEY_ENTER);
        (std::get<0>(GetParam()) == FinalScreen::GameOver ? gameOver : gameWon) = true;
        frames(2);
    }

    void TearDown() override
    {
        gameOver = gameWon = false;
        GameSession::TearDown();
    }

    // What another client does to this process's window.
    void fromAnotherClient(Loss loss)
    {
        Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        const Window window = glfwGetX11Window(platform::window);
        if (loss == Loss::DestroyedByAnotherClient)
            XDestroyWindow(other, window);
        else
            XKillClient(other, window);
        XSync(other, False);
        XCloseDisplay(other);
    }
};

TEST_P(FinalScreenLossTest, EndsTheFrameLoopWithinAFewFrames)
{
    const Loss loss = std::get<1>(GetParam());
    if (loss == Loss::CloseRequest)
        glfwSetWindowShouldClose(platform::window, GLFW_TRUE);
    else
        fromAnotherClient(loss);
    ASSERT_FALSE(HasFatalFailure());
    int frame = 0;
    for (; frame < 30 && frameLoopWantsToContinue; ++frame)
        frames();
    EXPECT_FALSE(frameLoopWantsToContinue);
    EXPECT_LT(frame, 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, FinalScreenLossTest,
                         ::testing::Combine(::testing::Values(FinalScreen::GameOver, FinalScreen::Won),
                                            ::testing::Values(Loss::CloseRequest, Loss::DestroyedByAnotherClient,
                                                              Loss::ConnectionKilled)),
                         [](const ::testing::TestParamInfo<std::tuple<FinalScreen, Loss>>& param) {
                             return std::string(std::get<0>(param.param) == FinalScreen::GameOver ? "GameOver"
                                                                                                  : "Won") +
                                    lossName(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace zenthra
