// Real frames of the real level, read back and saved for a person to look at.
#include <algorithm>
#include <cmath>
#include <numeric>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "app/input.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "render/image.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"
#include "tests/support/level_view.h"
#include "tests/support/shadow_cube.h"

namespace zenthra::scene {

using physics::dynamicsWorld;
using physics::toBullet;
using physics::toGlm;
using render::Image;

namespace {

using namespace platform;

class FramePixelsTest : public test::LevelView {
protected:
    // Mean luminance of the 5 x 5 pixels around (x, y).
    double patch(int x, int y) const
    {
        double sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                sum += at(x + dx, y + dy).luminance();
        return sum / 25.0;
    }
};

TEST_F(FramePixelsTest, StartScreenShowsTheStartImageUpright)
{
    drawOnly();
    save("frame-start-screen");
    Image image;
    ASSERT_TRUE(image.load("Textures/startscreen.jpg"));
    // The panel's near face is a unit square at distance 1 under a 60-degree view.
    const double halfHeight = std::tan(M_PI / 6.0);
    const double aspect = static_cast<double>(screenWidth) / screenHeight;
    int compared = 0;
    for (int y = 60; y < screenHeight - 60; y += 37) {
        for (int x = 160; x < screenWidth - 160; x += 41) {
            const double u = 0.5 + (2.0 * (x + 0.5) / screenWidth - 1.0) * halfHeight * aspect;
            const double v = 0.5 + (2.0 * (y + 0.5) / screenHeight - 1.0) * halfHeight;
            if (u < 0.02 || u > 0.98 || v < 0.02 || v > 0.98)
                continue;
            const unsigned ix = static_cast<unsigned>(u * image.width());
            const unsigned iy = static_cast<unsigned>(v * image.height());
            const unsigned char* texel = image.pixels() + iy * image.pitch() + ix * 3;
            const test::Rgb shown = at(x, y);
            // Blurred by the mipmaps and JPEG: a loose bound, but a flipped or
            // misplaced image fails it by far.
            EXPECT_NEAR(shown.r, texel[2], 70) << x << "," << y;
            EXPECT_NEAR(shown.b, texel[0], 70) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_EQ(at(20, screenHeight / 2).luminance(), 0) << "beside the square the screen is clear";
}

TEST_F(FramePixelsTest, LevelFrameIsLitAndVaried)
{
    tap(KEY_ENTER);
    frames(5);
    drawOnly();
    save("frame-level-spawn");
    std::vector<int> luminance;
    for (int y = 0; y < screenHeight; y += 4)
        for (int x = 0; x < screenWidth; x += 4)
            luminance.push_back(at(x, y).luminance());
    const double mean = std::accumulate(luminance.begin(), luminance.end(), 0.0) / luminance.size();
    double variance = 0;
    for (int l : luminance)
        variance += (l - mean) * (l - mean);
    variance /= luminance.size();
    EXPECT_GT(mean, 40.0) << "not black";
    EXPECT_GT(std::sqrt(variance), 15.0) << "not uniform";
}

TEST_F(FramePixelsTest, AnEnemysShadowDarkensTheSurfaceBehindItUntilItIsGone)
{
    tap(KEY_ENTER);
    // The sixth enemy, which patrols above the floor near the light.
    auto* caster = dynamic_cast<Enemy*>(*std::next(::scene->objects.begin(), 34));
    ASSERT_NE(caster, nullptr);

    // Where the light's ray through the enemy's centre meets the level.
    const glm::vec3 light = ::scene->lights.front()->getPosition();
    const glm::vec3 centre = toGlm(caster->getRigidBody()->getWorldTransform().getOrigin());
    const glm::vec3 ray = glm::normalize(centre - light);
    btCollisionWorld::ClosestRayResultCallback hit(toBullet(centre + ray * 1.0f), toBullet(centre + ray * 40.0f));
    dynamicsWorld->rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
    ASSERT_TRUE(hit.hasHit());
    const glm::vec3 shadow = toGlm(hit.m_hitPointWorld);
    const glm::vec3 normal = toGlm(hit.m_hitNormalWorld);
    // Seen from in front of the surface, with the spot below the HUD's
    // aiming dot at the centre of the screen.
    look(shadow + normal * 3.0f - ray * 1.5f, shadow + glm::vec3(0, 0.6f, 0));
    const glm::ivec2 inside = toScreen(shadow);
    ASSERT_TRUE(inside.x > 2 && inside.y > 2 && inside.x < screenWidth - 3 && inside.y < screenHeight - 3);

    // Spots around the shadow on the same surface, at one and a half times
    // the shadow's size.
    const float magnification = glm::distance(light, shadow) / glm::distance(light, centre);
    const glm::vec3 inPlane = glm::normalize(
        glm::cross(normal, std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 inPlane2 = glm::cross(normal, inPlane);
    std::vector<glm::ivec2> around;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i * M_PI / 6.0);
        const glm::ivec2 p = toScreen(shadow +
                                      1.5f * magnification * (std::cos(angle) * inPlane + std::sin(angle) * inPlane2));
        if (p.x > 2 && p.y > 2 && p.x < screenWidth - 3 && p.y < screenHeight - 3)
            around.push_back(p);
    }

    drawOnly();
    save("frame-shadow-with-caster");
    const double shadowed = patch(inside.x, inside.y);
    std::vector<double> aroundWith;
    for (const glm::ivec2& p : around)
        aroundWith.push_back(patch(p.x, p.y));

    ::scene->objects.remove(caster);
    drawOnly();
    save("frame-shadow-without-caster");
    const double uncovered = patch(inside.x, inside.y);
    // Beside the shadow: spots the caster does not change that are lit like
    // the shadowed spot is without the caster.
    std::vector<double> beside;
    for (size_t i = 0; i < around.size(); ++i) {
        const double without = patch(around[i].x, around[i].y);
        if (std::abs(without - aroundWith[i]) < 3.0 && std::abs(without - uncovered) < 0.3 * uncovered)
            beside.push_back(aroundWith[i]);
    }
    ::scene->objects.push_back(caster);

    EXPECT_LT(shadowed, 0.6 * uncovered) << "the same spot once the caster is gone";
    ASSERT_FALSE(beside.empty()) << "no comparable spot beside the shadow";
    for (double lit : beside)
        EXPECT_LT(shadowed, 0.7 * lit) << "inside the shadow against beside it";
}

// Pixels of the outline's own colour around a toon block.
int outlinePixels(const std::vector<unsigned char>& rgb)
{
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] == 10 && rgb[i + 1] == 8 && rgb[i + 2] == 15)
            ++count;
    return count;
}

TEST_F(FramePixelsTest, ToonBlockHasItsDarkOutlineOnlyOutsideWireframeMode)
{
    tap(KEY_ENTER);
    look(glm::vec3(1.5f, 1.8f, 5.5f), glm::vec3(1.5f, 0.01f, 9.5f));
    drawOnly();
    save("frame-toon-outline");
    const int normal = outlinePixels(pixels);
    ::scene->wireframeMode = true;
    drawOnly();
    save("frame-toon-wireframe");
    const int wireframe = outlinePixels(pixels);
    ::scene->wireframeMode = false;
    EXPECT_GT(normal, 300) << "a two-pixel frame around the block";
    EXPECT_EQ(wireframe, 0);
}

// The main pass leaves lines as the polygon mode in wireframe mode; the
// shadow pass of the next frame must still lay whole faces.
TEST_F(FramePixelsTest, ShadowCubeOnTheFrameAfterWireframeIsLeftIsTheFullOne)
{
    tap(KEY_ENTER);
    drawOnly();
    const std::vector<float> before = test::readShadowCube(*shadowMap);
    ::scene->wireframeMode = true;
    drawOnly();
    ::scene->wireframeMode = false;
    drawOnly();
    const std::vector<float> after = test::readShadowCube(*shadowMap);
    ASSERT_EQ(after.size(), before.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i)
        differing += after[i] != before[i];
    EXPECT_EQ(differing, 0u) << "of " << before.size() << " texels";
    EXPECT_LT(std::count(before.begin(), before.end(), 1.0f), static_cast<long>(before.size() / 10))
        << "the level fills most of the cube";
}

TEST_F(FramePixelsTest, HudShowsOneBlueDotLessAfterABlueShot)
{
    tap(KEY_ENTER);
    auto blueDots = [&] {
        int runs = 0;
        bool inside = false;
        for (int x = screenWidth / 2 - 70; x < screenWidth / 2 - 10; ++x) {
            const test::Rgb p = at(x, screenHeight / 2);
            const bool blue = p.b > 120 && p.r < 60 && p.g < 60;
            runs += blue && !inside;
            inside = blue;
        }
        return runs;
    };
    drawOnly();
    save("frame-hud-five-blue");
    EXPECT_EQ(blueDots(), 5);
    tap(KEY_4);
    click();
    frames(30);
    drawOnly();
    save("frame-hud-four-blue");
    EXPECT_EQ(blueDots(), 4);
}

}  // namespace
}  // namespace zenthra::scene
