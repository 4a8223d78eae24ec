/*
 * Draws small scenes with a shadow pass and a lit pass, then judges the shadows by the brightness
 * of the pixels read back. A test fills the scene list, draws a frame, and projects world points
 * to the screen to find where to read. The readings come from the last frame drawn, so they must
 * be taken before the next one. Light, camera and projection are fixed for the fixture, which lets
 * the tests work out by hand where a shadow must fall.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/shader.h"
#include "render/texture.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/gl_test.h"
#include "tests/support/render_box.h"
#include "tests/support/shadow_cube.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uniforms.h"

using zenthra::render::Shader;
using zenthra::render::Texture;

namespace zenthra::test {

using render::destroyShader;
using render::destroyTexture;

namespace {

using render::setUniform;

// These set the viewport and the mapping from world to window. The projection member writes its
// aspect ratio out as 800 / 600, so a new size must be changed there as well.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Holds plain pointers only; the boxes and textures belong to the fixture and must outlive the
// list.
struct Placed {
    const RenderBox* box;
    glm::mat4 model;
    Texture* texture;
};

// Scales first and moves second, so the centre is not scaled: a vertex v lands at center + size *
// v. For the floor, with centre y -0.1 and size 0.2, a vertex at 0.5 lands at y = 0.
glm::mat4 placed(glm::vec3 center, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), center), size); }

// A floor, a white box beside the light and a slab between the light and the
// floor, drawn as the game draws its level: shadow cube first, then blinnPhong.
class ShadowRenderTest : public GlTest {
protected:
    void SetUp() override
    {
        // The base comes first because everything created below needs its GL context.
        GlTest::SetUp();
        // The texture and shader paths below are relative to the runtime directory.
        ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
        floorTexture = new Texture("Textures/wall9.jpg", 0);
        whiteTexture = new Texture("Textures/light.jpg", 0);
        lit = new Shader("Zenthra/Shader/blinnPhong.vert", "Zenthra/Shader/blinnPhong.frag");
        lamp = new Shader("Zenthra/Shader/lightShader.vert", "Zenthra/Shader/lightShader.frag");
        shadows = std::make_unique<ShadowCube>();
        floorBox = std::make_unique<RenderBox>(glm::vec3(14.0f, 0.2f, 14.0f));
        unitBox = std::make_unique<RenderBox>(glm::vec3(1.0f));
        slab = std::make_unique<RenderBox>(glm::vec3(0.8f, 0.1f, 0.8f));
    }
    void TearDown() override
    {
        destroyShader(lit);
        destroyShader(lamp);
        destroyTexture(floorTexture);
        destroyTexture(whiteTexture);
        // Released by hand because the members would otherwise live until the fixture is
        // destroyed, which is after the base's TearDown has run.
        shadows.reset();
        floorBox.reset();
        unitBox.reset();
        slab.reset();
        GlTest::TearDown();
    }

    // Without casters the cube map stays cleared to the far plane: nothing is in shadow.
    void drawFrame(bool castShadows = true)
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        shadows->render(light, [&](GLuint program) {
            // Without casters the loop runs over an empty list, but the shadow pass still takes
            // place and clears the cube, so no depth is left over from an earlier frame.
            for (const Placed& object : castShadows ? scene : std::vector<Placed>{}) {
                setUniform(program, "modelMatrix", object.model);
                object.box->draw();
            }
        });

        // Needed on each frame: the shadow pass leaves the viewport at the size of a cube face.
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit->program);
        // The cube stays on unit 1 for the whole loop, while the objects' colour textures take
        // turns on unit 0.
        bindSampler(lit->program, "cm_z_tex", 1, GL_TEXTURE_CUBE_MAP, shadows->texture());
        setUniform(lit->program, "near_far", shadows->nearFar());
        setUniform(lit->program, "cameraPosition", eye);
        setUniform(lit->program, "viewMatrix", view);
        setUniform(lit->program, "projectionMatrix", projection);
        render::setVec3ArrayUniform(lit->program, "lightPositions", &light.x, 1);
        setUniform(lit->program, "objectColor", glm::vec3(1.0f));
        for (const Placed& object : scene) {
            bindSampler(lit->program, "colorTexture", 0, GL_TEXTURE_2D, object.texture->id);
            setUniform(lit->program, "modelMatrix", object.model);
            object.box->draw();
        }
        glUseProgram(lamp->program);
        bindSampler(lamp->program, "colorTexture", 0, GL_TEXTURE_2D, whiteTexture->id);
        setUniform(lamp->program, "viewMatrix", view);
        setUniform(lamp->program, "projectionMatrix", projection);
        // The lamp box marks the light's place. It is not in the scene list, so it is never drawn
        // as a caster.
        setUniform(lamp->program, "modelMatrix", placed(light, glm::vec3(0.1f)));
        unitBox->draw();
        glUseProgram(0);
    }

    // Mean brightness of a 5 x 5 pixel patch where the world point lands on screen.
    float brightnessAt(glm::vec3 world)
    {
        // The window coordinates count from the bottom left, as GL's do. Starting 2 pixels lower
        // on both axes centres the patch: x = 400.7 reads columns 398 to 402. The point must be on
        // screen and not hidden, or the patch shows whatever stands in front of it.
        const glm::vec3 window = glm::project(world, view, projection, glm::vec4(0, 0, kWidth, kHeight));
        const std::vector<unsigned char> patch = readPixels(static_cast<int>(window.x) - 2,
                                                            static_cast<int>(window.y) - 2, 5, 5);
        float sum = 0.0f;
        for (unsigned char c : patch)
            sum += c;
        // The mean runs over all bytes of the patch, so the colour channels count equally.
        return sum / patch.size();
    }

    Texture* floorTexture = nullptr;
    Texture* whiteTexture = nullptr;
    Shader* lit = nullptr;
    Shader* lamp = nullptr;
    // GL objects, made once the test's context exists.
    std::unique_ptr<ShadowCube> shadows;
    std::unique_ptr<RenderBox> floorBox;
    std::unique_ptr<RenderBox> unitBox;
    std::unique_ptr<RenderBox> slab;
    const glm::vec3 light{0.0f, 2.5f, 0.0f};
    const glm::vec3 eye{-2.0f, 3.5f, 6.5f};
    // Uses eye, which must stay declared above it because members are initialised in order of
    // declaration.
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(-0.5f, 0.3f, 0.0f), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 40.0f);
    std::vector<Placed> scene;
};

TEST_F(ShadowRenderTest, SideFacingTheLightIsBrighterAndTheSlabShadowsTheFloor)
{
    scene = {{floorBox.get(), placed({0.0f, -0.1f, 0.0f}, {14.0f, 0.2f, 14.0f}), floorTexture},
             {unitBox.get(), placed({2.0f, 0.5f, 0.0f}, glm::vec3(1.0f)), whiteTexture},
             {slab.get(), placed({-1.5f, 1.2f, 0.0f}, {0.8f, 0.1f, 0.8f}), whiteTexture}};
    drawFrame();
    std::filesystem::create_directories(ZENTHRA_PICTURES_DIR);
    savePng(std::string(ZENTHRA_PICTURES_DIR) + "/shadow_scene.png", kWidth, kHeight);

    // The slab's shadow falls where the ray from the light through its centre meets the floor.
    const float reach = light.y / (light.y - 1.2f);
    // Here reach is 2.5 / 1.3, about 1.92, so the ray meets the floor at x = -1.5 * 1.92, about
    // -2.88, with y = 0 and z = 0.
    const glm::vec3 shadowCenter = light + reach * (glm::vec3(-1.5f, 1.2f, 0.0f) - light);
    // The middle of the box's side at x = 2 - 0.5, which is turned towards the light at x = 0. The
    // next point is on the side at z = 0.5; the light at z = 0 lies behind that plane, so only
    // ambient light is expected there.
    const float facing = brightnessAt({1.5f, 0.5f, 0.0f});
    const float away = brightnessAt({2.0f, 0.5f, 0.5f});
    const float shadowed = brightnessAt({shadowCenter.x, 0.0f, 0.0f});
    // The slab's half depth of 0.4 grows to about 0.77 on the floor, so z = 1.9 is well outside
    // the shadow at the same x.
    const float beside = brightnessAt({shadowCenter.x, 0.0f, 1.9f});
    EXPECT_GT(facing, 1.5f * away) << "facing " << facing << ", away " << away;
    EXPECT_GT(beside, 1.5f * shadowed) << "lit floor " << beside << ", shadow " << shadowed;
    EXPECT_GT(shadowed, 5.0f) << "ambient light keeps the shadow from going black";
}

// The half-shadow along the slab's shadow edge on a white floor: the
// brightness of 2 x 2 pixel blocks (any such block takes every sample of
// the soft edge) on the floor from the shadow's middle outwards, a pixel a
// step. A hard edge would go from shadow to light within a block.
TEST_F(ShadowRenderTest, SlabShadowHasASoftEdge)
{
    scene = {{floorBox.get(), placed({0.0f, -0.1f, 0.0f}, {14.0f, 0.2f, 14.0f}), whiteTexture},
             {slab.get(), placed({-1.5f, 1.2f, 0.0f}, {0.8f, 0.1f, 0.8f}), whiteTexture}};
    drawFrame();
    const float reach = light.y / (light.y - 1.2f);
    const glm::vec3 shadowCenter = light + reach * (glm::vec3(-1.5f, 1.2f, 0.0f) - light);
    const glm::vec3 from = glm::project(glm::vec3(shadowCenter.x, 0.0f, 0.0f), view, projection,
                                        glm::vec4(0, 0, kWidth, kHeight));
    const glm::vec3 to = glm::project(glm::vec3(shadowCenter.x, 0.0f, 1.9f), view, projection,
                                      glm::vec4(0, 0, kWidth, kHeight));
    // The distance in whole pixels, so consecutive blocks lie about one pixel apart and overlap.
    // It must not be 0, since the loop divides by it; the two end points are 1.9 units apart on
    // the floor.
    const int steps = static_cast<int>(glm::length(glm::vec2(to - from)));
    std::vector<float> profile;
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 at = glm::mix(glm::vec2(from), glm::vec2(to), static_cast<float>(i) / steps);
        const std::vector<unsigned char> block = readPixels(static_cast<int>(at.x), static_cast<int>(at.y), 2, 2);
        float sum = 0.0f;
        for (unsigned char c : block)
            sum += c;
        profile.push_back(sum / block.size());
    }
    const float dark = *std::min_element(profile.begin(), profile.end());
    const float bright = *std::max_element(profile.begin(), profile.end());
    // The band below is measured between these two extremes, so without a clear shadow in the
    // profile its count would mean nothing.
    ASSERT_GT(bright, 1.5f * dark);
    std::string seen;
    int between = 0;
    for (float b : profile) {
        // Counts blocks in the middle 70 percent of the range. With dark 20 and bright 120, only
        // values above 35 and below 105 count, so small variations within the shadow or the lit
        // floor are left out.
        between += b > dark + 0.15f * (bright - dark) && b < bright - 0.15f * (bright - dark) ? 1 : 0;
        seen += std::to_string(static_cast<int>(b)) + " ";
    }
    EXPECT_GE(between, 3) << "blocks from the shadow's middle outwards: " << seen;
}

// A surface that nothing stands over must look the same with and without the
// shadow map: any difference is the surface shadowing itself (acne).
TEST_F(ShadowRenderTest, OpenFloorDoesNotShadowItself)
{
    scene = {{floorBox.get(), placed({0.0f, -0.1f, 0.0f}, {14.0f, 0.2f, 14.0f}), whiteTexture}};
    // All at y = 0, the top of the floor.
    const glm::vec3 points[] = {{-3, 0, 0}, {-2, 0, 2}, {0, 0, 3}, {-4, 0, 1.5f}, {1, 0, 1}, {-1, 0, -1}};
    // The reference frame, whose readings are stored before the second frame overwrites them.
    drawFrame(false);
    std::vector<float> unshadowed;
    for (glm::vec3 p : points)
        unshadowed.push_back(brightnessAt(p));
    // The floor is now the only caster, so a point that gets darker can only be shadowed by the
    // floor itself. The tolerance is 2 brightness levels out of 255.
    drawFrame(true);
    for (size_t i = 0; i < unshadowed.size(); ++i)
        EXPECT_NEAR(brightnessAt(points[i]), unshadowed[i], 2.0f) << points[i].x << ", " << points[i].z;
}

}  // namespace
}  // namespace zenthra::test
