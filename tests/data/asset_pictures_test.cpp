// Renders every screen image and every model with the game's own programs
// into build/pictures, for a person to look at, and checks what can be
// checked in numbers: where things land and what colour they show.
#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/hud.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/gl_test.h"
#include "tests/support/render_box.h"
#include "tests/support/shadow_cube.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "tests/support/uniforms.h"

namespace zenthra::test {

using render::Shader;
using render::Texture;

namespace {

using render::setUniform;

// The projection's 800/600 aspect and the pixel positions worked out in the tests assume this
// size, so they change together.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// In bytes this rounds to (115, 117, 122), the value foreground() measures against. A test that
// counts foreground pixels has to clear to this colour first.
const glm::vec3 kBackground(0.45f, 0.46f, 0.48f);

glm::mat4 translation(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

struct Pixel {
    int r, g, b;
};

// Owns what a test loads and holds the view it draws with. A test loads through program(),
// texture() and mesh(), sets eye, view and light, then clears, calls setFrame() and draw(), saves
// the picture and reads pixels back from the same frame.
class AssetPictureTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // save() uses this path after the working directory has changed, so it must be absolute to
        // mean the same folder both times.
        std::filesystem::create_directories(ZENTHRA_PICTURES_DIR);
        // The loaders get paths relative to the runtime folder, such as Textures/duck.png, so this
        // has to be in place before a test loads anything.
        inRuntime = std::make_unique<ScopedWorkingDirectory>(ZENTHRA_RUNTIME_DIR);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    // Releases the GL objects here because the members' destructors run only after TearDown, when
    // the base class has already finished its own. The shader and texture lists hold raw pointers,
    // which no destructor would free.
    void TearDown() override
    {
        for (Shader* shader : shaders)
            destroyShader(shader);
        for (Texture* texture : textures)
            destroyTexture(texture);
        meshes.clear();
        inRuntime.reset();
        GlTest::TearDown();
    }

    // Loads a vertex and fragment pair by its shared name: "gameInfo" opens
    // Zenthra/Shader/gameInfo.vert and gameInfo.frag. Each call makes a new program. The fixture
    // keeps ownership, so callers must not destroy it.
    Shader* program(const std::string& name)
    {
        shaders.push_back(new Shader("Zenthra/Shader/" + name + ".vert", "Zenthra/Shader/" + name + ".frag"));
        return shaders.back();
    }
    // Callers pass unit 1 for normal maps, the same unit they later name in bindSampler, and leave
    // colour textures on unit 0. The fixture destroys the texture in TearDown.
    Texture* texture(const std::string& path, int unit = 0)
    {
        textures.push_back(new Texture(path, unit));
        return textures.back();
    }
    // The index picks one sub-mesh of the file. The returned reference stays good while more
    // meshes are added, because a growing vector moves the unique_ptrs and not the meshes they
    // point to.
    scene::Mesh& mesh(const std::string& path, Shader* shader, Texture* colors, unsigned index = 0)
    {
        meshes.push_back(std::make_unique<scene::Mesh>(path, shader, colors, index));
        return *meshes.back();
    }

    // Clears depth along with colour, otherwise the previous picture's depth would hide parts of
    // the next one. glClear ignores the viewport but obeys the scissor, so call it with the
    // scissor test off to clear the whole window.
    void clear(glm::vec3 color)
    {
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The uniforms every lit program of the game receives each frame.
    void setFrame(GLuint shaderProgram)
    {
        // draw() sets modelMatrix without selecting a program itself, so setFrame() for the mesh's
        // program comes before it.
        glUseProgram(shaderProgram);
        setUniform(shaderProgram, "viewMatrix", view);
        setUniform(shaderProgram, "projectionMatrix", projection);
        setUniform(shaderProgram, "cameraPosition", eye);
        // One light, passed by the address of its first component, as the three floats of a vec3
        // lie next to each other.
        render::setVec3ArrayUniform(shaderProgram, "lightPositions", &light.x, 1);
    }

    // Binds the mesh's own texture to unit 0 on each call, so a texture left there by an earlier
    // draw is replaced. A mesh made with a null texture leaves the unit as it is.
    void draw(scene::Mesh& piece, const glm::mat4& model)
    {
        const GLuint p = piece.getShader()->program;
        if (piece.getTexture())
            bindSampler(p, "colorTexture", 0, GL_TEXTURE_2D, piece.getTexture()->id);
        setUniform(p, "modelMatrix", model);
        piece.draw();
    }

    void save(const std::string& name)
    {
        savePng(std::string(ZENTHRA_PICTURES_DIR) + "/" + name + ".png", kWidth, kHeight);
    }

    // Window coordinates, with y counted upwards from the bottom row, as in the other pixel
    // helpers.
    Pixel at(int x, int y)
    {
        const std::vector<unsigned char> p = readPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }

    // Pixels of the rectangle that differ clearly from the background colour.
    std::vector<Pixel> foreground(int x, int y, int width, int height)
    {
        const std::vector<unsigned char> rgb = readPixels(x, y, width, height);
        const glm::ivec3 background(glm::round(kBackground * 255.0f));
        std::vector<Pixel> found;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            const Pixel p{rgb[i], rgb[i + 1], rgb[i + 2]};
            // Adds up the distances of the three channels, so rounding noise stays below the
            // limit. Against (115, 117, 122), a pixel of (123, 125, 130) differs by 24 and is left
            // out, while (124, 125, 130) differs by 25 and counts.
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 24)
                found.push_back(p);
        }
        return found;
    }

    glm::vec3 mean(const std::vector<Pixel>& pixels)
    {
        glm::vec3 sum(0.0f);
        for (const Pixel& p : pixels)
            sum += glm::vec3(p.r, p.g, p.b);
        // No pixels gives black instead of a division by zero. Black fails a lower bound such as r
        // > 150 but passes an upper one, so an upper bound alone proves nothing about an empty
        // rectangle.
        return pixels.empty() ? sum : sum / static_cast<float>(pixels.size());
    }

    glm::vec3 eye{0.0f, 0.2f, 2.4f};
    glm::vec3 light{1.5f, 2.5f, 3.0f};
    // Computed once from the starting eye. A test that moves eye must set view again too, and do
    // both before setFrame(), or the shading would use another camera position than the geometry.
    glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0, 1, 0));
    // With a half angle of 30 degrees, one unit at distance 1 covers 300 / tan 30 = 519.6 pixels.
    // The pixel figures in the tests follow from this.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 40.0f);

private:
    std::unique_ptr<ScopedWorkingDirectory> inRuntime;
    std::vector<Shader*> shaders;
    std::vector<Texture*> textures;
    std::vector<std::unique_ptr<scene::Mesh>> meshes;
};

// Each screen sits on the panel's front face, 1 x 1 unit at distance 1 from
// the eye: with a 60 degree view that is 87 % of the window's height.
TEST_F(AssetPictureTest, ScreensFillACentredSquareOfTheWindow)
{
    Shader* info = program("gameInfo");
    RenderBox panel(glm::vec3(1.0f), true);
    for (const char* name : {"startscreen", "help", "gameOver", "won"}) {
        Texture* image = texture(std::string("Textures/") + name + ".jpg");
        // Black rather than kBackground, because the rows below count as image when any channel is
        // above zero.
        clear(glm::vec3(0.0f));
        glUseProgram(info->program);
        setUniform(info->program, "projectionMatrix", projection);
        // This program gets no view matrix, so the panel is placed in eye space. Its centre at
        // -1.5 and half depth of 0.5 put the front face at z = -1.
        setUniform(info->program, "modelMatrix", translation({0.0f, 0.0f, -1.5f}));
        bindSampler(info->program, "colorTexture", 0, GL_TEXTURE_2D, image->id);
        panel.draw();
        save(std::string("screen_") + name);

        int rows = 0;
        for (int y = 0; y < kHeight; ++y) {
            const Pixel p = at(kWidth / 2, y);
            rows += p.r + p.g + p.b > 0 ? 1 : 0;
        }
        // A height of 1 out of the visible 2 * tan 30 = 1.155 is 0.866, or 519.6 rows of 600. The
        // margin of 8 also covers the few pure black pixels an image may have in its middle
        // column.
        EXPECT_NEAR(rows, 0.866 * kHeight, 8) << name;
        // The square reaches 259.8 pixels to each side, so x = 135 lies about 5 pixels outside its
        // left edge. Stretched to the window's 4:3 shape, it would reach 346 pixels and cover this
        // point.
        const std::vector<unsigned char> left = readPixels(kWidth / 2 - 265, kHeight / 2, 1, 1);
        EXPECT_EQ(left[0] + left[1] + left[2], 0) << name << ": the image is square, not stretched";
    }
}

// Three enemies, red, green and blue, drawn piece by piece as the enemy does,
// with the duck spinning above each.
TEST_F(AssetPictureTest, RobotsShowTheirColoursAndTheDuckAboveThem)
{
    Shader* lit = program("blinnPhong");
    Shader* duckProgram = program("enemyShader");
    Texture* body = texture("Textures/light.jpg");
    Texture* eyes = texture("Textures/eve/eve_eyes_04.png");
    Texture* duckSkin = texture("Textures/duck.png");
    Texture* bumps = texture("Textures/normal.jpg", 1);
    const char* robot = "Models/eve/eve_ld.dae";
    // The indices 5, 2, 4, 1, 6 and 7 are the drawn sub-meshes the catalogue lists for this model.
    // Sub-mesh 2 alone takes the eye texture.
    scene::Mesh& main = mesh(robot, lit, body, 5);
    scene::Mesh& part0 = mesh(robot, lit, eyes, 2);
    scene::Mesh& part1 = mesh(robot, lit, body, 4);
    scene::Mesh& part2 = mesh(robot, lit, body, 1);
    scene::Mesh& part3 = mesh(robot, lit, body, 6);
    scene::Mesh& part4 = mesh(robot, lit, body, 7);
    scene::Mesh& duck = mesh("Models/duck/duck.dae", duckProgram, duckSkin);
    ShadowCube noShadows;
    // Nothing is drawn into the cube, so nothing casts a shadow, yet the lit program still has a
    // cube map to sample. The viewport is set again afterwards because the cube is rendered before
    // the window.
    noShadows.render(light, [](GLuint) {});

    eye = glm::vec3(0.0f, 0.4f, 3.2f);
    view = glm::lookAt(eye, glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(0, 1, 0));
    glViewport(0, 0, kWidth, kHeight);
    clear(kBackground);
    const glm::vec3 colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(25.0f), glm::vec3(0, 1, 0));
    // The shift comes after the scale, so it is 2.5 * 100 = 250 robot units. Under the robot's own
    // scale of 0.003, the duck ends up 0.75 above the robot's origin and at 0.3 of its file size.
    const glm::mat4 duckPlace = glm::translate(glm::scale(glm::mat4(1.0f), glm::vec3(100.0f)), glm::vec3(0, 2.5f, 0));
    for (int i = 0; i < 3; ++i) {
        const glm::mat4 model = glm::translate(glm::scale(translation({(i - 1) * 1.1f, 0.0f, 0.0f}), glm::vec3(0.003f)),
                                               glm::vec3(0.0f, -0.15f, 0.0f));
        setFrame(lit->program);
        // Unit 1 holds the cube map here and the 2D normal map further down. The two do not
        // disturb each other, as each target of a unit has its own binding and they serve
        // different programs.
        bindSampler(lit->program, "cm_z_tex", 1, GL_TEXTURE_CUBE_MAP, noShadows.texture());
        setUniform(lit->program, "near_far", noShadows.nearFar());
        setUniform(lit->program, "objectColor", colors[i]);
        draw(main, model);
        draw(part0, model * turn);
        draw(part1, model * turn);
        draw(part2, model * turn);
        draw(part3, model);
        draw(part4, model);
        setFrame(duckProgram->program);
        bindSampler(duckProgram->program, "normalMap", 1, GL_TEXTURE_2D, bumps->id);
        draw(duck, model * turn * duckPlace);
    }
    glUseProgram(0);
    save("robots");

    // Each robot's column shows mostly its own colour; the duck's yellow sits above.
    for (int i = 0; i < 3; ++i) {
        // The robots land near x = 222, 400 and 577, so the 120 pixel wide columns read below do
        // not overlap.
        const int centerX = static_cast<int>(
            glm::project(glm::vec3((i - 1) * 1.1f, 0, 0), view, projection, glm::vec4(0, 0, kWidth, kHeight)).x);
        // The rectangle ends at y = 370, below the duck, which is sampled around y = 398. Its
        // yellow therefore stays out of the robot's average.
        const std::vector<Pixel> robotPixels = foreground(centerX - 60, 120, 120, 250);
        ASSERT_GT(robotPixels.size(), 8000u) << "robot " << i;
        const glm::vec3 average = mean(robotPixels);
        for (int c = 0; c < 3; ++c)
            if (c != i) {
                // Compares averages and not single pixels, since the eyes have a texture of their
                // own and highlights may be pale.
                EXPECT_GT(average[i], average[c] + 30.0f) << "robot " << i << " channel " << c;
            }
        // The duck's origin is at 0.75, so 0.85 aims a little way up its body.
        const glm::vec3 duckAt = glm::project(glm::vec3((i - 1) * 1.1f, 0.85f, 0.0f), view, projection,
                                              glm::vec4(0, 0, kWidth, kHeight));
        const glm::vec3 duckColor = mean(
            foreground(static_cast<int>(duckAt.x) - 12, static_cast<int>(duckAt.y) - 8, 24, 16));
        EXPECT_GT(duckColor.r, 150.0f) << "robot " << i;
        EXPECT_GT(duckColor.g, 110.0f) << "robot " << i;
        EXPECT_LT(duckColor.b, 90.0f) << "robot " << i;
    }
}

// The robot's coarse model, which the enemy draws from afar, against the
// full one at the same place: side by side in one picture for a person to
// compare (build/pictures/robot_detail_<metres>m.png, the full model on the
// left), and pixel by pixel in the numbers.
class RobotDetailTest : public AssetPictureTest, public ::testing::WithParamInterface<float> {
protected:
    // The robot `distance` away, drawn as the enemy draws it, in colour
    // `color`, with its spinning pieces turned by `spin`.
    void drawRobot(bool coarse, float distance, glm::vec3 color, float spin)
    {
        const char* robot = "Models/eve/eve_ld.dae";
        // The first call loads everything and later calls reuse it. The shadow cube is rendered
        // once with the light of that moment, so a test must set light before its first
        // drawRobot().
        if (!lit) {
            // Rendering the shadow cube may change the viewport, which the caller has already set
            // for this picture, so it is put back at the end of the block.
            GLint viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            lit = program("blinnPhong");
            duckProgram = program("enemyShader");
            body = texture("Textures/light.jpg");
            eyes = texture("Textures/eve/eve_eyes_04.png");
            bumps = texture("Textures/normal.jpg", 1);
            Texture* duckSkin = texture("Textures/duck.png");
            // The order matters to the drawing code below: entries 1 to 3, which are sub-meshes 2,
            // 4 and 1, turn with the spin, while entries 0, 4 and 5 stand still.
            for (unsigned index : {5u, 2u, 4u, 1u, 6u, 7u})
                full.push_back(&mesh(robot, lit, index == 2 ? eyes : body, index));
            fullDuck = &mesh("Models/duck/duck.dae", duckProgram, duckSkin);
            // Three pieces replace the six: 8 stands still, 9 and 10 turn, and 10 carries the
            // eyes.
            for (unsigned index : {8u, 9u, 10u})
                low.push_back(&mesh(robot, lit, index == 10 ? eyes : body, index));
            lowDuck = &mesh(robot, duckProgram, duckSkin, 11);
            noShadows = std::make_unique<ShadowCube>();
            noShadows->render(light, [](GLuint) {});
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
        const glm::mat4 model = glm::translate(glm::scale(translation({0.0f, 0.0f, -distance}), glm::vec3(0.003f)),
                                               glm::vec3(0.0f, -0.15f, 0.0f));
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(spin), glm::vec3(0, 1, 0));
        setFrame(lit->program);
        bindSampler(lit->program, "cm_z_tex", 1, GL_TEXTURE_CUBE_MAP, noShadows->texture());
        setUniform(lit->program, "near_far", noShadows->nearFar());
        setUniform(lit->program, "objectColor", color);
        if (coarse) {
            draw(*low[0], model);
            draw(*low[1], model * turn);
            draw(*low[2], model * turn);
        } else {
            draw(*full[0], model);
            for (int i = 1; i < 4; ++i)
                draw(*full[i], model * turn);
            draw(*full[4], model);
            draw(*full[5], model);
        }
        setFrame(duckProgram->program);
        bindSampler(duckProgram->program, "normalMap", 1, GL_TEXTURE_2D, bumps->id);
        const glm::mat4 duckPlace = glm::translate(glm::scale(glm::mat4(1.0f), glm::vec3(100.0f)),
                                                   glm::vec3(0, 2.5f, 0));
        // The coarse duck is a sub-mesh of the robot's own file and is drawn in robot coordinates,
        // so it takes no duckPlace. The full duck has its own file and needs that scale and shift.
        if (coarse)
            draw(*lowDuck, model * turn);
        else
            draw(*fullDuck, model * turn * duckPlace);
        glUseProgram(0);
    }

    // Null until the first drawRobot(), which uses this pointer to tell whether loading is done.
    // The shaders, textures and meshes below belong to the base fixture's lists; these are
    // borrowed pointers.
    Shader* lit = nullptr;
    Shader* duckProgram = nullptr;
    Texture* body = nullptr;
    Texture* eyes = nullptr;
    Texture* bumps = nullptr;
    std::vector<scene::Mesh*> full, low;
    scene::Mesh* fullDuck = nullptr;
    scene::Mesh* lowDuck = nullptr;
    std::unique_ptr<ShadowCube> noShadows;
};

// Draws both models with the same place, colour and spin into two full-window pictures and
// compares outline and colour. The side-by-side picture is drawn separately, for viewing only.
TEST_P(RobotDetailTest, CoarseRobotLooksLikeTheFullOne)
{
    const float distance = GetParam();
    eye = glm::vec3(0.0f, 0.3f, 0.0f);
    view = glm::lookAt(eye, glm::vec3(0.0f, 0.3f, -distance), glm::vec3(0, 1, 0));
    // Moves with the robot, which stands at z = -distance, so the light always has the same offset
    // of (1.5, 2, 1) from it and the distances differ in size rather than in lighting.
    light = glm::vec3(1.5f, 2.0f, 1.0f - distance);
    const glm::vec3 red(1, 0, 0);
    std::vector<unsigned char> pictures[2];
    for (int coarse = 0; coarse < 2; ++coarse) {
        glViewport(0, 0, kWidth, kHeight);
        clear(kBackground);
        drawRobot(coarse == 1, distance, red, 30.0f);
        pictures[coarse] = readPixels(0, 0, kWidth, kHeight);
    }
    // Side by side: each half of the window shows the middle of the view.
    clear(kBackground);
    for (int coarse = 0; coarse < 2; ++coarse) {
        // The viewport keeps its full size, so the robot is not squeezed, and only shifts: x =
        // -200 puts the middle of the view at 200, the centre of the left half, and x = 200 puts
        // it at 600.
        glViewport(coarse * kWidth / 2 - kWidth / 4, 0, kWidth, kHeight);
        glEnable(GL_SCISSOR_TEST);
        // The left viewport reaches to x = 600 and the right one starts at 200, so without the
        // scissor each drawing could spill into the other half.
        glScissor(coarse * kWidth / 2, 0, kWidth / 2, kHeight);
        drawRobot(coarse == 1, distance, red, 30.0f);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, kWidth, kHeight);
    // The cast drops the fraction, so two distances within the same whole metre would write to the
    // same file.
    save("robot_detail_" + std::to_string(static_cast<int>(distance)) + "m");

    const glm::ivec3 background(glm::round(kBackground * 255.0f));
    auto robotAt = [&](const std::vector<unsigned char>& rgb, int x, int y) {
        // Points outside the window count as background. A robot pixel on the window's border can
        // then never have nine robot neighbours and passes as part of the outline.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return false;
        const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * kWidth + x)];
        return std::abs(p[0] - background.r) + std::abs(p[1] - background.g) + std::abs(p[2] - background.b) > 24;
    };
    // Where only one of the two shows the robot, the full one's outline must
    // pass within a pixel: it has robot and background among its neighbours.
    long robotPixels = 0, farFromOutline = 0, bothShow = 0;
    double colourDifference = 0.0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inFull = robotAt(pictures[0], x, y);
            robotPixels += inFull ? 1 : 0;
            if (inFull != robotAt(pictures[1], x, y)) {
                int robotNeighbours = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        robotNeighbours += robotAt(pictures[0], x + dx, y + dy) ? 1 : 0;
                // The block of nine includes the pixel itself. Zero means the coarse robot shows
                // clear of the full one, and nine means it has a hole well inside it. Any count
                // from 1 to 8 means the outline passes here, and the mismatch is allowed.
                farFromOutline += robotNeighbours == 0 || robotNeighbours == 9 ? 1 : 0;
            } else if (inFull) {
                ++bothShow;
                for (int c = 0; c < 3; ++c) {
                    const size_t i = 3 * (static_cast<size_t>(y) * kWidth + x) + c;
                    colourDifference += std::abs(pictures[0][i] - pictures[1][i]);
                }
            }
        }
    }
    // Stops here if the full robot is hardly in the picture, as the limits below would mean
    // little.
    ASSERT_GT(robotPixels, 1000) << distance << " m";
    // At most half a percent of the robot's pixels, rounded down: 10 for a robot of 2000 pixels.
    EXPECT_LE(farFromOutline, robotPixels / 200) << distance << " m";
    // The sum covers three channels per shared pixel, so this is the mean difference of one
    // channel on the 0 to 255 scale.
    EXPECT_LT(colourDifference / (3.0 * static_cast<double>(bothShow)), 4.0) << distance << " m";
}

// The switching distance is read from Enemy, so the suite follows when that constant changes.
INSTANTIATE_TEST_SUITE_P(Distances, RobotDetailTest,
                         ::testing::Values(3.0f, scene::Enemy::kLowDetailDistance, 8.0f, 12.0f));

TEST_F(AssetPictureTest, DuckCloseUp)
{
    Shader* duckProgram = program("enemyShader");
    scene::Mesh& duck = mesh("Models/duck/duck.dae", duckProgram, texture("Textures/duck.png"));
    Texture* bumps = texture("Textures/normal.jpg", 1);
    eye = glm::vec3(1.2f, 0.9f, 1.5f);
    view = glm::lookAt(eye, glm::vec3(0.0f, 0.3f, 0.0f), glm::vec3(0, 1, 0));
    clear(kBackground);
    setFrame(duckProgram->program);
    bindSampler(duckProgram->program, "normalMap", 1, GL_TEXTURE_2D, bumps->id);
    // Drawn at the size stored in the file, without the 0.3 scale the duck has above a robot.
    draw(duck, glm::mat4(1.0f));
    glUseProgram(0);
    save("duck");
    const std::vector<Pixel> pixels = foreground(0, 0, kWidth, kHeight);
    EXPECT_GT(pixels.size(), 15000u);
    const glm::vec3 average = mean(pixels);
    EXPECT_GT(average.r, average.b + 60.0f) << "a yellow duck";
}

// The gun in eye space with each of its four skins, as the player sees it.
TEST_F(AssetPictureTest, GunSitsAtTheLowerRightInEachSkinsColour)
{
    Shader* gunProgram = program("gunShader");
    Texture* normals = texture("Textures/cylinder_normal.tga", 1);
    // The offset is in eye space: x = 0.09 and y = -0.05 at depth 0.18 project to about (660,
    // 156), inside the lower right quarter that is read below.
    const glm::mat4 model = glm::rotate(glm::scale(translation({0.09f, -0.05f, -0.18f}), glm::vec3(0.002f)),
                                        glm::radians(190.0f), glm::vec3(0, 1, 0));
    const struct {
        const char* name;
        glm::vec3 color;
    } skins[] = {{"white", {1, 1, 1}}, {"red", {1, 0, 0}}, {"green", {0, 1, 0}}, {"blue", {0, 0, 1}}};
    // The camera stands far from the origin and looks away from it. If the gun went through the
    // view matrix it would be behind the camera, and the pixel count would fail.
    eye = glm::vec3(5.0f, 0.0f, -5.0f);
    view = glm::lookAt(eye, eye + glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    light = glm::vec3(5.0f, 1.0f, -7.0f);
    for (const auto& skin : skins) {
        scene::Mesh& gun = mesh("Models/gun2.obj", gunProgram,
                                texture(std::string("Textures/gun_textures/gun_") + skin.name + ".tga"));
        clear(kBackground);
        setFrame(gunProgram->program);
        bindSampler(gunProgram->program, "normalMap", 1, GL_TEXTURE_2D, normals->id);
        draw(gun, model);
        glUseProgram(0);
        save(std::string("gun_") + skin.name);

        EXPECT_TRUE(foreground(0, kHeight / 2, kWidth / 2, kHeight / 2).empty()) << "nothing at the upper left";
        const std::vector<Pixel> pixels = foreground(kWidth / 2, 0, kWidth / 2, kHeight / 2);
        EXPECT_GT(pixels.size(), 15000u) << skin.name;
        const glm::vec3 average = mean(pixels);
        // White has no zero channel to compare, so that skin is held to the pixel count alone.
        if (skin.color != glm::vec3(1.0f)) {
            for (int c = 0; c < 3; ++c)
                if (skin.color[c] == 0.0f) {
                    // The dot product picks out the skin's own channel: for red, an average of
                    // (180, 90, 80) gives 180, so green and blue must each stay below 160.
                    EXPECT_LT(average[c], glm::dot(average, skin.color) - 20.0f) << skin.name << " channel " << c;
                }
        }
    }
}

// The pickup: its capsule in the item colour, seen through the translucent shell.
TEST_F(AssetPictureTest, PickupShowsItsColouredCapsuleThroughTheShell)
{
    Shader* itemProgram = program("itemShader");
    Texture* shellTexture = texture("Textures/wall9.jpg");
    // Whatever the last bound texture is, the capsule must not show it.
    Texture* stray = texture("Textures/lava.jpg");
    scene::Mesh& shell = mesh("Models/sphere/sphere.obj", itemProgram, shellTexture);
    scene::Mesh& capsule = mesh("Models/capsule.dae", itemProgram, stray);
    eye = glm::vec3(0.0f, 0.0f, 1.1f);
    view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    clear(kBackground);
    const glm::mat4 model = glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(0.3f)), glm::radians(40.0f),
                                        glm::normalize(glm::vec3(1, 1, 0)));
    // Relative to the shell. Multiplied by model, the capsule shrinks to 0.3 and turns together
    // with it.
    const glm::mat4 inside = glm::rotate(glm::scale(translation({0.0f, 0.5f, -0.2f}), glm::vec3(0.5f)),
                                         glm::radians(70.0f), glm::vec3(1, 0, 0));
    const GLuint p = itemProgram->program;
    setFrame(p);
    glActiveTexture(GL_TEXTURE0);
    // Leaves the lava texture on unit 0 and draws the capsule directly, without the draw() helper,
    // so that a capsule which wrongly showed a texture would lose its plain green.
    glBindTexture(GL_TEXTURE_2D, stray->id);
    setUniform(p, "transparency", 1.0f);
    setUniform(p, "item_color", glm::vec3(0, 1, 0));
    setUniform(p, "modelMatrix", model * inside);
    // The capsule goes first. The shell writes depth in front of it, so a capsule drawn later
    // would fail the depth test, and the blend would have nothing green to mix with.
    capsule.draw();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setUniform(p, "item_color", glm::vec3(1.0f));
    setUniform(p, "transparency", 0.5f);
    draw(shell, model);
    glDisable(GL_BLEND);
    glUseProgram(0);
    save("pickup");

    const std::vector<Pixel> centre = foreground(kWidth / 2 - 20, kHeight / 2 - 20, 40, 40);
    ASSERT_FALSE(centre.empty());
    const glm::vec3 average = mean(centre);
    EXPECT_GT(average.g, average.r + 25.0f) << "the green capsule shows through";
    EXPECT_GT(average.g, average.b + 25.0f);
    // A sphere of radius 0.3 seen from 1.1 away reaches about 147 pixels from the centre, so this
    // patch, 110 to 130 pixels out, still lies on the shell.
    const std::vector<Pixel> shellRing = foreground(kWidth / 2 + 110, kHeight / 2 - 10, 20, 20);
    EXPECT_FALSE(shellRing.empty()) << "the shell is visible around the capsule";
}

// A projectile: the sphere with the light texture, tinted by its colour.
TEST_F(AssetPictureTest, ProjectileSphereIsRoundAndTinted)
{
    Shader* lit = program("blinnPhong");
    scene::Mesh& sphere = mesh("Models/sphere/sphere.obj", lit, texture("Textures/light.jpg"));
    ShadowCube noShadows;
    noShadows.render(light, [](GLuint) {});
    glViewport(0, 0, kWidth, kHeight);
    clear(kBackground);
    setFrame(lit->program);
    bindSampler(lit->program, "cm_z_tex", 1, GL_TEXTURE_CUBE_MAP, noShadows.texture());
    setUniform(lit->program, "near_far", noShadows.nearFar());
    setUniform(lit->program, "objectColor", glm::vec3(0, 0, 1));
    draw(sphere, translation({0.0f, 0.1f, 0.0f}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)));
    glUseProgram(0);
    save("projectile");

    const glm::vec3 center = glm::project(glm::vec3(0, 0.1f, 0), view, projection, glm::vec4(0, 0, kWidth, kHeight));
    // The 0.5 is the sphere's scale from the draw call above and must change with it. The
    // projected radius comes to 108 pixels.
    const glm::vec3 rim = glm::project(glm::vec3(0.5f, 0.1f, 0), view, projection, glm::vec4(0, 0, kWidth, kHeight));
    const int radius = static_cast<int>(rim.x - center.x);
    const std::vector<Pixel> disc = foreground(static_cast<int>(center.x) - radius, static_cast<int>(center.y) - radius,
                                               2 * radius, 2 * radius);
    // At radius 108 the expected count is about 36644, give or take 2931. A shape that filled the
    // whole rectangle would have 46656 pixels and fail.
    EXPECT_NEAR(disc.size(), 3.14159 * radius * radius, 0.08 * 3.14159 * radius * radius) << "a round disc";
    const glm::vec3 average = mean(disc);
    EXPECT_GT(average.b, average.r + 40.0f);
}

// The aiming dot at the centre and the ammunition dots of 3 red, 2 green and
// 5 blue shots, drawn by the main pass's own HUD step over a plain frame.
TEST_F(AssetPictureTest, HudDotsAreRoundVisibleAndWhereTheGamePutsThem)
{
    TestWorld world;
    Camera player(glm::vec3(0.0f));
    player.redAmmo = 3;
    player.greenAmmo = 2;
    player.blueAmmo = 5;
    // The HUD reads its ammunition through the global camera. It points at a local object during
    // the drawing, so it must be put back before that object goes out of scope.
    Camera* const previousCamera = ::camera;
    ::camera = &player;
    {
        scene::Scene hudScene;
        scene::HUD dots(&mesh("Models/sphere/sphere.obj", program("HUD"), nullptr));
        hudScene.hud = &dots;
        hudScene.frameView.layOut(kWidth, kHeight, kWidth, kHeight, 1.0f);
        // A middle grey of about 179 to 184 per channel, which fails the white test's limit of 200
        // and the limit of 90 on the colour tests' dark channel. An undrawn dot therefore cannot
        // pass.
        clear(glm::vec3(0.7f, 0.7f, 0.72f));
        hudScene.drawHud();
        save("hud");
    }
    ::camera = previousCamera;

    const Pixel centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(std::min(centre.r, std::min(centre.g, centre.b)), 200) << "white aiming dot at the centre";
    // The first red dot is 0.05 right of the centre in device coordinates: 20 pixels at 800 wide.
    int redRun = 0;
    // Scans x = 414 to 424 around the dot's centre at 420. If the next dot touched this one, the
    // red run would go on to the end and exceed 7.
    for (int px = kWidth / 2 + 14; px < kWidth / 2 + 25; ++px) {
        const Pixel p = at(px, kHeight / 2);
        redRun += p.r > 150 && p.g < 90 ? 1 : 0;
    }
    EXPECT_GE(redRun, 3) << "the ammunition dots are big enough to see";
    EXPECT_LE(redRun, 7) << "neighbouring dots stay apart";
    // The first green dot is 0.05 above the centre, which is 15 pixels at 600 high.
    const Pixel green = at(kWidth / 2, kHeight / 2 + 15);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r, 90);
    // The dots follow each other every 8 pixels, so this is the fifth blue one, at x = 348. It is
    // there only if the full count of five is drawn.
    const Pixel blue = at(kWidth / 2 - 20 - 8 * 4, kHeight / 2);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 90);
}

// A corner of a level built from the game's surfaces, drawn as the main pass
// does: shadow cube from the light, lit objects, then the toon block with its
// back-face outline, and the visible light.
TEST_F(AssetPictureTest, LevelSurfacesTogether)
{
    Shader* lit = program("blinnPhong");
    Shader* toon = program("toon2");
    Shader* outline = program("toonBackfaces");
    Shader* lamp = program("lightShader");
    struct Surface {
        glm::vec3 center;
        glm::vec3 size;
        Texture* texture;
        glm::vec3 color;
        bool stretch;
    };
    const std::vector<Surface> surfaces = {
        {{0.0f, -0.1f, 0.0f}, {16.0f, 0.2f, 16.0f}, texture("Textures/wall9.jpg"), {1, 1, 1}, false},
        {{0.0f, 2.5f, -4.1f}, {16.0f, 5.0f, 0.2f}, texture("Textures/wall6.jpg"), {1, 1, 1}, false},
        {{-4.1f, 2.5f, 0.0f}, {0.2f, 5.0f, 16.0f}, texture("Textures/wall6.jpg"), {1, 1, 1}, false},
        {{-2.5f, 0.75f, -2.5f}, {2.0f, 1.5f, 2.0f}, texture("Textures/wall4_n.jpg"), {1, 0, 0}, false},
        {{1.5f, 0.05f, 1.5f}, {3.0f, 0.1f, 2.0f}, texture("Textures/lava.jpg"), {1, 1, 1}, false},
        {{1.2f, 1.0f, -3.0f}, {2.0f, 2.0f, 2.0f}, texture("Textures/door.jpg"), {1, 1, 1}, true},
    };
    std::vector<std::unique_ptr<RenderBox>> boxes;
    // Built in the same order as surfaces, as both passes below pair them by index.
    for (const Surface& surface : surfaces)
        boxes.push_back(std::make_unique<RenderBox>(surface.size, surface.stretch));
    // The scale applies before the translation, so a surface's size does not move its centre.
    auto placement = [](const Surface& surface) { return glm::scale(translation(surface.center), surface.size); };
    // Kept out of surfaces because it has its own programs. The shadow pass does not draw it
    // either, so it casts no shadow here.
    const Surface block{{-1.0f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, texture("Textures/hull08.jpg"), {1, 1, 1}, false};
    RenderBox blockBox(block.size);
    RenderBox lampBox(glm::vec3(1.0f));
    Texture* lampTexture = texture("Textures/light.jpg");

    light = glm::vec3(0.5f, 3.0f, 0.0f);
    eye = glm::vec3(3.2f, 2.2f, 4.5f);
    view = glm::lookAt(eye, glm::vec3(-0.5f, 0.8f, -1.5f), glm::vec3(0, 1, 0));
    ShadowCube shadows;
    // Uses the same placement as the lit pass, so the shadows line up with the objects. The lamp
    // is left out: it surrounds the light and would shade the whole scene.
    shadows.render(light, [&](GLuint shadowProgram) {
        for (size_t i = 0; i < surfaces.size(); ++i) {
            setUniform(shadowProgram, "modelMatrix", placement(surfaces[i]));
            boxes[i]->draw();
        }
    });
    glViewport(0, 0, kWidth, kHeight);
    clear(glm::vec3(0.0f));

    setFrame(lit->program);
    bindSampler(lit->program, "cm_z_tex", 1, GL_TEXTURE_CUBE_MAP, shadows.texture());
    setUniform(lit->program, "near_far", shadows.nearFar());
    for (size_t i = 0; i < surfaces.size(); ++i) {
        bindSampler(lit->program, "colorTexture", 0, GL_TEXTURE_2D, surfaces[i].texture->id);
        setUniform(lit->program, "objectColor", surfaces[i].color);
        setUniform(lit->program, "modelMatrix", placement(surfaces[i]));
        boxes[i]->draw();
    }

    setFrame(outline->program);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glCullFace(GL_FRONT);
    glLineWidth(2.0f);
    setUniform(outline->program, "modelMatrix", placement(block));
    blockBox.draw();
    // These three settings are global GL state. Without the reset, the block and the lamp would
    // also be drawn as lines with their front faces missing.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCullFace(GL_BACK);
    glLineWidth(1.0f);
    setFrame(toon->program);
    bindSampler(toon->program, "colorTexture", 0, GL_TEXTURE_2D, block.texture->id);
    setUniform(toon->program, "objectColor", block.color);
    setUniform(toon->program, "modelMatrix", placement(block));
    blockBox.draw();

    setFrame(lamp->program);
    bindSampler(lamp->program, "colorTexture", 0, GL_TEXTURE_2D, lampTexture->id);
    setUniform(lamp->program, "modelMatrix", glm::scale(translation(light), glm::vec3(0.1f)));
    lampBox.draw();
    glUseProgram(0);
    save("level_surfaces");

    // Averages a square of 2 * half + 1 pixels around a projected world point, 7 x 7 by default.
    // It does not test whether something hides the point or whether the square leaves the window,
    // so pick points that are in plain view.
    auto colorAt = [&](glm::vec3 world, int half = 3) {
        const glm::vec3 window = glm::project(world, view, projection, glm::vec4(0, 0, kWidth, kHeight));
        const int side = 2 * half + 1;
        const std::vector<unsigned char> patch = readPixels(static_cast<int>(window.x) - half,
                                                            static_cast<int>(window.y) - half, side, side);
        glm::vec3 sum(0.0f);
        for (size_t i = 0; i < patch.size(); i += 3)
            sum += glm::vec3(patch[i], patch[i + 1], patch[i + 2]);
        return sum / static_cast<float>(side * side);
    };
    // The point is on the lava's top face, at 0.05 + 0.1 / 2 = 0.1. The wide patch of 81 x 81
    // pixels evens out bright and dark spots in the texture.
    const glm::vec3 lava = colorAt({1.5f, 0.1f, 1.5f}, 40);
    EXPECT_GT(lava.r, lava.b + 40.0f) << "the lava glows warm";
    const glm::vec3 painted = colorAt({-2.5f, 1.5f, -2.5f});
    EXPECT_GT(painted.r, painted.g + 60.0f) << "the paintable block takes the shot's colour";
    const glm::vec3 toonTop = colorAt({-1.0f, 1.0f, 0.5f});
    EXPECT_GT(toonTop.r, toonTop.b + 60.0f) << "the hull plates are orange";
    // The lamp is a cube of side 0.1 around the light, about 10 pixels wide from here, so the 7 x
    // 7 patch fits on it.
    const glm::vec3 lampColor = colorAt(light);
    EXPECT_GT(std::min(lampColor.r, lampColor.g), 200.0f) << "the light is bright";
}

}  // namespace
}  // namespace zenthra::test
