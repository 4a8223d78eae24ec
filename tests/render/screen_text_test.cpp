/*
 * Draws lines of text over plain walls and judges them by the pixels read back from the frame. A
 * test calls drawOn, which clears, draws and stores the whole frame in `pixels`; `at` then looks
 * up single pixels in it, so it gives nothing useful before the first drawOn. The walls test sorts
 * the pixels into band, glyph and outline by position and colour, while the others compare whole
 * frames or check the width formula without drawing.
 */
#include "render/screen_text.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "render/shader.h"
#include "render/texture.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

using zenthra::render::Shader;
using zenthra::render::Texture;

namespace zenthra::test {

using render::destroyShader;
using render::destroyTexture;
using render::ScreenText;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Rgb {
    int r, g, b;
    // Integer arithmetic with weights 3, 6 and 1 over 10, so green counts most: pure green at 255
    // gives 153, white gives 255.
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The game's text program and glyph atlas, drawing into the test window.
class ScreenTextTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The shader and atlas paths below are relative, so the working directory has to be the
        // runtime folder while the constructors run.
        ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
        program = new Shader("Zenthra/Shader/text.vert", "Zenthra/Shader/text.frag");
        atlas = new Texture("Textures/glyphs.png", 0);
        text = std::make_unique<ScreenText>(program, atlas);
        glViewport(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        // The text was built from the raw pointers `program` and `atlas`, so it goes before them,
        // and the base class is torn down last, after the GL objects have been released.
        text.reset();
        destroyTexture(atlas);
        destroyShader(program);
        GlTest::TearDown();
    }

    // Clears to `background`, draws one line as the HUD does, reads the frame back.
    void drawOn(glm::vec3 background, const std::string& line, const ScreenText::Style& style)
    {
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Without the depth test the line cannot be hidden by depth, and blending by source alpha
        // lets the wall show through where the text is partly transparent. The opposite state is
        // set again once the line is drawn.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        text->drawLine(line, kTopLeft, kLineHeight, style, glm::vec2(kWidth, kHeight));
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glFinish();
        // Nothing has swapped the buffers since the draw, so the finished picture is still in the
        // back buffer.
        glReadBuffer(GL_BACK);
        pixels = readPixels(0, 0, kWidth, kHeight);
    }

    void save(const std::string& name)
    {
        std::filesystem::create_directories(ZENTHRA_ARTIFACT_DIR);
        savePng(std::string(ZENTHRA_ARTIFACT_DIR) + "/" + name + ".png", kWidth, kHeight);
    }

    // x from the left, y from the TOP, as the text is placed.
    Rgb at(int x, int y) const
    {
        // OpenGL hands rows over from the bottom up, hence the flip: at(0, 0) is the top left
        // pixel and starts at byte (599 * 800 + 0) * 3 = 1437600. The formula relies on tightly
        // packed rows of three bytes per pixel.
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static constexpr glm::vec2 kTopLeft{120.0f, 200.0f};
    static constexpr float kLineHeight = 40.0f;

    Shader* program = nullptr;
    Texture* atlas = nullptr;
    std::unique_ptr<ScreenText> text;
    std::vector<unsigned char> pixels;
};

// A wall, the colour of the text on it, and a name that ends up both in the saved picture's file
// name and in the test's name.
struct Background {
    const char* name;
    glm::vec3 color;
    glm::vec3 textColor;
};

class TextOnBackgroundTest : public ScreenTextTest, public ::testing::WithParamInterface<Background> {};

// On a wall as bright as the text or of its very colour the line still
// shows: its glyphs keep their colour inside a dark outline on a darker band,
// and nothing outside the band changes.
TEST_P(TextOnBackgroundTest, ShowsGlyphsInTheirColourInsideADarkOutlineAndChangesNothingOutsideTheBand)
{
    const Background& background = GetParam();
    const std::string line = "-Enemy killed-";
    ScreenText::Style style;
    style.color = background.textColor;
    drawOn(background.color, line, style);
    save(std::string("screen-text-on-") + background.name);

    // Adding 0.5 rounds to the nearest byte, as the framebuffer does. For the dark wall 0.05 * 255
    // = 12.75 must become 13; cut down to 12, it would make every untouched pixel count as
    // changed.
    const Rgb clear{static_cast<int>(background.color.r * 255 + 0.5f),
                    static_cast<int>(background.color.g * 255 + 0.5f),
                    static_cast<int>(background.color.b * 255 + 0.5f)};
    const float margin = ScreenText::bandMargin(kLineHeight);
    // The margin widens the band to the left and right only; from top to bottom it spans just the
    // line height, rows 200 to 240.
    const int left = static_cast<int>(kTopLeft.x - margin),
              right = static_cast<int>(kTopLeft.x + ScreenText::width(line, kLineHeight) + margin);
    const int top = static_cast<int>(kTopLeft.y), bottom = static_cast<int>(kTopLeft.y + kLineHeight);
    int glyphPixels = 0, outlinePixels = 0, changedOutside = 0, inkLeft = kWidth, inkRight = 0;
    const Rgb ink{static_cast<int>(style.color.r * 255), static_cast<int>(style.color.g * 255),
                  static_cast<int>(style.color.b * 255)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = at(x, y);
            // One pixel of slack on each side, so a band edge that falls between two pixels is not
            // taken for a change outside.
            const bool inBand = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            if (!inBand) {
                changedOutside += p == clear ? 0 : 1;
                continue;
            }
            // Glyphs are looked for only well within the band, here in rows 202 to 238. The slack
            // pixels around the edge may still show the bare wall, which on the white and blue
            // walls has the very colour of the text.
            const bool inside = x > left + 1 && x < right - 1 && y > top + 1 && y < bottom - 1;
            // The three channel differences are summed, and a total below 40 still counts as text,
            // which leaves room for the smoothing of glyph edges.
            if (inside && std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) < 40) {
                ++glyphPixels;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
            outlinePixels += p.luminance() < 30 ? 1 : 0;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(glyphPixels, 400) << "twelve letters' worth in the text colour";
    EXPECT_GT(outlinePixels, glyphPixels / 4) << "a dark outline around them";
    // The coloured pixels must lie between the text's own start and end, give or take one pixel,
    // and not in the margin.
    EXPECT_GE(inkLeft, static_cast<int>(kTopLeft.x) - 1);
    EXPECT_LE(inkRight, right - static_cast<int>(margin) + 1);
    EXPECT_GT(inkRight - inkLeft, 0.85f * ScreenText::width(line, kLineHeight)) << "as wide as it says";

    // The band darkens the wall between the letters: the gap of the blank.
    const Rgb gap = at(static_cast<int>(kTopLeft.x + ScreenText::width("-Enemy", kLineHeight) +
                                        0.5f * ScreenText::width(" ", kLineHeight)),
                       top + 4);
    // At most about 60 percent of the wall's brightness: for white, 255 * 0.6 + 1 = 154. The extra
    // 1 allows for rounding, which matters on the dark wall, where 13 gives a limit of 8.8.
    EXPECT_LT(gap.luminance(), clear.luminance() * 0.6f + 1);
}

INSTANTIATE_TEST_SUITE_P(Walls, TextOnBackgroundTest,
                         ::testing::Values(Background{"white", {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
                                           Background{"blue", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
                                           Background{"dark", {0.05f, 0.05f, 0.08f}, {1.0f, 0.85f, 0.3f}}),
                         [](const ::testing::TestParamInfo<Background>& wall) { return std::string(wall.param.name); });

TEST_F(ScreenTextTest, DifferentWordsDrawDifferentGlyphsAndNoOpacityDrawsNothing)
{
    drawOn(glm::vec3(0.5f), "Lives 3", {});
    // A copy, because the next drawOn overwrites `pixels`.
    const std::vector<unsigned char> three = pixels;
    drawOn(glm::vec3(0.5f), "Lives 2", {});
    EXPECT_NE(three, pixels);
    ScreenText::Style hidden;
    hidden.opacity = 0.0f;
    drawOn(glm::vec3(0.5f), "Lives 2", hidden);
    const unsigned char grey = pixels.front();
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128. The other bytes are then compared
    // with the first one exactly, so even a faint trace of the hidden line would show.
    EXPECT_NEAR(grey, 128, 1);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [&](unsigned char c) { return c == grey; }));
}

// The width is asked for without an object or a window, so no fixture is needed. Zero for no
// characters, together with doubling in both directions, rules out a fixed padding in the result;
// callers add bandMargin themselves.
TEST(ScreenTextWidth, GrowsWithTheCharactersAndTheHeight)
{
    EXPECT_FLOAT_EQ(ScreenText::width("", 30.0f), 0.0f);
    EXPECT_FLOAT_EQ(ScreenText::width("abcd", 30.0f), 2.0f * ScreenText::width("ab", 30.0f));
    EXPECT_FLOAT_EQ(ScreenText::width("abcd", 60.0f), 2.0f * ScreenText::width("abcd", 30.0f));
}

}  // namespace
}  // namespace zenthra::test
