// The second cue beside each shot colour, for players who cannot tell red
// from green, read back from real frames of the level.
#include <array>
#include <cstdlib>
#include <iostream>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/item.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_view.h"

namespace zenthra::scene {

using physics::toBullet;
using platform::screenHeight;
using platform::screenWidth;

namespace {

using Frame = std::vector<unsigned char>;

// What the cue of one colour looks like, measured in the pattern's repeat p
// (the screen length of a quarter world unit at the enemy): the share of the
// body it darkens, and how often a pixel of it agrees with the pixel a shift away.
struct CueCase {
    const char* name;
    glm::vec3 color;
    // The same hue to the eye, but not exactly a shot colour, so it carries no cue.
    glm::vec3 twin;
    float minCoverage, maxCoverage;
    // Shift (p/4, -p/4): along a stripe, where only stripes agree everywhere.
    float minAlongStripe;
    // Shift (p, 0): one repeat across, which a checker turns over.
    float minOneAcross, maxOneAcross;
};

const CueCase kCases[] = {
    {"red stripes", kRed, {1.0f, 0.0f, 1e-4f}, 0.35f, 0.65f, 0.85f, 0.7f, 1.0f},
    {"green dots", kGreen, {1e-4f, 1.0f, 0.0f}, 0.12f, 0.36f, 0.0f, 0.7f, 1.0f},
    {"blue checker", kBlue, {1e-4f, 0.0f, 1.0f}, 0.35f, 0.65f, 0.0f, 0.0f, 0.3f},
};

test::Rgb pixel(const Frame& frame, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * screenWidth + x) * 3;
    return {frame[i], frame[i + 1], frame[i + 2]};
}

class ColorCueTest : public test::LevelView {
protected:
    void SetUp() override
    {
        LevelView::SetUp();
        if (HasFatalFailure())
            return;
        tap(platform::KEY_ENTER);
        for (SceneObject* object : ::scene->objects)
            if (auto* enemy = dynamic_cast<Enemy*>(object))
                enemies.push_back(enemy);
    }

    // Floats the enemy at `position` in `color`, without running the world.
    void place(Enemy* enemy, const glm::vec3& position, const glm::vec3& color)
    {
        btRigidBody* body = enemy->getRigidBody();
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
        body->getMotionState()->setWorldTransform(body->getWorldTransform());
        enemy->color = color;
        enemy->update(0.0);
    }

    // Four enemies side by side against the spawn room's far wall, lit from
    // behind the eye; `colors` paints them. The eye faces the one at `facing`
    // squarely, or the middle of the row.
    Frame lineUp(const std::array<glm::vec3, 4>& colors, int facing = -1)
    {
        for (int i = 0; i < 4; ++i)
            place(enemies[i], bodyPosition(i), colors[i]);
        const float x = facing < 0 ? 5.0f : bodyPosition(facing).x;
        look(glm::vec3(x, 1.2f, -3.0f), glm::vec3(x, 1.0f, -7.0f));
        drawOnly();
        return pixels;
    }

    static glm::vec3 bodyPosition(int i) { return glm::vec3(2.6f + 1.6f * i, 1.0f, -7.0f); }

    std::vector<Enemy*> enemies;
};

// The cue's share of the enemy's body and its agreement under shifts, from
// the difference between the enemy in a shot colour and in its cue-less twin.
struct CueMeasure {
    float coverage = 0.0f;
    float alongStripe = 0.0f;
    float oneAcross = 0.0f;
    int bodyPixels = 0;
};

CueMeasure measure(const Frame& cued, const Frame& plain, glm::ivec2 center, int repeat, glm::vec3 color)
{
    const int own = color.r > 0.5f ? 0 : (color.g > 0.5f ? 1 : 2);
    auto onBody = [&](int x, int y) {
        const test::Rgb p = pixel(plain, x, y);
        const int channel[3] = {p.r, p.g, p.b};
        return channel[own] > channel[(own + 1) % 3] + 30 && channel[own] > channel[(own + 2) % 3] + 30;
    };
    auto darkened = [&](int x, int y) { return pixel(cued, x, y).luminance() < 0.8 * pixel(plain, x, y).luminance(); };
    const glm::ivec2 alongStripe(repeat / 4, -repeat / 4);
    const glm::ivec2 oneAcross(repeat, 0);
    CueMeasure m;
    int dark = 0, stripePairs = 0, stripeAgree = 0, acrossPairs = 0, acrossAgree = 0;
    const int half = repeat * 3 / 4;
    for (int y = center.y - half; y <= center.y + half; ++y) {
        for (int x = center.x - half; x <= center.x + half; ++x) {
            if (!onBody(x, y))
                continue;
            ++m.bodyPixels;
            const bool here = darkened(x, y);
            dark += here;
            for (auto [shift, pairs, agree] :
                 {std::tie(alongStripe, stripePairs, stripeAgree), std::tie(oneAcross, acrossPairs, acrossAgree)}) {
                const glm::ivec2 other = glm::ivec2(x, y) + shift;
                if (onBody(other.x, other.y)) {
                    ++pairs;
                    agree += darkened(other.x, other.y) == here;
                }
            }
        }
    }
    m.coverage = m.bodyPixels ? static_cast<float>(dark) / m.bodyPixels : 0.0f;
    m.alongStripe = stripePairs ? static_cast<float>(stripeAgree) / stripePairs : 0.0f;
    m.oneAcross = acrossPairs ? static_cast<float>(acrossAgree) / acrossPairs : 0.0f;
    return m;
}

TEST_F(ColorCueTest, EachShotColourCarriesItsOwnPatternAndWhiteNone)
{
    ASSERT_GE(enemies.size(), 4u);
    const std::array<glm::vec3, 4> shotColors = {kRed, kGreen, kBlue, kWhite};
    const std::array<glm::vec3, 4> twins = {kCases[0].twin, kCases[1].twin, kCases[2].twin, {1.0f, 1.0f, 0.9999f}};
    const Frame cued = lineUp(shotColors);
    save("color-cues-enemies");
    const Frame plain = lineUp(twins);

    // Right of the coloured three: the white enemy, the walls, the floor and
    // the gun are the same in both frames.
    const int firstUncoloured = toScreen(bodyPosition(2)).x + 80;
    ASSERT_LT(firstUncoloured, toScreen(bodyPosition(3)).x - 40);
    int changed = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = firstUncoloured; x < screenWidth; ++x)
            changed += std::abs(pixel(cued, x, y).luminance() - pixel(plain, x, y).luminance()) > 2;
    EXPECT_EQ(changed, 0);

    for (int i = 0; i < 3; ++i) {
        const CueCase& cue = kCases[i];
        SCOPED_TRACE(cue.name);
        const Frame facingCued = lineUp(shotColors, i);
        const Frame facingPlain = lineUp(twins, i);
        const glm::ivec2 center = toScreen(bodyPosition(i) - glm::vec3(0.0f, 0.2f, 0.0f));
        const int repeat = std::abs(toScreen(bodyPosition(i) + glm::vec3(0.25f, 0.0f, 0.0f)).x - center.x);
        ASSERT_GT(repeat, 16) << "the pattern must be large enough on screen to measure";
        const CueMeasure m = measure(facingCued, facingPlain, center, repeat, cue.color);
        ASSERT_GT(m.bodyPixels, repeat * repeat) << "the enemy fills the middle of its square";
        EXPECT_GE(m.coverage, cue.minCoverage);
        EXPECT_LE(m.coverage, cue.maxCoverage);
        EXPECT_GE(m.alongStripe, cue.minAlongStripe);
        EXPECT_GE(m.oneAcross, cue.minOneAcross);
        EXPECT_LE(m.oneAcross, cue.maxOneAcross);
        std::cout << cue.name << ": coverage " << m.coverage << ", along a stripe " << m.alongStripe
                  << ", one repeat across " << m.oneAcross << std::endl;
    }
}

TEST_F(ColorCueTest, GreenPickupsCapsuleCarriesTheDotsOfGreen)
{
    auto* pickup = dynamic_cast<Item*>(::scene->items.front());
    ASSERT_NE(pickup, nullptr);
    ASSERT_EQ(pickup->itemColor, kGreen);
    const glm::vec3 center(0.5f, 3.55f, 18.5f);
    look(center + glm::vec3(0.0f, 0.2f, -1.2f), center);
    drawOnly();
    save("color-cues-pickup");
    const Frame cued = pixels;
    pickup->itemColor = glm::vec3(1e-4f, 1.0f, 0.0f);
    drawOnly();
    const Frame plain = pixels;
    const glm::ivec2 middle = toScreen(center);
    int body = 0, dark = 0;
    for (int y = middle.y - 60; y <= middle.y + 60; ++y)
        for (int x = middle.x - 60; x <= middle.x + 60; ++x) {
            const test::Rgb p = pixel(plain, x, y);
            if (p.g < p.r + 60 || p.g < p.b + 60)
                continue;
            ++body;
            dark += pixel(cued, x, y).luminance() < 0.8 * p.luminance();
        }
    ASSERT_GT(body, 500) << "the capsule shows green through its shell";
    EXPECT_GT(dark, body / 10);
    EXPECT_LT(dark, body / 2);
}

}  // namespace
}  // namespace zenthra::scene
