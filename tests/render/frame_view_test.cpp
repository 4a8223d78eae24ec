/*
 * Checks how FrameView fits a scene of a given render size into the window, both by the numbers it
 * reports and by asking GL what is really bound. The scene's size is the asked size times the
 * scale; when it differs from the framebuffer's, the scene goes to an off-screen target and is
 * shown in a centred rectangle that keeps its shape. Each test calls layOut first, as the scene,
 * the target and the picture all follow from it.
 */
#include "render/frame_view.h"

#include <ostream>
#include <string>

#include "tests/support/gl_test.h"

using zenthra::render::PixelRect;

namespace zenthra::test {

using render::FrameView;

namespace {

// The framebuffer size is the window's real one, 0 by 0 when not known; width and height are the
// size asked for, before the scale.
struct Layout {
    const char* name;
    int framebufferWidth, framebufferHeight;
    int width, height;
    float scale;
    bool offScreen;
    int sceneWidth, sceneHeight;
    PixelRect picture;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// Takes only the parameter interface, because TestWithParam would bring in a second
// ::testing::Test base beside the one from GlTest.
class FrameViewLayoutTest : public GlTest, public ::testing::WithParamInterface<Layout> {};

// Straight into the window exactly when the render size is the window's; the
// framebuffer left bound is where the 3D view goes.
TEST_P(FrameViewLayoutTest, DrawsOffScreenOnlyWhenTheRenderSizeIsNotTheWindows)
{
    const Layout& l = GetParam();
    FrameView view;
    view.layOut(l.framebufferWidth, l.framebufferHeight, l.width, l.height, l.scale);
    EXPECT_EQ(view.offScreen(), l.offScreen);
    EXPECT_EQ(view.sceneWidth(), l.sceneWidth);
    EXPECT_EQ(view.sceneHeight(), l.sceneHeight);
    EXPECT_TRUE(view.picture() == l.picture)
        << view.picture().x << "," << view.picture().y << " " << view.picture().width << "x" << view.picture().height;
    view.clear();
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Name 0 is the window's own framebuffer, so any other name means an off-screen target.
    EXPECT_EQ(bound != 0, l.offScreen);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    view.bindPicture();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], l.picture.x);
    EXPECT_EQ(viewport[1], l.picture.y);
    EXPECT_EQ(viewport[2], l.picture.width);
    EXPECT_EQ(viewport[3], l.picture.height);
}

// In WindowMadeWider the height is the limit: 560 * 800 / 600 is about 747 wide, and half of the
// 253 left over puts it at x 126. In WindowMadeTaller the width is: 600 * 600 / 800 = 450 high, at
// y 175. The last row asks for 1600 by 1200, but at half scale that is the window's 800 by 600, so
// no target is needed.
INSTANTIATE_TEST_SUITE_P(
    Windows, FrameViewLayoutTest,
    ::testing::Values(
        Layout{"SettingsSizeFullScale", 800, 600, 800, 600, 1.0f, false, 800, 600, {0, 0, 800, 600}},
        Layout{"SizeNotKnown", 0, 0, 800, 600, 1.0f, false, 800, 600, {0, 0, 800, 600}},
        Layout{"HalfScale", 800, 600, 800, 600, 0.5f, true, 400, 300, {0, 0, 800, 600}},
        Layout{"ThreeQuarterScale", 1280, 720, 1280, 720, 0.75f, true, 960, 540, {0, 0, 1280, 720}},
        Layout{"WindowMadeWider", 1000, 560, 800, 600, 1.0f, true, 800, 600, {126, 0, 747, 560}},
        Layout{"WindowMadeTaller", 600, 800, 800, 600, 1.0f, true, 800, 600, {0, 175, 600, 450}},
        Layout{"FullScreenLargerThanAsked", 1920, 1200, 1280, 720, 1.0f, true, 1280, 720, {0, 60, 1920, 1080}},
        Layout{"ScaledDownToTheWindowsOwnSize", 800, 600, 1600, 1200, 0.5f, false, 800, 600, {0, 0, 800, 600}}),
    [](const ::testing::TestParamInfo<Layout>& layout) { return std::string(layout.param.name); });

class FrameViewTest : public GlTest {};

// Laid out every frame, it keeps its target while the render size stays:
// what was drawn into it is still there.
TEST_F(FrameViewTest, MakesItsTargetAnewOnlyWhenTheRenderSizeChanges)
{
    FrameView view;
    view.layOut(800, 600, 800, 600, 0.5f);
    view.bindScene();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear colour is no longer red, so a target made or cleared anew would hardly show red
    // below.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    GLint first = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &first);
    for (int frame = 0; frame < 3; ++frame)
        view.layOut(800, 600, 800, 600, 0.5f);
    view.bindScene();
    GLint again = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &again);
    EXPECT_EQ(again, first);
    // The middle of the 400 by 300 target. The pixel is needed beside the name, since GL may hand
    // out a deleted framebuffer's name again.
    EXPECT_EQ(readPixels(200, 150, 1, 1), (std::vector<unsigned char>{255, 0, 0}));

    view.layOut(800, 600, 800, 600, 0.75f);
    view.bindScene();
    // The new size is read from the renderbuffer attached to the target: 800 * 0.75 = 600.
    GLint size = 0, colour = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(colour));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_EQ(size, 600);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
}  // namespace zenthra::test
