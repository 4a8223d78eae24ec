// The real level and its start screen drawn by the game's own frame into a
// window that is not the settings' size (the player resized it, a monitor
// gave a full-screen window of its own size) or at a render scale below 1:
// the picture fills the window as far as its shape allows, centred, black
// bars beside it, and shows what the settings' own window shows, the HUD and
// the screens included, the aiming dot at its centre.
#include <algorithm>
#include <string>
#include <utility>

#include "app/game_loop.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "render/pixel_rect.h"
#include "scene/camera.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_view.h"
#include "tests/support/rgb_picture.h"

#include <GLFW/glfw3.h>

using zenthra::render::PixelRect;

namespace zenthra {

using app::beginFrame;
using app::drawFrame;
using app::renderScaleControl;
using app::RenderScaleController;
using platform::screenHeight;
using platform::screenWidth;

namespace {

using test::RgbPicture;

struct Fitting {
    const char* name;
    int windowWidth;
    int windowHeight;
    float scale;
};

void PrintTo(const Fitting& fitting, std::ostream* out) { *out << fitting.name; }

// Frames drawn by the game's own frame function and read back, in a window
// whose size the test sets.
class FrameDrawingTest : public test::LevelView {
protected:
    void TearDown() override
    {
        renderScaleControl = RenderScaleController();
        resizeWindow(screenWidth, screenHeight);
        LevelView::TearDown();
    }

    // Sets the window's size as a window manager would, and waits until the
    // game's framebuffer size has heard of it.
    void resizeWindow(int width, int height)
    {
        glfwSetWindowSize(platform::window, width, height);
        int seenWidth = 0, seenHeight = 0;
        for (int tries = 0; tries < 100 && (seenWidth != width || seenHeight != height); ++tries) {
            glfwWaitEventsTimeout(0.05);
            platform::framebufferSize(seenWidth, seenHeight);
        }
        ASSERT_EQ(seenWidth, width);
        ASSERT_EQ(seenHeight, height);
        // The driver takes the window's new size at a swap, as the game does
        // after the frame that saw it.
        glfwSwapBuffers(platform::window);
    }

    // One frame as the game draws it, laid out for the window as it is, read
    // back before the swap; the world does not move.
    RgbPicture draw(const std::string& name)
    {
        beginFrame();
        drawFrame();
        glFinish();
        int width = 0, height = 0;
        platform::framebufferSize(width, height);
        glReadBuffer(GL_BACK);
        test::saveArtifactPng(name, width, height);
        return RgbPicture::readBack(width, height);
    }
};

class FittedPictureTest : public FrameDrawingTest, public ::testing::WithParamInterface<Fitting> {
protected:
    // The same moment in the settings' own window at full scale, then as the
    // row has it; how much the fitted picture differs from the own one.
    double drawBothWays(const std::string& what, RgbPicture& fitted)
    {
        const Fitting& f = GetParam();
        renderScaleControl = RenderScaleController::fixedAt(1.0f);
        resizeWindow(screenWidth, screenHeight);
        const RgbPicture own = draw(std::string("fitted-") + what + "-own-window");
        renderScaleControl = RenderScaleController::fixedAt(f.scale);
        resizeWindow(f.windowWidth, f.windowHeight);
        fitted = draw(std::string("fitted-") + what + "-" + f.name);
        return test::meanDifference(fitted.shrunk(picture(), 160, 120),
                                    own.shrunk({0, 0, own.width, own.height}, 160, 120));
    }

    PixelRect picture() const
    {
        return PixelRect::fitted(GetParam().windowWidth, GetParam().windowHeight, screenWidth, screenHeight);
    }

    void expectAimingDotAtTheCentre(const RgbPicture& fitted)
    {
        const PixelRect p = picture();
        const double cx = p.x + p.width / 2.0, cy = p.y + p.height / 2.0;
        const test::WhiteSpot dot = test::whiteSpotAround(fitted, cx, cy, 15);
        ASSERT_GT(dot.pixels, 10) << "the aiming dot";
        EXPECT_NEAR(dot.x, cx, 1.0);
        EXPECT_NEAR(dot.y, cy, 1.0);
    }
};

TEST_P(FittedPictureTest, TheStartScreenShowsWholeInTheCentredPicture)
{
    RgbPicture fitted;
    EXPECT_LT(drawBothWays("start-screen", fitted), 3.0);
    EXPECT_EQ(fitted.litOutside(picture()), 0) << "the bars are black";
}

TEST_P(FittedPictureTest, TheLevelAndItsHudShowWholeInTheCentredPictureAimingDotAtItsCentre)
{
    tap(platform::KEY_ENTER);
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -9.0f));
    RgbPicture fitted;
    EXPECT_LT(drawBothWays("level", fitted), 4.0);
    EXPECT_EQ(fitted.litOutside(picture()), 0) << "the bars are black";
    expectAimingDotAtTheCentre(fitted);
}

// Lines in place of faces and the text filled, all in the picture; wireframe
// mode draws no dots (the HUD tests see to that).
TEST_P(FittedPictureTest, InWireframeModeTheLinesAndTheTextStayInThePicture)
{
    tap(platform::KEY_ENTER);
    tap(platform::KEY_F3);
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -9.0f));
    RgbPicture fitted;
    EXPECT_LT(drawBothWays("wireframe", fitted), 6.0);
    EXPECT_EQ(fitted.litOutside(picture()), 0) << "the bars are black";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FittedPictureTest,
    ::testing::Values(Fitting{"WindowMadeWider", 1000, 560, 1.0f}, Fitting{"WindowMadeTaller", 600, 800, 1.0f},
                      Fitting{"WindowTwiceAsLarge", 1600, 1200, 1.0f}, Fitting{"HalfScale", 800, 600, 0.5f},
                      Fitting{"WiderAtThreeQuarterScale", 1000, 560, 0.75f}),
    [](const ::testing::TestParamInfo<Fitting>& fitting) { return std::string(fitting.param.name); });

// The first and the last row, from the top, in which two pictures of the
// same size differ; -1 for both when none does.
std::pair<int, int> rowsThatDiffer(const RgbPicture& a, const RgbPicture& b)
{
    int top = a.height, bottom = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y)))
                continue;
            top = std::min(top, a.height - 1 - y);
            bottom = std::max(bottom, a.height - 1 - y);
        }
    }
    return bottom < 0 ? std::make_pair(-1, -1) : std::make_pair(top, bottom);
}

// The text is drawn at the picture's own pixels, whatever size the settings
// asked for: in a picture smaller than that, a message is a 24th of the
// picture's height tall, not of the settings'.
TEST_F(FrameDrawingTest, TextInAPictureSmallerThanTheSettingsIsAsTallAsThePictureMakesIt)
{
    tap(platform::KEY_ENTER);
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -9.0f));
    renderScaleControl = RenderScaleController::fixedAt(1.0f);
    const int width = screenWidth * 4 / 5, height = screenHeight * 4 / 5;
    resizeWindow(width, height);
    scene::showPlayer("-Enemy killed-");
    const RgbPicture with = draw("text-in-a-smaller-picture");
    scene::playerMessages.clear();
    const RgbPicture without = draw("text-in-a-smaller-picture-without-it");
    const auto [top, bottom] = rowsThatDiffer(with, without);
    ASSERT_GE(top, 0) << "the message shows";
    EXPECT_NEAR(bottom - top + 1, height / 24.0, 1.5) << "of the settings' height, it would be " << screenHeight / 24.0;
}

// At full scale in the settings' own window the frame is drawn straight into
// the window; a stretch at another scale leaves nothing behind.
TEST_F(FrameDrawingTest, BackAtFullScaleTheFrameIsTheOneNeverScaled)
{
    tap(platform::KEY_ENTER);
    look(glm::vec3(-12.5f, 1.6f, -7.0f), glm::vec3(-15.0f, 0.5f, 6.0f));
    renderScaleControl = RenderScaleController::fixedAt(1.0f);
    const RgbPicture never = draw("scale-1-before");
    EXPECT_FALSE(::scene->frameView.offScreen());
    renderScaleControl = RenderScaleController::fixedAt(0.5f);
    const RgbPicture half = draw("scale-0.5-between");
    EXPECT_TRUE(::scene->frameView.offScreen());
    renderScaleControl = RenderScaleController::fixedAt(1.0f);
    const RgbPicture back = draw("scale-1-after");
    EXPECT_FALSE(::scene->frameView.offScreen());
    EXPECT_FALSE(half.rgb == never.rgb);
    EXPECT_TRUE(back.rgb == never.rgb);
}

}  // namespace
}  // namespace zenthra
