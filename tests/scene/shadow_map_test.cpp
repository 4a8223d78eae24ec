#include "scene/shadow_map.h"

#include "platform/screen_size.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

namespace zenthra::scene {

using platform::screenWidth;

namespace {

GLint driverLimit(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

struct WidthCase {
    const char* name;
    int windowWidth;
    bool driverHoldsIt;  // a cube map this wide fits the driver's limits and memory
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

// The window width decides the faces of the shadow cube map; a driver that
// refuses that size must still get a complete framebuffer of a size it takes.
class ShadowMapWidthTest : public test::GlTest, public ::testing::WithParamInterface<WidthCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        savedWidth = screenWidth;
        screenWidth = GetParam().windowWidth;
    }

    void TearDown() override
    {
        screenWidth = savedWidth;
        GlTest::TearDown();
    }

    int savedWidth = 0;
};

TEST_P(ShadowMapWidthTest, FacesAreAsWideAsTheDriverHoldsAndTheFramebufferIsComplete)
{
    const WidthCase& c = GetParam();
    test::ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
    auto* map = new ShadowMap("Zenthra/Shader/shadowMapping.vert", "Zenthra/Shader/shadowMapping.frag",
                              "Zenthra/Shader/shadowMapping.geom");

    EXPECT_EQ(map->mapHeight, map->mapWidth);
    EXPECT_LE(map->mapWidth, c.windowWidth);
    EXPECT_LE(map->mapWidth, driverLimit(GL_MAX_CUBE_MAP_TEXTURE_SIZE));
    EXPECT_LE(map->mapWidth, driverLimit(GL_MAX_FRAMEBUFFER_WIDTH));
    if (c.driverHoldsIt) {
        EXPECT_EQ(map->mapWidth, c.windowWidth);
    } else {
        EXPECT_GE(map->mapWidth, 1024) << "halved only as far as the driver needs";
    }

    glBindTexture(GL_TEXTURE_CUBE_MAP, map->depthCubeMap);
    GLint faceWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_TEXTURE_WIDTH, &faceWidth);
    EXPECT_EQ(faceWidth, map->mapWidth) << "every face was allocated";
    glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    delete map;
}

// llvmpipe takes cube maps up to 16384 wide but holds only about a gigabyte
// in one texture, so a 9000-wide one is refused for its memory.
INSTANTIATE_TEST_SUITE_P(Widths, ShadowMapWidthTest,
                         ::testing::Values(WidthCase{"Window800", 800, true}, WidthCase{"Window1366", 1366, true},
                                           WidthCase{"BeyondTheDriversMemory", 9000, false},
                                           WidthCase{"BeyondTheDriversLimits", 100000, false}),
                         [](const ::testing::TestParamInfo<WidthCase>& param) {
                             return std::string(param.param.name);
                         });

class ShadowMapSizeTest : public test::GlTest {};

TEST_F(ShadowMapSizeTest, IsAtLeastOneTexel)
{
    EXPECT_EQ(shadowMapSize(0), 1);
    EXPECT_EQ(shadowMapSize(-5), 1);
}

}  // namespace
}  // namespace zenthra::scene
