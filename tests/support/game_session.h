#pragma once

#include <functional>
#include <string>

#include "platform/scripted_input.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

// The real level (real shaders, textures, models and physics) built in the
// test's hidden window and run frame by frame through the real frame loop,
// with a scripted keyboard, mouse and clock. Each frame moves the clock by 1/60 s.
class GameSession : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the level as the game's teardown does and builds it afresh, with
    // the screens and the enemy counter as the program starts them;
    // `beforeBuild` runs right before the level is built, where the game
    // opens its sound.
    void rebuildLevel(const std::function<void()>& beforeBuild);

    // Runs `count` frames through the game's own frame function.
    void frames(int count = 1);
    // Holds the key for one frame, then releases it for one frame.
    void tap(int key);
    // Presses and releases the left mouse button over two frames.
    void click();
    // Runs frames until `seconds` of game clock have passed.
    void runFor(double seconds);
    // After every frame the session runs, for a fixture that watches the
    // game as it plays.
    virtual void afterFrame() {}

    platform::ScriptedInput script;
    double lastTime = 0.0;
    bool frameLoopWantsToContinue = true;

private:
    void buildFresh();

    platform::InputDevice* previousDevice = nullptr;
};

}  // namespace zenthra::test
