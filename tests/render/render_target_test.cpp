/*
 * Checks an offscreen framebuffer in two ways: by asking OpenGL what is attached to it, and by
 * reading back the window after its picture was copied there. The size tests resize a target, bind
 * its framebuffer and query the attachments through two helpers that work on the current binding.
 * The picture test paints a target in two colours, calls showIn() under drawing state meant to get
 * in its way, and samples the window's pixels. Tests that bind a target's framebuffer go back to
 * framebuffer 0 before they use the window.
 */
#include "render/render_target.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/shader.h"
#include "tests/support/gl_test.h"

using zenthra::render::PixelRect;
using zenthra::render::Shader;

namespace zenthra::test {

using render::RenderTarget;

namespace {

// The test window's framebuffer.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Finds the colour texture through the framebuffer bound at the time, so the caller must bind the
// target first. Level 0 can be queried only through a texture binding, which is left at 0
// afterwards.
GLint attachedTextureSize(GLenum which)
{
    GLint name = 0, size = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &name);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &size);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

// The same path for an attachment that is a renderbuffer; the binding it uses is also left at 0.
GLint attachedRenderbufferSize(GLenum attachment, GLenum which)
{
    GLint name = 0, size = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, which, &size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return size;
}

struct Size {
    int width, height;
};

// GlTest is already a googletest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RenderTargetSizeTest : public GlTest, public ::testing::WithParamInterface<Size> {};

TEST_P(RenderTargetSizeTest, IsACompleteColourAndDepthFramebufferOfThatSize)
{
    RenderTarget target;
    target.resize(GetParam().width, GetParam().height);
    EXPECT_EQ(target.width(), GetParam().width);
    EXPECT_EQ(target.height(), GetParam().height);
    // Name 0 is the window's own framebuffer, and the checks below would then describe the window
    // instead of the target.
    ASSERT_NE(target.framebuffer(), 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Depth and stencil are asked for separately, so one renderbuffer serving both points passes
    // as well as two would.
    for (GLenum attachment : {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}) {
        EXPECT_EQ(attachedRenderbufferSize(attachment, GL_RENDERBUFFER_WIDTH), GetParam().width) << attachment;
        EXPECT_EQ(attachedRenderbufferSize(attachment, GL_RENDERBUFFER_HEIGHT), GetParam().height) << attachment;
    }
    EXPECT_EQ(attachedTextureSize(GL_TEXTURE_WIDTH), GetParam().width);
    EXPECT_EQ(attachedTextureSize(GL_TEXTURE_HEIGHT), GetParam().height);
    EXPECT_EQ(attachedRenderbufferSize(GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER_DEPTH_SIZE), 24);
    EXPECT_EQ(attachedTextureSize(GL_TEXTURE_RED_SIZE), 8);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderTargetSizeTest,
                         ::testing::Values(Size{1, 1}, Size{400, 300}, Size{333, 777}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "400x300" with a plain x.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

class RenderTargetTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        const std::string shaders = std::string(ZENTHRA_RUNTIME_DIR) + "/Zenthra/Shader/";
        picture = std::make_unique<Shader>(shaders + "picture.vert", shaders + "picture.frag");
    }
    void TearDown() override
    {
        // These calls need the OpenGL context and the ids kept in picture, so they come before
        // both the reset and the base's teardown.
        glDeleteProgram(picture->program);
        glDeleteShader(picture->vertexShader);
        glDeleteShader(picture->fragmentShader);
        picture.reset();
        GlTest::TearDown();
    }

    std::unique_ptr<Shader> picture;
};

TEST_F(RenderTargetTest, ResizedAgainItTakesTheNewSizeAndNoMoreThanTheDriverHolds)
{
    RenderTarget target;
    target.resize(640, 360);
    target.resize(320, 180);
    EXPECT_EQ(target.width(), 320);
    EXPECT_EQ(target.height(), 180);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    EXPECT_EQ(attachedTextureSize(GL_TEXTURE_WIDTH), 320);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    GLint largestRenderbuffer = 0, largestTexture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestRenderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    // The colour attachment is a texture and the depth attachment a renderbuffer, so a side has to
    // fit both limits. With limits of 16384 and 32768, a request for 16484 would give 16384. The
    // height is within bounds and stays 4, which also keeps the attachments small.
    const GLint largest = std::min(largestRenderbuffer, largestTexture);
    target.resize(largest + 100, 4);
    EXPECT_EQ(target.width(), largest);
    EXPECT_EQ(target.height(), 4);
}

// Left half red, right half green, shown in a rectangle of a blue window:
// the halves land scaled in the rectangle, the window beyond stays blue.
TEST_F(RenderTargetTest, ShowsItsPictureScaledIntoTheRectangleAndNowhereElse)
{
    RenderTarget target;
    target.resize(200, 100);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    // glClear ignores the viewport but obeys the scissor box, so two boxes 100 pixels wide paint
    // the two halves. The test must be off again before the window is cleared, or only part of it
    // would turn blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 100, 100);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(100, 0, 100, 100);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    // The main pass leaves wireframe mode's lines and its depth test on; the
    // copy fills the rectangle all the same, over any depth, and leaves both.
    glEnable(GL_DEPTH_TEST);
    // With the window's depth cleared to 0, the nearest value, nothing can pass GL_LESS. The
    // picture appears only if showIn() gets round the depth test.
    glDepthFunc(GL_LESS);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    // In line mode, only the outlines of the copied shape would be drawn, leaving blue inside the
    // rectangle.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Covers x 100 to 599 and y 150 to 399, which is 2.5 times the 200 by 100 target; the colours
    // meet at x 350.
    const PixelRect rect{100, 150, 500, 250};
    target.showIn(rect, picture->program);
    // Starting from -1 keeps a failed query from passing as the expected 0.
    GLint bound = -1, program = -1, polygonMode[2] = {0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(bound, 0) << "the window is left bound";
    EXPECT_EQ(program, 0);
    // Fill mode is what showIn() leaves behind, not the line mode set above, while the depth test
    // still reads as enabled.
    EXPECT_EQ(polygonMode[0], GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_DEPTH_TEST);
    glFinish();
    glReadBuffer(GL_BACK);
    const std::vector<unsigned char> pixels = readPixels(0, 0, kWidth, kHeight);
    saveArtifactPng("render-target-shown-in-a-rectangle", kWidth, kHeight);
    // Three bytes per pixel, row after row from the bottom as OpenGL counts them: pixel (5, 1)
    // starts at (800 + 5) * 3 = 2415.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    int wrong = 0;
    for (int y = 0; y < kHeight; y += 5) {
        for (int x = 0; x < kWidth; x += 5) {
            // The far edges are exclusive. In steps of 5, the samples hit x 100, the first column
            // inside, and x 600, the first one beyond.
            const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            // The filter blends the halves' colours across a few pixels where they meet.
            if (inside && std::abs(x - (rect.x + rect.width / 2)) < 5)
                continue;
            const bool left = x < rect.x + rect.width / 2;
            const std::vector<int> expected = !inside ? std::vector<int>{0, 0, 255}
                                              : left  ? std::vector<int>{255, 0, 0}
                                                      : std::vector<int>{0, 255, 0};
            // Counts mismatches, so that a bad picture gives one failure and not up to 19200, one
            // for each sample of the 160 by 120 grid.
            wrong += at(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zenthra::test
