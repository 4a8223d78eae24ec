#include "tests/support/game_session.h"

#include <filesystem>

#include "app/game_loop.h"
#include "app/input.h"
#include "platform/screen_size.h"
#include "scene/enemy.h"

namespace zenthra::test {

using app::cleanUp;
using app::gameOver;
using app::gameWon;
using app::helpScreenActive;
using app::runFrame;
using app::startLevel;
using app::startScreenActive;
using platform::screenHeight;
using platform::screenWidth;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

void GameSession::SetUp()
{
    GlTest::SetUp();
    if (HasFatalFailure())
        return;
    std::filesystem::current_path(ZENTHRA_RUNTIME_DIR);
    previousDevice = platform::inputDevice;
    platform::inputDevice = &script;
    // Past the first two seconds of the clock, which count as a penalty hold.
    script.setTime(10.0);
    script.setFrameStep(kFrame);
    script.setMousePosition(screenWidth / 2, screenHeight / 2);
    buildFresh();
}

// The screens and the counter as the program starts, whatever an earlier
// level of the same process left.
void GameSession::buildFresh()
{
    startScreenActive = true;
    helpScreenActive = gameOver = gameWon = false;
    scene::enemyCount = 0;
    lastTime = startLevel();
    // The automatic scale follows the real time of the frames, which a busy
    // machine stretches; the pictures of a test are the full-size ones.
    app::renderScaleControl = app::RenderScaleController::fixedAt(1.0f);
}

void GameSession::rebuildLevel(const std::function<void()>& beforeBuild)
{
    cleanUp();
    beforeBuild();
    buildFresh();
}

void GameSession::TearDown()
{
    cleanUp();
    if (previousDevice)
        platform::inputDevice = previousDevice;
    GlTest::TearDown();
}

void GameSession::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frameLoopWantsToContinue = runFrame(lastTime);
        afterFrame();
    }
}

void GameSession::tap(int key)
{
    script.press(key);
    frames();
    script.release(key);
    frames();
}

void GameSession::click()
{
    script.pressButton(platform::MOUSE_BUTTON_LEFT);
    frames();
    script.releaseButton(platform::MOUSE_BUTTON_LEFT);
    frames();
}

void GameSession::runFor(double seconds)
{
    const double end = script.time() + seconds;
    while (script.time() < end)
        frames();
}

}  // namespace zenthra::test
