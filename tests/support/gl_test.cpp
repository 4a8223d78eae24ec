/*
 * Keeps one OpenGL window for the tests that derive from GlTest and reads pictures and errors back
 * from it. SetUp opens the window on first use and drops stale errors, so that TearDown reports
 * what came up during the test. The pixel and PNG helpers need that window's context.
 */
#include "tests/support/gl_test.h"

#include <filesystem>

#include "platform/screen_size.h"
#include "platform/window.h"
#include "render/frame_picture.h"

namespace zenthra::test {

using platform::screenHeight;
using platform::screenWidth;
using render::saveFramePicture;

namespace {

bool openTestWindow()
{
    if (platform::window)
        return true;
    if (!platform::init() || !platform::openWindow(screenWidth, screenHeight, false, false))
        return false;
    // Has to be set before glewInit, which otherwise may leave out entry points of a core profile
    // context.
    glewExperimental = GL_TRUE;
    return glewInit() == GLEW_OK;
}

}  // namespace

// A failure here must fail every test of the suite, not skip it.
void GlTest::SetUp()
{
    ASSERT_TRUE(openTestWindow()) << "no OpenGL 3.3 window: run the tests under xvfb-run";
    takeGlErrors();
}

void GlTest::TearDown() { EXPECT_TRUE(takeGlErrors().empty()) << "an OpenGL error is pending"; }

std::vector<unsigned char> readPixels(int x, int y, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    // Rows are packed without padding: with a width of 5 a row takes 15 bytes, which an alignment
    // of 4 would stretch to 16, past the vector's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

void savePng(const std::string& path, int width, int height)
{
    glReadBuffer(GL_BACK);
    saveFramePicture(path, width, height);
}

void saveArtifactPng(const std::string& name, int width, int height)
{
    std::filesystem::create_directories(ZENTHRA_ARTIFACT_DIR);
    savePng(std::string(ZENTHRA_ARTIFACT_DIR) + "/" + name + ".png", width, height);
}

std::vector<GLenum> takeGlErrors()
{
    std::vector<GLenum> errors;
    // The limit of 16 ends the loop even if glGetError keeps reporting errors.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16; error = glGetError())
        errors.push_back(error);
    return errors;
}

}  // namespace zenthra::test
