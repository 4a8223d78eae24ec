/*
 * Checks the visibility test that decides whether a box can be skipped when drawing. The frustum's
 * projection and view, together with a model matrix, take eight corners to clip space, and the box
 * is culled when one plane has all of them on its outer side. The rule errs towards keeping: a box
 * that misses the view may pass, but one that reaches into it is not dropped. No GL context is
 * needed.
 */
#include "scene/view_frustum.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "scene/unit_box.h"

namespace zenthra::scene {
namespace {

// The player's view: at the origin, looking down -z, 60 degrees, 4:3, 0.1 to 40.
ViewFrustum playerView()
{
    ViewFrustum frustum;
    frustum.projection = glm::perspective(glm::radians(60.0f), 4.0f / 3.0f, 0.1f, 40.0f);
    frustum.view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    return frustum;
}

// The box is a cube that reaches size / 2 from its centre along each axis.
struct BoxCase {
    const char* name;
    glm::vec3 centre;
    float size;
    bool visible;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class FrustumBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumBoxTest, BoxIsCulledOnlyWhenAllCornersAreOutsideOnePlane)
{
    const BoxCase& c = GetParam();
    // Scaling comes first and translation second, so the size does not affect the centre.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), c.centre), glm::vec3(c.size));
    EXPECT_EQ(playerView().isVisible(unitBoxCorners.data(), model), c.visible);
}

// At 10 units ahead the view is tan(30°)·10·4/3 ≈ 7.7 units wide to each side.
INSTANTIATE_TEST_SUITE_P(Boxes, FrustumBoxTest,
                         ::testing::Values(BoxCase{"ahead", glm::vec3(0, 0, -10), 1, true},
                                           BoxCase{"behindTheCamera", glm::vec3(0, 0, 10), 1, false},
                                           BoxCase{"straddlingTheLeftEdge", glm::vec3(-7.7f, 0, -10), 2, true},
                                           BoxCase{"pastTheLeftEdge", glm::vec3(-12, 0, -10), 2, false},
                                           BoxCase{"aboveTheView", glm::vec3(0, 12, -10), 2, false},
                                           BoxCase{"beyondTheFarPlane", glm::vec3(0, 0, -50), 2, false},
                                           BoxCase{"aroundTheCamera", glm::vec3(0), 4, true}),
                         [](const ::testing::TestParamInfo<BoxCase>& c) { return std::string(c.param.name); });

// A box above and left of the view, whose corners lie outside different
// planes (none outside both), is kept although it misses the view.
TEST(ViewFrustum, BoxOutsideDifferentPlanesIsKept)
{
    // The first four points are outside the left plane, as 20 exceeds 7.7, but below the top one.
    // The other four are above the top plane, as 20 exceeds about 5.8, but inside the left one. No
    // plane has all eight outside.
    const glm::vec4 corners[8] = {
        {-20, 0.5f, -10, 1}, {-20, 0.5f, -10, 1}, {-20, 0.5f, -10, 1}, {-20, 0.5f, -10, 1},
        {-0.5f, 20, -10, 1}, {-0.5f, 20, -10, 1}, {-0.5f, 20, -10, 1}, {-0.5f, 20, -10, 1},
    };
    EXPECT_TRUE(playerView().isVisible(corners, glm::mat4(1.0f)));
}

TEST(ViewFrustum, NanCoordinatesCountForNoPlane)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    glm::vec4 corners[8];
    for (glm::vec4& corner : corners)
        corner = glm::vec4(0, 0, 10, 1);  // behind the camera
    EXPECT_FALSE(playerView().isVisible(corners, glm::mat4(1.0f)));
    // Comparisons with NaN are false, so this corner is outside no plane. One such corner is
    // enough to keep a box that was culled a moment ago.
    corners[3] = glm::vec4(nan, nan, nan, 1);
    EXPECT_TRUE(playerView().isVisible(corners, glm::mat4(1.0f))) << "the NaN corner counted as outside the near plane";
}

TEST(ViewFrustum, IdentityMatricesCullAgainstTheUnitCube)
{
    // A default frustum has identity matrices, so clip space equals world space and the planes lie
    // at -1 and 1. The unit box reaches 0.5 and fits, but moved by 3 it spans 2.5 to 3.5 on x and
    // is outside.
    const ViewFrustum frustum;
    EXPECT_TRUE(frustum.isVisible(unitBoxCorners.data(), glm::mat4(1.0f)));
    EXPECT_FALSE(frustum.isVisible(unitBoxCorners.data(), glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0))));
}

}  // namespace
}  // namespace zenthra::scene
