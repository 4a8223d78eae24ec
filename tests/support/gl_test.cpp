#include "support/gl_test.h"

#include <FreeImage.h>

#include "app/screen_settings.h"
#include "platform/window.h"

namespace zenthra::test {

namespace {

bool openTestWindow()
{
    if (platform::window)
        return true;
    if (!platform::init() || !platform::openWindow(screenWidth, screenHeight, false, false))
        return false;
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

void savePng(const std::string& path, int width, int height)
{
    glReadBuffer(GL_BACK);
    const std::vector<unsigned char> rgb = readPixels(0, 0, width, height);
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            row[x * 3 + FI_RGBA_RED] = p[0];
            row[x * 3 + FI_RGBA_GREEN] = p[1];
            row[x * 3 + FI_RGBA_BLUE] = p[2];
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
}

std::vector<GLenum> takeGlErrors()
{
    std::vector<GLenum> errors;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16; error = glGetError())
        errors.push_back(error);
    return errors;
}

}  // namespace zenthra::test
