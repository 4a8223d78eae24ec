#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/gl.h"

namespace zenthra::test {

// Tests that need OpenGL: one hidden 800 x 600 window with a 3.3 context per
// test process (Mesa's software renderer under Xvfb in CI).
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// RGB pixels of the current read framebuffer, bottom row first.
std::vector<unsigned char> readPixels(int x, int y, int width, int height);

// Writes the back buffer of the default framebuffer to a PNG file for a person to look at.
void savePng(const std::string& path, int width, int height);
// The same, as `name`.png among the test artifacts: never into the working
// folder, which every test of the suite shares.
void saveArtifactPng(const std::string& name, int width, int height);

// Every pending OpenGL error, cleared.
std::vector<GLenum> takeGlErrors();

}  // namespace zenthra::test
