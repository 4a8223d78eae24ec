/*
 * Scripts keys and mouse input into a running game and checks what they do to the camera, the
 * player's physics body, the gun and the shots. A test sets input on the script, lets frames() or
 * runFor() carry it through the game, then reads the result from shared globals. Keys and buttons
 * stay down until released, so a test that needs a new press must release the old one first.
 */
#include <sstream>

#include <btBulletDynamicsCommon.h>

#include "app/input.h"
#include "physics/bullet_convert.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/game_session.h"

namespace zenthra {

using app::gunColor;
using app::jumping;
using physics::toGlm;
using scene::kBlue;
using scene::kWhite;

namespace {

using namespace platform;

class InputTest : public test::GameSession {
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // Enter would be sent to a session that never came up.
        if (!HasFatalFailure())
            tap(KEY_ENTER);
    }
    glm::vec3 velocity() { return toGlm(camera->getRigidBody()->getLinearVelocity()); }
};

TEST_F(InputTest, MouseTurnsTheViewAndAPitchPastOneIsDropped)
{
    const float yaw = camera->horizontalAngle;
    const float pitch = camera->verticalAngle;
    // Each unit of movement turns the view 0.005 radians, with left and up positive: -100 and -40
    // add 0.5 and 0.2.
    script.moveMouse(-100, -40);
    frames();
    EXPECT_FLOAT_EQ(camera->horizontalAngle, yaw + 100 * 0.005f);
    EXPECT_FLOAT_EQ(camera->verticalAngle, pitch + 40 * 0.005f);
    const float reached = camera->verticalAngle;
    // A clamp would leave the pitch at its limit instead of at the value just reached.
    script.moveMouse(0, -200);  // one radian more: dropped, not clamped
    frames();
    EXPECT_FLOAT_EQ(camera->verticalAngle, reached);
}

TEST_F(InputTest, WalkingSetsTheBodysHorizontalVelocityEveryFrame)
{
    struct Case {
        std::vector<int> keys;
        float forward;
        float sideways;
    };
    // Left Shift doubles W to 16 but leaves S at 8, and opposite keys cancel. The empty last case
    // shows that the body stops once the keys are up.
    const Case cases[] = {
        {{KEY_W}, 1, 0}, {{KEY_W, KEY_LSHIFT}, 2, 0}, {{KEY_W, KEY_RSHIFT}, 1, 0},  {{KEY_S}, -1, 0}, {{KEY_A}, 0, -1},
        {{KEY_D}, 0, 1}, {{KEY_W, KEY_S}, 0, 0},      {{KEY_S, KEY_LSHIFT}, -1, 0}, {{}, 0, 0}};
    for (const Case& c : cases) {
        for (int key : c.keys)
            script.press(key);
        frames();
        const glm::vec3 expected = 8.0f * (c.forward * camera->direction + c.sideways * camera->right);
        // Only x and z are compared, since gravity also acts on y.
        EXPECT_NEAR(velocity().x, expected.x, 1e-4) << c.keys.size();
        EXPECT_NEAR(velocity().z, expected.z, 1e-4) << c.keys.size();
        script.releaseAll();
    }
}

TEST_F(InputTest, JumpGoesUpAtHalfSpeedUntilSpaceIsUpAndASecondHasPassed)
{
    runFor(1.0);  // land on the floor first
    script.press(KEY_SPACE);
    script.press(KEY_W);
    frames();
    EXPECT_TRUE(jumping);
    EXPECT_GT(velocity().y, 4.0f) << "the jump sets the vertical speed to 5";
    EXPECT_NEAR(glm::length(glm::vec2(velocity().x, velocity().z)), 4.0f, 1e-3) << "half of 8";
    script.release(KEY_W);  // standing still, so no wall gets in the way
    // Longer than the second a jump must last, so only the held Space can keep it going.
    runFor(1.5);
    EXPECT_TRUE(jumping) << "Space still held";
    script.release(KEY_SPACE);
    script.press(KEY_W);
    frames();
    EXPECT_FALSE(jumping);
    EXPECT_NEAR(glm::length(glm::vec2(velocity().x, velocity().z)), 8.0f, 1e-3);
}

TEST_F(InputTest, OneShotPerPressAndTheGunTurnsWhiteAfterTheLastBlueShot)
{
    tap(KEY_4);
    ASSERT_EQ(gunColor, kBlue);
    EXPECT_EQ(::gun->getTexture(), gunBlueTexture);
    script.pressButton(MOUSE_BUTTON_LEFT);
    frames();
    ASSERT_EQ(::scene->projectiles.size(), 1u);
    EXPECT_EQ(::scene->projectiles.back()->color, kBlue);
    frames(10);
    EXPECT_EQ(camera->blueAmmo, 4) << "holding the button fires once";
    script.releaseButton(MOUSE_BUTTON_LEFT);
    frames();
    // The first shot left 4 blue, so three clicks leave 1 for the press below.
    for (int shot = 0; shot < 3; ++shot)
        click();
    script.pressButton(MOUSE_BUTTON_LEFT);
    frames();
    EXPECT_EQ(::scene->projectiles.back()->color, kBlue) << "the last blue shot is still blue";
    EXPECT_EQ(camera->blueAmmo, 0);
    EXPECT_EQ(gunColor, kWhite);
    EXPECT_EQ(::gun->getTexture(), gunWhiteTexture);
    script.releaseButton(MOUSE_BUTTON_LEFT);
    frames();
    tap(KEY_4);
    EXPECT_EQ(gunColor, kWhite) << "no blue left";
    tap(KEY_2);
    EXPECT_EQ(gunColor, kWhite) << "no red yet";
    script.pressButton(MOUSE_BUTTON_LEFT);
    frames();
    EXPECT_EQ(::scene->projectiles.back()->color, kWhite) << "white never runs out";
}

TEST_F(InputTest, F3AndF8ToggleOncePerPressAndSaySo)
{
    testing::internal::CaptureStdout();
    script.press(KEY_F3);
    // Held for 20 frames, a toggle on every frame would print more than the one ON line expected.
    frames(20);
    script.release(KEY_F3);
    frames();
    tap(KEY_F3);
    tap(KEY_F8);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "WIREFRAME MODE - ON\nWIREFRAME MODE - OFF\nVIEW FRUSTUM CULLING - OFF\n");
    EXPECT_FALSE(::scene->wireframeMode);
    EXPECT_FALSE(::scene->frustumCulling);
}

}  // namespace
}  // namespace zenthra
