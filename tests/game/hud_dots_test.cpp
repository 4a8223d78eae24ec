// The HUD's dots on read-back frames of the real level, over the panelled
// block that shots paint: white as it starts, then painted in each shot
// colour, the colour of one row of dots. Each dot keeps its colour inside a
// rim of the opposite tone, so the aiming dot reads on white and every row
// of dots can be counted on a wall of its own colour, in its light squares
// and in its shaded ones.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/game_colors.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_view.h"

namespace zenthra {

using platform::screenHeight;
using platform::screenWidth;
using scene::kBlue;
using scene::kGreen;
using scene::kRed;
using scene::kWhite;

namespace {

using test::Rgb;

bool nearBlack(const Rgb& p) { return std::max({p.r, p.g, p.b}) < 48; }
// The dot's own colour: its channels high, the others low.
bool ofColour(const Rgb& p, const glm::vec3& color)
{
    const int channels[] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i)
        if (color[i] > 0.5f ? channels[i] < 150 : channels[i] > 60)
            return false;
    return true;
}
// A lit wall of `color`: its highlights lift the other channels a little.
bool litLike(const Rgb& p, const glm::vec3& color)
{
    const int channels[] = {p.r, p.g, p.b};
    int own = 255, other = 0;
    for (int i = 0; i < 3; ++i) {
        if (color[i] > 0.5f)
            own = std::min(own, channels[i]);
        else
            other = std::max(other, channels[i]);
    }
    return own > 120 && own > other + 100;
}

// A dot's edge shows where, on the way out from its centre, some pixel is
// far from the wall beyond it in brightness: the fill on a wall of another
// colour, the rim on a wall of the dot's own.
constexpr int kEdgeContrast = 100;

struct Wall {
    const char* name;
    glm::vec3 paint;
};

// A row of ammunition dots as the main pass lays them out, in device units.
struct DotRow {
    glm::vec3 color;
    int count;
    glm::vec2 first;
    glm::vec2 step;
};

const DotRow kRows[] = {
    {kRed, 3, {0.05f, 0.0f}, {0.02f, 0.0f}},
    {kGreen, 3, {0.0f, 0.05f}, {0.0f, 0.02f}},
    {kBlue, 5, {-0.05f, 0.0f}, {-0.02f, 0.0f}},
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

    glm::vec2 pixel(const glm::vec2& device) const
    {
        return {(device.x + 1.0f) * 0.5f * screenWidth, (device.y + 1.0f) * 0.5f * screenHeight};
    }

    Rgb atPoint(const glm::vec2& p) const
    {
        return at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    // The greatest brightness difference between the wall `reach` pixels
    // out from `centre` along `towards` and any pixel on the way there.
    int edgeContrast(const glm::vec2& centre, const glm::vec2& towards, float reach) const
    {
        const int wall = atPoint(centre + towards * reach).luminance();
        int most = 0;
        for (float r = 0.0f; r < reach - 2.0f; r += 0.5f)
            most = std::max(most, std::abs(atPoint(centre + towards * r).luminance() - wall));
        return most;
    }

    // Runs of the row's colour along the line through its dots' centres.
    int dotsAlong(const DotRow& row) const
    {
        const glm::vec2 from = pixel(row.first - row.step * 0.5f);
        const glm::vec2 to = pixel(row.first + row.step * (static_cast<float>(row.count) - 0.5f));
        const float length = glm::distance(from, to);
        int runs = 0;
        bool inside = false;
        for (float t = 0.0f; t <= length; t += 0.5f) {
            const bool colour = ofColour(atPoint(from + (to - from) * (t / length)), row.color);
            runs += colour && !inside ? 1 : 0;
            inside = colour;
        }
        return runs;
    }
};

TEST_P(HudDotsTest, KeepTheirColourInsideARimThatShowsOnAWallOfTheirOwnColour)
{
    scene::Cube* block = paintedBlock();
    ASSERT_NE(block, nullptr);
    block->color = GetParam().paint;
    ::camera->redAmmo = 3;
    ::camera->greenAmmo = 3;
    ::camera->blueAmmo = 5;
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

    for (const DotRow& row : kRows) {
        const std::string name = row.color == kRed ? "red" : row.color == kGreen ? "green" : "blue";
        EXPECT_EQ(dotsAlong(row), row.count) << name << " dots told apart along their row";
        // Square to the row the dot meets the wall alone. On a wall of
        // another colour the hue tells them apart; white and the dot's own
        // colour are where only brightness can.
        const bool sameHueOrWhite = GetParam().paint == row.color || GetParam().paint == kWhite;
        const glm::vec2 across = glm::normalize(glm::vec2(row.step.y, row.step.x));
        for (int i = 0; i < row.count; ++i) {
            const glm::vec2 dot = pixel(row.first + row.step * static_cast<float>(i)) + glm::vec2(0.5f);
            EXPECT_TRUE(ofColour(atPoint(dot), row.color)) << name << " dot " << i;
            for (const glm::vec2& side : {across, -across}) {
                if (sameHueOrWhite) {
                    EXPECT_GT(edgeContrast(dot, side, 8.0f), kEdgeContrast)
                        << name << " dot " << i << " towards " << side.x << "," << side.y;
                }
            }
        }
    }

    // The wall around the blue dots, where its pattern has light and dark squares.
    int likeTheWall = 0, light = 0, around = 0;
    for (int y = cy + 8; y < cy + 28; ++y)
        for (int x = cx - 60; x < cx - 15; ++x, ++around) {
            likeTheWall += litLike(at(x, y), GetParam().paint) ? 1 : 0;
            light += std::min({at(x, y).r, at(x, y).g, at(x, y).b}) > 110 ? 1 : 0;
        }
    if (GetParam().paint == kWhite)
        EXPECT_GT(light, around * 2 / 3) << "the wall really is light there";
    else
        EXPECT_GT(likeTheWall, around / 3) << "the wall really is the dots' colour there";
}

INSTANTIATE_TEST_SUITE_P(Walls, HudDotsTest,
                         ::testing::Values(Wall{"white", kWhite}, Wall{"red", kRed}, Wall{"green", kGreen},
                                           Wall{"blue", kBlue}),
                         [](const ::testing::TestParamInfo<Wall>& wall) { return std::string(wall.param.name); });

}  // namespace
}  // namespace zenthra
