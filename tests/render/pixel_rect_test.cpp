/*
 * Checks how PixelRect::fitted places a shape of given proportions inside an area. Each row of the
 * table gives both sizes and the exact rectangle expected. The test compares the four fields
 * first, then checks general properties that must hold for any row whose sizes are positive.
 */
#include "render/pixel_rect.h"

#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

using zenthra::render::PixelRect;

namespace {

struct Fit {
    const char* name;
    int areaWidth, areaHeight;
    int shapeWidth, shapeHeight;
    PixelRect expected;
};

// googletest finds this by the argument's type and shows a row by its name instead of its raw
// bytes.
void PrintTo(const Fit& fit, std::ostream* out) { *out << fit.name; }

class PixelRectFitTest : public ::testing::TestWithParam<Fit> {};

TEST_P(PixelRectFitTest, IsTheLargestCentredRectangleOfTheShape)
{
    const Fit& f = GetParam();
    const PixelRect r = PixelRect::fitted(f.areaWidth, f.areaHeight, f.shapeWidth, f.shapeHeight);
    EXPECT_EQ(r.x, f.expected.x);
    EXPECT_EQ(r.y, f.expected.y);
    EXPECT_EQ(r.width, f.expected.width);
    EXPECT_EQ(r.height, f.expected.height);
    // Rows with an empty side end here: NoShape would make the shape ratio below 0 and then divide
    // by it.
    if (f.areaWidth < 1 || f.areaHeight < 1 || f.shapeWidth < 1 || f.shapeHeight < 1)
        return;
    // Inside the area, touching it on two opposite sides, bars alike to a pixel.
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_TRUE(r.width == f.areaWidth || r.height == f.areaHeight);
    EXPECT_LE(std::abs((f.areaWidth - r.x - r.width) - r.x), 1);
    EXPECT_LE(std::abs((f.areaHeight - r.y - r.height) - r.y), 1);
    // The shape to within the rounding of one side.
    const double shape = static_cast<double>(f.shapeWidth) / f.shapeHeight;
    // The side that fills the area is exact and the other is rounded, by half a pixel at most;
    // 1e-9 allows for floating-point error.
    if (r.width == f.areaWidth)
        EXPECT_NEAR(r.height, r.width / shape, 0.5 + 1e-9);
    else
        EXPECT_NEAR(r.width, r.height * shape, 0.5 + 1e-9);
}

// WindowMadeWider: 560 * 800 / 600 is 746.67, so the width is 747; the 253 pixels left over split
// into 126 before and 127 after.
INSTANTIATE_TEST_SUITE_P(
    Areas, PixelRectFitTest,
    ::testing::Values(Fit{"SameSize", 800, 600, 800, 600, {0, 0, 800, 600}},
                      Fit{"TwiceTheSize", 1600, 1200, 800, 600, {0, 0, 1600, 1200}},
                      Fit{"SmallerOfTheShape", 320, 240, 800, 600, {0, 0, 320, 240}},
                      Fit{"WindowMadeWider", 1000, 560, 800, 600, {126, 0, 747, 560}},
                      Fit{"WindowMadeTaller", 600, 800, 800, 600, {0, 175, 600, 450}},
                      Fit{"WideShapeOnASixteenTenScreen", 1920, 1200, 1280, 720, {0, 60, 1920, 1080}},
                      Fit{"FiveFourOnASixteenTenScreen", 1920, 1200, 1280, 1024, {210, 0, 1500, 1200}},
                      Fit{"SquareOnAWideScreen", 1920, 1080, 20000, 20000, {420, 0, 1080, 1080}},
                      Fit{"OnePixelWide", 1, 1000, 800, 600, {0, 499, 1, 1}},
                      Fit{"NoArea", 0, 0, 800, 600, {0, 0, 0, 0}}, Fit{"NoShape", 800, 600, 0, 600, {0, 0, 800, 600}}),
    [](const ::testing::TestParamInfo<Fit>& fit) { return std::string(fit.param.name); });

}  // namespace
