/*
 * Checks which texels of a shadow cube's six faces a box can touch, as computed by faceRects, and
 * the rectangle arithmetic of FaceRect. The tests build a cube of view matrices around a light at
 * the origin, turn a box into its eight corners and look at the rectangle returned for each face.
 * An empty rectangle means that the box does not reach the face.
 */
#include "scene/kept_shadow_cube.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace zenthra::scene {
namespace {

constexpr int kSize = 800;

// The cube's six face matrices for a light at the origin, built the way the
// shadow map builds them: 90-degree views along +x, -x, +y, -y, +z, -z.
std::array<glm::mat4, 6> cubeAtOrigin()
{
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 30.0f);
    const glm::vec3 looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The up vector must not be parallel to the view direction, so the two vertical faces take z
    // instead of -y.
    const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    std::array<glm::mat4, 6> matrices;
    for (int i = 0; i < 6; ++i)
        matrices[i] = projection * glm::lookAt(glm::vec3(0.0f), looks[i], ups[i]);
    return matrices;
}

// The bits of the index choose the side on x, y and z: corner 5 (binary 101) is high x, low y,
// high z.
void boxCorners(glm::vec3 low, glm::vec3 high, glm::vec3 (&corners)[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
}

int countNonEmpty(const std::array<FaceRect, 6>& rects)
{
    int count = 0;
    for (const FaceRect& r : rects)
        count += r.empty() ? 0 : 1;
    return count;
}

TEST(FaceRectsTest, SmallBoxAheadOfOneFaceLandsAroundItsCentreOnThatFaceAlone)
{
    glm::vec3 corners[8];
    boxCorners({4.9f, -0.1f, -0.1f}, {5.1f, 0.1f, 0.1f}, corners);
    const std::array<FaceRect, 6> rects = faceRects(corners, cubeAtOrigin(), kSize);
    EXPECT_EQ(countNonEmpty(rects), 1);
    const FaceRect& r = rects[0];
    // 0.1 / 4.9 of the half-width each side of the centre, plus a texel's margin.
    const int half = static_cast<int>(std::ceil(0.1f / 4.9f * kSize / 2)) + 2;
    // The box's near side at x = 4.9 looks largest: 0.1 / 4.9 * 400 = 8.2, rounded up to 9, plus 2
    // gives 11. The rectangle must therefore lie within 389 to 411 on both axes.
    EXPECT_GE(r.x0, kSize / 2 - half);
    EXPECT_LE(r.x1, kSize / 2 + half);
    EXPECT_GE(r.y0, kSize / 2 - half);
    EXPECT_LE(r.y1, kSize / 2 + half);
    EXPECT_LT(r.x0, kSize / 2);
    EXPECT_GT(r.x1, kSize / 2);
}

TEST(FaceRectsTest, BoxesAroundBehindOrBeyondTheLight)
{
    struct Case {
        const char* what;
        glm::vec3 low, high;
        int facesReached;
        // The check compares all six rectangles, so this may be true only where facesReached is 6.
        bool whole;  // every face reached is reached whole
    };
    // The far plane is at 30, so a box from x = 40 on reaches nothing. The floor reaches the face
    // below and the lower parts of the four side faces, but not the one above. Corners that are
    // not numbers must count as reaching everything.
    const Case cases[] = {
        {"around the light", {-1, -1, -1}, {1, 1, 1}, 6, true},
        {"beyond the far plane", {40, -1, -1}, {41, 1, 1}, 0, false},
        {"a floor under the light, crossing its side faces' planes", {-10, -2.1f, -10}, {10, -2, 10}, 5, false},
        {"a point of no number", {NAN, 0, 0}, {NAN, 0, 0}, 6, true},
    };
    for (const Case& c : cases) {
        glm::vec3 corners[8];
        boxCorners(c.low, c.high, corners);
        const std::array<FaceRect, 6> rects = faceRects(corners, cubeAtOrigin(), kSize);
        EXPECT_EQ(countNonEmpty(rects), c.facesReached) << c.what;
        if (c.whole) {
            for (const FaceRect& r : rects)
                EXPECT_TRUE(r.x0 == 0 && r.y0 == 0 && r.x1 == kSize && r.y1 == kSize) << c.what;
        }
    }
}

TEST(FaceRectTest, JoinsAndOverlaps)
{
    // The upper bounds are exclusive: a ends before column 10, where c begins. An empty rectangle
    // adds nothing to a join, so none joined with c is c and does not stretch to the origin.
    const FaceRect a{0, 0, 10, 10}, b{5, 5, 20, 20}, c{10, 0, 12, 4}, none{};
    EXPECT_TRUE(a.overlaps(b));
    EXPECT_FALSE(a.overlaps(c)) << "touching edges share no texel";
    EXPECT_FALSE(a.overlaps(none));
    const FaceRect j = a.joined(b);
    EXPECT_TRUE(j.x0 == 0 && j.y0 == 0 && j.x1 == 20 && j.y1 == 20);
    const FaceRect k = none.joined(c);
    EXPECT_TRUE(k.x0 == 10 && k.y0 == 0 && k.x1 == 12 && k.y1 == 4);
}

}  // namespace
}  // namespace zenthra::scene
