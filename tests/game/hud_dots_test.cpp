// The HUD's dots on read-back frames of the real level, over the panelled
// block that shots paint: white as it starts, then painted blue, the colour
// of the five blue dots. Each dot keeps its colour inside a dark rim, so the
// aiming dot reads on white and the blue dots can be counted on blue.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "scene/cube.h"
#include "scene/game_colors.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "support/level_view.h"

namespace zenthra {
namespace {

using test::Rgb;

bool nearBlack(const Rgb& p) { return std::max({p.r, p.g, p.b}) < 48; }
bool blue(const Rgb& p) { return p.b > 120 && p.r < 60 && p.g < 60; }
// A lit blue wall: its highlights lift red and green a little.
bool bluish(const Rgb& p) { return p.b > 120 && p.b > std::max(p.r, p.g) + 100; }

struct Wall {
    const char* name;
    glm::vec3 paint;
};

class HudDotsTest : public test::LevelView, public ::testing::WithParamInterface<Wall> {
protected:
    void SetUp() override
    {
        LevelView::SetUp();
        if (!HasFatalFailure())
            tap(platform::KEY_ENTER);
    }

    scene::Cube* paintedBlock()
    {
        for (scene::SceneObject* object : ::scene->objects) {
            auto* cube = dynamic_cast<scene::Cube*>(object);
            if (cube && cube->colorable)
                return cube;
        }
        return nullptr;
    }
};

TEST_P(HudDotsTest, KeepTheirColourInsideADarkRim)
{
    scene::Cube* block = paintedBlock();
    ASSERT_NE(block, nullptr);
    block->color = GetParam().paint;
    // Its face towards the light, filling the view.
    look(glm::vec3(2.0f, 1.0f, -2.5f), glm::vec3(0.0f, 1.0f, -2.5f));
    drawOnly();
    save(std::string("hud-dots-on-") + GetParam().name);

    const int cx = screenWidth / 2, cy = screenHeight / 2;
    const Rgb centre = at(cx, cy);
    EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 200) << "the aiming dot is white";
    // Around it, whatever the wall: a dark ring, then the wall itself.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            const glm::vec2 towards = glm::normalize(glm::vec2(dx, dy));
            bool ring = false;
            for (float r = 3.0f; r <= 8.0f && !ring; r += 0.25f)
                ring = nearBlack(at(cx + static_cast<int>(std::lround(towards.x * r)),
                                    cy + static_cast<int>(std::lround(towards.y * r))));
            EXPECT_TRUE(ring) << "rim towards " << dx << "," << dy;
            const Rgb wall = at(cx + dx * 12, cy + dy * 12);
            EXPECT_FALSE(nearBlack(wall)) << "the wall beyond the rim, towards " << dx << "," << dy;
        }

    // Five blue dots to the left, each blue at its centre, each parted from
    // the next and from the wall by the dark of the rims.
    int darkRuns = 0;
    bool inDark = false;
    for (int x = cx - 14; x >= cx - 58; --x) {
        const bool dark = nearBlack(at(x, cy));
        darkRuns += dark && !inDark ? 1 : 0;
        inDark = dark;
    }
    EXPECT_EQ(darkRuns, 6) << "a rim before, between and after five dots";
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(blue(at(cx - 20 - 8 * i, cy))) << "dot " << i;
    // The wall around the dots, where its pattern has light and dark squares.
    int likeTheDots = 0, light = 0, around = 0;
    for (int y = cy + 8; y < cy + 28; ++y)
        for (int x = cx - 60; x < cx - 15; ++x, ++around) {
            likeTheDots += bluish(at(x, y)) ? 1 : 0;
            light += std::min({at(x, y).r, at(x, y).g, at(x, y).b}) > 110 ? 1 : 0;
        }
    if (GetParam().paint == kBlue)
        EXPECT_GT(likeTheDots, around / 3) << "the wall really is the dots' colour there";
    else
        EXPECT_GT(light, around * 2 / 3) << "the wall really is light there";
}

INSTANTIATE_TEST_SUITE_P(Walls, HudDotsTest, ::testing::Values(Wall{"white", kWhite}, Wall{"blue", kBlue}),
                         [](const ::testing::TestParamInfo<Wall>& wall) { return std::string(wall.param.name); });

}  // namespace
}  // namespace zenthra
