#include "render/texture.h"

#include <FreeImage.h>
#include <fcntl.h>
#include <unistd.h>

#include "render/image.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

using zenthra::render::destroyTexture;
using zenthra::render::Image;
using zenthra::render::Texture;

namespace {

// A distinct colour for every pixel, so any shear or flip shows.
unsigned char channel(int x, int y, int c) { return static_cast<unsigned char>(x * 40 + y * 7 + c * 90); }

std::string writeImage(const std::string& path, FREE_IMAGE_FORMAT format, int width, int height, int bpp)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, bpp);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            BYTE* p = row + x * (bpp / 8);
            p[FI_RGBA_RED] = channel(x, y, 0);
            p[FI_RGBA_GREEN] = channel(x, y, 1);
            p[FI_RGBA_BLUE] = channel(x, y, 2);
            if (bpp == 32)
                p[FI_RGBA_ALPHA] = 128;
        }
    }
    FreeImage_Save(format, bitmap, path.c_str(), format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0);
    FreeImage_Unload(bitmap);
    return path;
}

// Level 0 of the texture, as RGB rows from the bottom up.
std::vector<unsigned char> texels(const Texture& texture, int& width, int& height)
{
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> data(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, data.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return data;
}

// The child of a death test reports on standard error. The game prints its
// line on standard output and explains a missing file on standard error, so
// the child sends the one to be checked to standard error and drops the other.
void loadTexture(const std::string& path)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    Texture texture(path, 0);
}

void loadTextureExplained(const std::string& path)
{
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    Texture texture(path, 0);
}

struct ImageCase {
    const char* file;
    FREE_IMAGE_FORMAT format;
    int bpp;
    int tolerance;  // JPEG is lossy
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.file; }

class TextureTest : public zenthra::test::GlTest, public ::testing::WithParamInterface<ImageCase> {
protected:
    zenthra::test::TempDir dir;
};

// Width 5 is not a multiple of 4: rows are padded in memory, and must not shear.
TEST_P(TextureTest, UploadsEveryTexelUprightWithoutShearing)
{
    const ImageCase& c = GetParam();
    const std::string path = writeImage(dir.file(c.file), c.format, 5, 3, c.bpp);
    Texture* texture = new Texture(path, 0);
    int width = 0, height = 0;
    const std::vector<unsigned char> data = texels(*texture, width, height);
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(data[(y * width + x) * 3 + ch], channel(x, y, ch), c.tolerance)
                    << "texel " << x << "," << y << " channel " << ch;

    GLint wrap = 0, minFilter = 0, format = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_TRUE(format == GL_RGB || format == GL_RGB8) << "no alpha channel, got " << format;
    destroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureTest,
                         ::testing::Values(ImageCase{"a.png", FIF_PNG, 24, 0}, ImageCase{"a.tga", FIF_TARGA, 24, 0},
                                           ImageCase{"a.jpg", FIF_JPEG, 24, 40},
                                           ImageCase{"alpha.png", FIF_PNG, 32, 0}),
                         [](const ::testing::TestParamInfo<ImageCase>& param) {
                             std::string name = param.param.file;
                             name.erase(name.find('.'), 1);
                             return name;
                         });

class TextureFailureTest : public zenthra::test::GlTest {
protected:
    zenthra::test::TempDir dir;
};

TEST_F(TextureFailureTest, NormalMapOnUnitOneLeavesUnitOneActive)
{
    Texture* texture = new Texture(writeImage(dir.file("n.png"), FIF_PNG, 4, 4, 24), 1);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE1);
    glActiveTexture(GL_TEXTURE0);
    destroyTexture(texture);
}

TEST_F(TextureFailureTest, ContentsDecideTheTypeBeforeTheExtension)
{
    const std::string png = writeImage(dir.file("real.png"), FIF_PNG, 3, 2, 24);
    std::filesystem::rename(png, dir.file("named.jpg"));
    Image image;
    ASSERT_TRUE(image.load(dir.file("named.jpg")));
    EXPECT_EQ(image.width(), 3u);
    EXPECT_EQ(image.height(), 2u);
    EXPECT_EQ(image.pixels()[FI_RGBA_RED], channel(0, 0, 0)) << "decoded losslessly, as the PNG it is";
}

// A GIF's reader cannot tell its size without decoding it, so a small file
// could make it allocate gigabytes: such pictures are refused unread.
TEST_F(TextureFailureTest, PictureWhoseSizeCannotBeReadFirstIsRefused)
{
    FIBITMAP* bitmap = FreeImage_Allocate(4, 4, 8);
    ASSERT_TRUE(FreeImage_Save(FIF_GIF, bitmap, dir.file("small.gif").c_str(), 0));
    FreeImage_Unload(bitmap);
    Image image;
    EXPECT_FALSE(image.load(dir.file("small.gif")));
    EXPECT_EQ(image.pixels(), nullptr);
}

// Wider than the driver's largest texture: the upload would fail and the
// texture would sample black. One plain colour shows any damage done in scaling.
TEST_F(TextureFailureTest, ImageWiderThanTheDriverTakesIsScaledDownInsteadOfFailing)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    FIBITMAP* bitmap = FreeImage_Allocate(largest + 1, 2, 24);
    const RGBQUAD orange{20, 140, 250, 0};
    FreeImage_FillBackground(bitmap, &orange);
    FreeImage_Save(FIF_PNG, bitmap, dir.file("wide.png").c_str(), 0);
    FreeImage_Unload(bitmap);

    Texture* texture = new Texture(dir.file("wide.png"), 0);
    int width = 0, height = 0;
    const std::vector<unsigned char> data = texels(*texture, width, height);
    EXPECT_EQ(width, largest);
    EXPECT_EQ(height, 1);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0], 250);
    EXPECT_EQ(data[1], 140);
    EXPECT_EQ(data[2], 20);
    EXPECT_TRUE(zenthra::test::takeGlErrors().empty());
    destroyTexture(texture);
}

TEST_F(TextureFailureTest, MissingFileEndsTheGame)
{
    EXPECT_EXIT(loadTexture(dir.file("missing.jpg")), ::testing::ExitedWithCode(255), "^Failed to load Texture\n$");
}

// A death test's child runs in a temporary folder of its own, so only the file's name is known here.
TEST_F(TextureFailureTest, MissingFileIsNamedOnStandardErrorWithHowToStartTheGame)
{
    EXPECT_EXIT(loadTextureExplained(dir.file("missing.jpg")), ::testing::ExitedWithCode(255),
                "^zenthra: cannot open /.+/missing\\.jpg; .*launcher \"zenthra\".*\"make play\".*\n$");
}

// A file that is there but broken is not a matter of where the game started.
TEST_F(TextureFailureTest, BrokenFileThatOpensGetsNoExplanation)
{
    EXPECT_EXIT(loadTextureExplained(dir.write("notes.png", "not an image at all")), ::testing::ExitedWithCode(255),
                "^$");
}

TEST_F(TextureFailureTest, TextWithAnImageExtensionEndsTheGame)
{
    EXPECT_EXIT(loadTexture(dir.write("notes.png", "not an image at all")), ::testing::ExitedWithCode(255),
                "^Failed to load Texture\n$");
}

}  // namespace
