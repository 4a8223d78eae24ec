// The player's controls file on the mouse look of the real level: what the
// sensitivity and the inverted look do to the angles and to the frame seen.
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/input.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/shared_globals.h"
#include "tests/support/level_view.h"
#include "tests/support/temp_dir.h"

namespace zenthra {

using app::handleInput;
using app::readControls;

namespace {

class LookControlsTest : public test::LevelView {
protected:
    void SetUp() override
    {
        LevelView::SetUp();
        if (HasFatalFailure())
            return;
        tap(platform::KEY_ENTER);
        runFor(1.5);  // on the floor, at rest
    }
    void TearDown() override
    {
        readControls(dir.file("none.ini"));
        LevelView::TearDown();
    }

    void useControls(const std::string& contents) { readControls(dir.write("Controls.ini", contents)); }

    // From the same start every time: the mouse moved by (dx, dy) for one
    // input poll, the view rebuilt and drawn without the world moving on.
    struct Turned {
        float yaw;
        float pitch;
        std::vector<unsigned char> frame;
    };
    Turned turn(int dx, int dy, const std::string& picture)
    {
        camera->horizontalAngle = kStartYaw;
        camera->verticalAngle = 0.0f;
        script.moveMouse(dx, dy);
        handleInput();
        camera->update(0.0);
        drawOnly();
        save(picture);
        return {camera->horizontalAngle - kStartYaw, camera->verticalAngle, pixels};
    }

    static constexpr float kStartYaw = 3.14f;
    test::TempDir dir;
};

TEST_F(LookControlsTest, DoubleSensitivityTurnsTwiceAsFarForTheSameMouseMovement)
{
    useControls("mouse_sensitivity = 1\n");
    const Turned once = turn(-40, -24, "look-sensitivity-1-move-40");
    const Turned shorter = turn(-20, -12, "look-sensitivity-1-move-20");
    useControls("mouse_sensitivity = 2\n");
    const Turned twice = turn(-20, -12, "look-sensitivity-2-move-20");

    // The yaw is read back from an angle near pi, to a few millionths.
    EXPECT_NEAR(once.yaw, 40 * 0.005f, 1e-5) << "the game's own turn without a controls file";
    EXPECT_NEAR(twice.yaw, 2.0f * shorter.yaw, 1e-5);
    EXPECT_FLOAT_EQ(twice.pitch, 2.0f * shorter.pitch);
    EXPECT_TRUE(twice.frame == once.frame) << "twice the sensitivity shows what twice the movement shows";
    EXPECT_FALSE(twice.frame == shorter.frame);
}

TEST_F(LookControlsTest, InvertedLookTurnsThePitchTheOtherWayAndTheYawNot)
{
    const Turned up = turn(-10, -30, "look-mouse-forward");
    const Turned down = turn(-10, 30, "look-mouse-back");
    useControls("invert_look = 1\n");
    const Turned invertedUp = turn(-10, -30, "look-mouse-forward-inverted");

    EXPECT_GT(up.pitch, 0.0f) << "forward looks up without the file";
    EXPECT_FLOAT_EQ(invertedUp.pitch, -up.pitch);
    EXPECT_NEAR(invertedUp.yaw, up.yaw, 1e-5);
    EXPECT_TRUE(invertedUp.frame == down.frame) << "inverted, forward shows what back shows";
    EXPECT_FALSE(invertedUp.frame == up.frame);
}

// A bad value leaves the game's own look, as if the line were not there.
TEST_F(LookControlsTest, BadSensitivityTurnsAsWithoutTheFile)
{
    const Turned plain = turn(-40, 0, "look-without-file");
    testing::internal::CaptureStderr();
    useControls("mouse_sensitivity = twice\n");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    const Turned bad = turn(-40, 0, "look-bad-sensitivity");
    EXPECT_NEAR(bad.yaw, plain.yaw, 1e-5);
    EXPECT_TRUE(bad.frame == plain.frame);
}

}  // namespace
}  // namespace zenthra
