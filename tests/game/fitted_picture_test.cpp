// The real level and its start screen drawn by the game's own frame into a
// window that is not the settings' size (the player resized it, a monitor
// gave a full-screen window of its own size) or at a render scale below 1:
// the picture fills the window as far as its shape allows, centred, black
// bars beside it, and shows what the settings' own window shows, the HUD and
// the screens included, the aiming dot at its centre.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "render/pixel_rect.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "support/game_session.h"
#include "support/level_view.h"

#include <GLFW/glfw3.h>

namespace zenthra {
namespace {

constexpr int kSmallWidth = 160;
constexpr int kSmallHeight = 120;

// A frame read back from the window, bottom row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }

    // The part in `rect` brought to kSmallWidth x kSmallHeight by averaging.
    std::vector<float> shrunk(const PixelRect& rect) const
    {
        std::vector<float> small(static_cast<size_t>(kSmallWidth) * kSmallHeight * 3, 0.0f);
        std::vector<int> counts(static_cast<size_t>(kSmallWidth) * kSmallHeight, 0);
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                const size_t i = static_cast<size_t>(y * kSmallHeight / rect.height) * kSmallWidth +
                                 static_cast<size_t>(x * kSmallWidth / rect.width);
                for (int c = 0; c < 3; ++c)
                    small[i * 3 + c] += at(rect.x + x, rect.y + y)[c];
                ++counts[i];
            }
        for (size_t i = 0; i < counts.size(); ++i)
            for (int c = 0; c < 3; ++c)
                small[i * 3 + c] /= static_cast<float>(std::max(counts[i], 1));
        return small;
    }
};

// Mean difference per channel, 0 to 255.
double difference(const std::vector<float>& a, const std::vector<float>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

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
    Frame draw(const std::string& picture)
    {
        beginFrame();
        drawFrame();
        glFinish();
        Frame frame;
        platform::framebufferSize(frame.width, frame.height);
        glReadBuffer(GL_BACK);
        frame.rgb = test::readPixels(0, 0, frame.width, frame.height);
        test::saveArtifactPng(picture, frame.width, frame.height);
        return frame;
    }
};

class FittedPictureTest : public FrameDrawingTest, public ::testing::WithParamInterface<Fitting> {
protected:
    // The same moment in the settings' own window at full scale, then as the row has it.
    void drawBothWays(const std::string& what, Frame& own, Frame& fitted)
    {
        const Fitting& f = GetParam();
        renderScaleControl = RenderScaleController::fixedAt(1.0f);
        resizeWindow(screenWidth, screenHeight);
        own = draw(std::string("fitted-") + what + "-own-window");
        renderScaleControl = RenderScaleController::fixedAt(f.scale);
        resizeWindow(f.windowWidth, f.windowHeight);
        fitted = draw(std::string("fitted-") + what + "-" + f.name);
    }

    PixelRect expectedPicture() const
    {
        return PixelRect::fitted(GetParam().windowWidth, GetParam().windowHeight, screenWidth, screenHeight);
    }

    void expectBlackOutside(const Frame& frame, const PixelRect& picture)
    {
        int lit = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                                    y < picture.y + picture.height;
                const unsigned char* p = frame.at(x, y);
                lit += !inside && (p[0] || p[1] || p[2]) ? 1 : 0;
            }
        EXPECT_EQ(lit, 0) << "pixels lit beside the picture";
    }

    // The aiming dot's white, around the picture's centre.
    void expectAimingDotAtTheCentre(const Frame& frame, const PixelRect& picture)
    {
        const double cx = picture.x + picture.width / 2.0, cy = picture.y + picture.height / 2.0;
        double sumX = 0.0, sumY = 0.0;
        int white = 0;
        for (int y = static_cast<int>(cy) - 15; y <= static_cast<int>(cy) + 15; ++y)
            for (int x = static_cast<int>(cx) - 15; x <= static_cast<int>(cx) + 15; ++x) {
                const unsigned char* p = frame.at(x, y);
                if (std::min({p[0], p[1], p[2]}) > 200) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++white;
                }
            }
        ASSERT_GT(white, 10) << "the aiming dot";
        EXPECT_NEAR(sumX / white, cx, 1.0);
        EXPECT_NEAR(sumY / white, cy, 1.0);
    }
};

TEST_P(FittedPictureTest, TheStartScreenShowsWholeInTheCentredPicture)
{
    Frame own, fitted;
    drawBothWays("start-screen", own, fitted);
    const PixelRect picture = expectedPicture();
    expectBlackOutside(fitted, picture);
    EXPECT_LT(difference(fitted.shrunk(picture), own.shrunk({0, 0, own.width, own.height})), 3.0);
}

TEST_P(FittedPictureTest, TheLevelAndItsHudShowWholeInTheCentredPictureAimingDotAtItsCentre)
{
    tap(platform::KEY_ENTER);
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -9.0f));
    Frame own, fitted;
    drawBothWays("level", own, fitted);
    const PixelRect picture = expectedPicture();
    expectBlackOutside(fitted, picture);
    EXPECT_LT(difference(fitted.shrunk(picture), own.shrunk({0, 0, own.width, own.height})), 4.0);
    expectAimingDotAtTheCentre(fitted, picture);
}

// Lines in place of faces, the aiming dot and the text filled, all in the picture.
TEST_P(FittedPictureTest, InWireframeModeTheLinesAndTheAimingDotStayInThePicture)
{
    tap(platform::KEY_ENTER);
    tap(platform::KEY_F3);
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -9.0f));
    Frame own, fitted;
    drawBothWays("wireframe", own, fitted);
    const PixelRect picture = expectedPicture();
    expectBlackOutside(fitted, picture);
    expectAimingDotAtTheCentre(fitted, picture);
    EXPECT_LT(difference(fitted.shrunk(picture), own.shrunk({0, 0, own.width, own.height})), 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FittedPictureTest,
    ::testing::Values(Fitting{"WindowMadeWider", 1000, 560, 1.0f}, Fitting{"WindowMadeTaller", 600, 800, 1.0f},
                      Fitting{"WindowTwiceAsLarge", 1600, 1200, 1.0f}, Fitting{"HalfScale", 800, 600, 0.5f},
                      Fitting{"WiderAtThreeQuarterScale", 1000, 560, 0.75f}),
    [](const ::testing::TestParamInfo<Fitting>& fitting) { return std::string(fitting.param.name); });

// At full scale in the settings' own window the frame is drawn straight into
// the window; a stretch at another scale leaves nothing behind.
TEST_F(FrameDrawingTest, BackAtFullScaleTheFrameIsTheOneNeverScaled)
{
    tap(platform::KEY_ENTER);
    look(glm::vec3(-12.5f, 1.6f, -7.0f), glm::vec3(-15.0f, 0.5f, 6.0f));
    renderScaleControl = RenderScaleController::fixedAt(1.0f);
    const Frame never = draw("scale-1-before");
    EXPECT_FALSE(::scene->frameView.offScreen());
    renderScaleControl = RenderScaleController::fixedAt(0.5f);
    const Frame half = draw("scale-0.5-between");
    EXPECT_TRUE(::scene->frameView.offScreen());
    renderScaleControl = RenderScaleController::fixedAt(1.0f);
    const Frame back = draw("scale-1-after");
    EXPECT_FALSE(::scene->frameView.offScreen());
    EXPECT_FALSE(half.rgb == never.rgb);
    EXPECT_TRUE(back.rgb == never.rgb);
}

}  // namespace
}  // namespace zenthra
