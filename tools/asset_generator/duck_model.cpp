/*
 * Builds the duck from ellipsoids, each moved into place and appended to one mesh, with its UVs
 * squeezed into a region of the duck texture. One routine serves both levels of detail: only the
 * step counts differ, while sizes and positions stay shared, so the two ducks keep the same shape.
 */
#include "models.h"

#include <glm/gtc/matrix_transform.hpp>

namespace models {

using glm::vec2;
using glm::vec3;

namespace {

// Regions of the duck texture (character_textures.cpp).
UvMap feathers()
{
    // The 0.02 inset keeps texture filtering from picking up a neighbouring region: s runs from
    // 0.02 to 0.48, short of the border at 0.5.
    return [](vec2 st) { return vec2(0.02f + 0.46f * st.x, 0.02f + 0.96f * st.y); };
}
UvMap beak()
{
    return [](vec2 st) { return vec2(0.52f + 0.46f * st.x, 0.52f + 0.46f * st.y); };
}
UvMap eye()
{
    return [](vec2 st) { return vec2(0.52f + 0.46f * st.x, 0.02f + 0.46f * st.y); };
}

glm::mat4 at(vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// Steps around and from pole to pole of each of the duck's round parts.
struct Detail {
    int bodySegments, bodyRings;
    int tailSegments, tailRings;
    int headSegments, headRings;
    int beakSegments, beakRings;
    int eyeSegments, eyeRings;
};

// Values are matched to Detail's fields by position, in pairs of steps around and steps from pole
// to pole.
constexpr Detail kFull{10, 6, 6, 3, 8, 6, 8, 4, 6, 3};
constexpr Detail kLow{8, 4, 4, 2, 6, 4, 4, 2, 4, 2};

MeshData duckOf(const Detail& d)
{
    // Each part is fitted against the full cut. For kFull itself the widening is exactly 1; for
    // kLow it pushes the coarser corners outwards.
    const Detail& f = kFull;
    MeshData duck;
    duck.name = "duck";
    duck.append(
        fittedEllipsoid(vec3(0.3f, 0.22f, 0.42f), d.bodySegments, d.bodyRings, f.bodySegments, f.bodyRings, feathers()),
        at(vec3(0.0f, 0.22f, -0.05f)));
    // A little tail, tipped up at the back.
    duck.append(fittedEllipsoid(vec3(0.12f, 0.06f, 0.14f), d.tailSegments, d.tailRings, f.tailSegments, f.tailRings,
                                feathers()),
                glm::rotate(at(vec3(0.0f, 0.34f, -0.44f)), -0.6f, vec3(1, 0, 0)));
    duck.append(fittedEllipsoid(vec3(0.17f), d.headSegments, d.headRings, f.headSegments, f.headRings, feathers()),
                at(vec3(0.0f, 0.52f, 0.22f)));
    duck.append(
        fittedEllipsoid(vec3(0.09f, 0.035f, 0.12f), d.beakSegments, d.beakRings, f.beakSegments, f.beakRings, beak()),
        at(vec3(0.0f, 0.49f, 0.4f)));
    for (float side : {-1.0f, 1.0f})
        duck.append(fittedEllipsoid(vec3(0.035f), d.eyeSegments, d.eyeRings, f.eyeSegments, f.eyeRings, eye()),
                    at(vec3(side * 0.11f, 0.57f, 0.34f)));
    return duck;
}

}  // namespace

MeshData duck() { return duckOf(kFull); }

MeshData duckLowDetail() { return duckOf(kLow); }

}  // namespace models
