#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "glyph_atlas.h"
#include "render/image.h"
#include "render/texture.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

using render::destroyTexture;
using render::Image;
using render::Texture;

namespace {

glm::vec3 pixel(const Image& image, unsigned x, unsigned y)
{
    const unsigned char* p = image.pixels() + y * image.pitch() + x * 3;
    return glm::vec3(p[2], p[1], p[0]) / 255.0f;
}

// Mean colour of a rectangle given in texture coordinates (v = 0 at the bottom row).
glm::vec3 meanColor(const Image& image, glm::vec2 from, glm::vec2 to)
{
    glm::vec3 sum(0.0f);
    int count = 0;
    for (unsigned y = static_cast<unsigned>(from.y * image.height()); y < to.y * image.height(); ++y)
        for (unsigned x = static_cast<unsigned>(from.x * image.width()); x < to.x * image.width(); ++x, ++count)
            sum += pixel(image, x, y);
    return sum / static_cast<float>(count);
}

// Mean absolute colour step between column a and column b (wrapping), over all rows.
float columnStep(const Image& image, unsigned a, unsigned b)
{
    float sum = 0.0f;
    for (unsigned y = 0; y < image.height(); ++y) {
        const glm::vec3 d = pixel(image, a, y) - pixel(image, b, y);
        sum += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
    }
    return sum / image.height();
}

float rowStep(const Image& image, unsigned a, unsigned b)
{
    float sum = 0.0f;
    for (unsigned x = 0; x < image.width(); ++x) {
        const glm::vec3 d = pixel(image, x, a) - pixel(image, x, b);
        sum += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
    }
    return sum / image.width();
}

class TextureFileTest : public GlTest, public ::testing::WithParamInterface<TextureFile> {};

TEST_P(TextureFileTest, LoadsThroughTheGamesTextureAtAReasonableSize)
{
    const TextureFile& file = GetParam();
    ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
    Texture* texture = new Texture(file.path, 0);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (file.screen) {
        EXPECT_EQ(width, height) << "the screens are shown as a square";
        EXPECT_GE(width, 1024);
    } else {
        EXPECT_GE(std::min(width, height), 256);
        EXPECT_LE(std::max(width, height), 512);
    }
    destroyTexture(texture);
}

// A seam shows when the step from the last column (or row) to the first is
// much larger than the steps between neighbours inside the picture.
class TilingTextureTest : public ::testing::TestWithParam<TextureFile> {};

TEST_P(TilingTextureTest, TilesWithoutASeam)
{
    const TextureFile& file = GetParam();
    Image image;
    ASSERT_TRUE(image.load(runtimePath(file.path)));
    const unsigned w = image.width();
    const unsigned h = image.height();
    float inside = 0.0f;
    float insideRows = 0.0f;
    for (unsigned i = 1; i < 8; ++i) {
        inside += columnStep(image, i * w / 8 - 1, i * w / 8) / 7.0f;
        insideRows += rowStep(image, i * h / 8 - 1, i * h / 8) / 7.0f;
    }
    EXPECT_LT(columnStep(image, w - 1, 0), 2.0f * inside + 0.02f) << "left and right edges do not meet";
    EXPECT_LT(rowStep(image, h - 1, 0), 2.0f * insideRows + 0.02f) << "top and bottom edges do not meet";
}

std::string textureName(const ::testing::TestParamInfo<TextureFile>& test)
{
    std::string name;
    for (const char* c = test.param.path + 9; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::vector<TextureFile> tilingTextures()
{
    std::vector<TextureFile> tiling;
    for (const TextureFile& file : textureFiles())
        if (file.tiles)
            tiling.push_back(file);
    return tiling;
}

INSTANTIATE_TEST_SUITE_P(EveryGameTexture, TextureFileTest, ::testing::ValuesIn(textureFiles()), textureName);
INSTANTIATE_TEST_SUITE_P(RepeatedTextures, TilingTextureTest, ::testing::ValuesIn(tilingTextures()), textureName);

TEST(TextureLookTest, LightTextureIsBrightAndNeutralSoTheObjectColourTintsIt)
{
    Image image;
    ASSERT_TRUE(image.load(runtimePath("Textures/light.jpg")));
    const glm::vec3 mean = meanColor(image, {0, 0}, {1, 1});
    EXPECT_GT(std::min(mean.r, std::min(mean.g, mean.b)), 0.85f);
    EXPECT_LT(std::max(mean.r, std::max(mean.g, mean.b)) - std::min(mean.r, std::min(mean.g, mean.b)), 0.05f);
}

// The painted regions of the gun (top half of the atlas) carry the skin's colour.
TEST(TextureLookTest, EachGunSkinIsPaintedInItsColour)
{
    const struct {
        const char* path;
        glm::vec3 expected;
    } skins[] = {
        {"Textures/gun_textures/gun_white.tga", {1, 1, 1}},
        {"Textures/gun_textures/gun_red.tga", {1, 0, 0}},
        {"Textures/gun_textures/gun_green.tga", {0, 1, 0}},
        {"Textures/gun_textures/gun_blue.tga", {0, 0, 1}},
    };
    for (const auto& skin : skins) {
        Image image;
        ASSERT_TRUE(image.load(runtimePath(skin.path))) << skin.path;
        const glm::vec3 paint = meanColor(image, {0.0f, 0.5f}, {1.0f, 1.0f});
        for (int c = 0; c < 3; ++c) {
            if (skin.expected[c] > 0.5f) {
                EXPECT_GT(paint[c], 0.6f) << skin.path << " channel " << c;
            } else {
                EXPECT_LT(paint[c], 0.45f) << skin.path << " channel " << c;
            }
        }
    }
}

// Tangent-space normals: unit length, pointing out of the surface, with an
// average close to straight out so the lighting is not skewed.
TEST(TextureLookTest, NormalMapsHoldUnitNormalsPointingOutOfTheSurface)
{
    for (const char* path : {"Textures/cylinder_normal.tga", "Textures/normal.jpg"}) {
        Image image;
        ASSERT_TRUE(image.load(runtimePath(path))) << path;
        glm::vec3 sum(0.0f);
        float tilted = 0.0f;
        float lengthError = 0.0f;
        for (unsigned y = 0; y < image.height(); ++y) {
            for (unsigned x = 0; x < image.width(); ++x) {
                const glm::vec3 n = pixel(image, x, y) * 2.0f - 1.0f;
                // JPEG's losses and 8-bit steps bend single texels a little; the programs renormalise.
                ASSERT_NEAR(glm::length(n), 1.0f, 0.15f) << path << " at " << x << ", " << y;
                ASSERT_GT(n.z, 0.0f) << path << " at " << x << ", " << y;
                sum += n;
                lengthError += std::abs(glm::length(n) - 1.0f);
                tilted += n.z < 0.98f ? 1.0f : 0.0f;
            }
        }
        EXPECT_LT(lengthError / (image.width() * image.height()), 0.02f) << path;
        const glm::vec3 mean = glm::normalize(sum);
        EXPECT_GT(mean.z, 0.97f) << path;
        EXPECT_GT(tilted / (image.width() * image.height()), 0.1f) << path << " has hardly any relief";
    }
}

// The eye glows on a dark screen, so the enemy's colour shows as the eye's colour.
TEST(TextureLookTest, EyeTextureIsABrightEyeOnADarkScreen)
{
    Image image;
    ASSERT_TRUE(image.load(runtimePath("Textures/eve/eve_eyes_04.png")));
    EXPECT_GT(meanColor(image, {0.42f, 0.42f}, {0.58f, 0.58f}).g, 0.7f);
    EXPECT_LT(meanColor(image, {0.0f, 0.0f}, {0.1f, 0.1f}).g, 0.1f);
}

// Every printable character has ink of its own inside its cell, its outline
// covers it, and nothing of either reaches the cell's edge, where the
// neighbouring cells would bleed in when the text is drawn smaller.
TEST(TextureLookTest, GlyphAtlasHoldsEachCharacterInsideItsCellWithItsOutline)
{
    using namespace glyph_atlas;
    Image image;
    ASSERT_TRUE(image.load(runtimePath(assets::kGlyphAtlas)));
    ASSERT_EQ(image.width(), static_cast<unsigned>(kWidth));
    ASSERT_EQ(image.height(), static_cast<unsigned>(kHeight));
    // Image rows run bottom first; the atlas's row 0 is its top.
    auto texel = [&](int cell, int x, int y) {
        return pixel(image, cellColumn(cell) * kCellWidth + x, kHeight - 1 - (cellRow(cell) * kCellHeight + y));
    };
    std::vector<float> inkOf;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const int cell = cellOf(static_cast<unsigned char>(code));
        float ink = 0.0f, edge = 0.0f, uncovered = 0.0f;
        for (int y = 0; y < kCellHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x) {
                const glm::vec3 t = texel(cell, x, y);
                ink += t.r;
                uncovered = std::max(uncovered, t.r - t.g);
                if (x == 0 || y == 0 || x == kCellWidth - 1 || y == kCellHeight - 1)
                    edge = std::max(edge, t.g);
            }
        EXPECT_LT(edge, 0.02f) << "'" << static_cast<char>(code) << "' reaches its cell's edge";
        EXPECT_LT(uncovered, 0.02f) << "'" << static_cast<char>(code) << "' sticks out of its outline";
        if (code == ' ')
            EXPECT_EQ(ink, 0.0f);
        else
            EXPECT_GT(ink, 20.0f) << "'" << static_cast<char>(code) << "' has no ink";
        inkOf.push_back(ink);
    }
    EXPECT_NE(inkOf['i' - kFirstCode], inkOf['l' - kFirstCode]) << "each cell holds its own glyph";
    EXPECT_GT(inkOf['W' - kFirstCode], inkOf['.' - kFirstCode] * 3.0f);
    const glm::vec3 solid = texel(kSolidCell, kCellWidth / 2, kCellHeight / 2);
    EXPECT_GT(std::min(solid.r, solid.g), 0.98f) << "the band cell is full";
    EXPECT_EQ(cellOf('\n'), cellOf('?'));
}

}  // namespace
}  // namespace zenthra::test
