#include "models.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace models {

using glm::vec2;
using glm::vec3;

namespace {

// How finely each round part is cut: steps around, and from pole to pole or
// along the profile.
struct Detail {
    int headSegments, headRings;
    int eyeSegments, eyeRings;
    int podSegments;
    int collarSegments, collarSteps;
    int armSegments, armRings;
    int bodySegments;
};

constexpr Detail kFull{16, 9, 10, 5, 10, 12, 6, 10, 6, 18};
// Seen from a few metres the outline stays within about a pixel of the full
// model's, and the shading, which follows the same normals, alike.
constexpr Detail kLow{10, 6, 8, 4, 6, 8, 4, 8, 4, 10};

glm::mat4 at(vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// A smooth profile turned about +y in `segments` steps, as wide as `fullSegments` steps make it.
MeshData turned(std::vector<glm::vec2> points, int segments, int fullSegments)
{
    for (glm::vec2& point : points)
        point.x *= widening(segments, fullSegments);
    return lathe(smoothProfile(points), segments);
}

MeshData named(const char* name, const MeshData& shape, const glm::mat4& place)
{
    MeshData part;
    part.name = name;
    part.append(shape, place);
    return part;
}

// The eye screens look along +z; the eye texture is projected flat onto them.
MeshData eyes(const Detail& detail)
{
    MeshData both;
    both.name = "eyes";
    for (float side : {-1.0f, 1.0f}) {
        const vec3 radii(34.0f, 26.0f, 8.0f);
        MeshData eye = fittedEllipsoid(radii, detail.eyeSegments, detail.eyeRings, kFull.eyeSegments, kFull.eyeRings);
        // The texture spans the eye as widened.
        const float pole = widening(detail.eyeRings, kFull.eyeRings, 0.5f);
        const vec2 extent = vec2(radii) * vec2(widening(detail.eyeSegments, kFull.eyeSegments) * pole, pole);
        for (size_t i = 0; i < eye.positions.size(); ++i)
            eye.uvs[i] = vec2(eye.positions[i].x / (2.0f * extent.x) + 0.5f,
                              eye.positions[i].y / (2.0f * extent.y) + 0.5f);
        const glm::mat4 place = glm::rotate(at(vec3(side * 44.0f, 150.0f, 92.0f)), side * 0.38f, vec3(0, 1, 0));
        both.append(eye, place);
    }
    return both;
}

// A ring about the vertical axis, centred at `height`, of the given major and
// minor radius, as wide and as thick as the full cut makes it.
MeshData ring(float height, float major, float minor, int segments, int steps)
{
    major *= widening(segments, kFull.collarSegments);
    minor *= widening(steps, kFull.collarSteps);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= steps; ++i) {
        const float angle = -1.5708f + 6.2832f * static_cast<float>(i) / steps;
        const vec2 direction(std::cos(angle), std::sin(angle));
        profile.push_back(
            {major + minor * direction.x, height + minor * direction.y, direction, static_cast<float>(i) / steps});
    }
    return lathe(profile, segments);
}

// Ear pods on both sides of the head and a collar ring under it.
MeshData headGear(const Detail& detail)
{
    MeshData gear;
    gear.name = "head_gear";
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 place = glm::rotate(at(vec3(side * 106.0f, 150.0f, 0.0f)), 1.5708f, vec3(0, 0, 1));
        gear.append(turned({{0, -16}, {22, -13}, {26, 0}, {22, 13}, {0, 16}}, detail.podSegments, kFull.podSegments),
                    place);
    }
    gear.append(ring(68.0f, 58.0f, 9.0f, detail.collarSegments, detail.collarSteps));
    return gear;
}

MeshData head(const Detail& detail)
{
    return named("head",
                 fittedEllipsoid(vec3(108.0f, 84.0f, 100.0f), detail.headSegments, detail.headRings, kFull.headSegments,
                                 kFull.headRings),
                 at(vec3(0.0f, 150.0f, 0.0f)));
}

MeshData arm(const Detail& detail, float side)
{
    const glm::mat4 place = glm::rotate(at(vec3(side * 112.0f, -20.0f, 0.0f)), side * 0.16f, vec3(0, 0, 1));
    return named(side < 0.0f ? "arm_left" : "arm_right",
                 fittedEllipsoid(vec3(23.0f, 82.0f, 34.0f), detail.armSegments, detail.armRings, kFull.armSegments,
                                 kFull.armRings),
                 place);
}

MeshData body(const Detail& detail)
{
    return named(
        "body",
        turned({{0, -235}, {38, -226}, {70, -200}, {92, -150}, {100, -90}, {96, -30}, {82, 20}, {56, 52}, {0, 62}},
               detail.bodySegments, kFull.bodySegments),
        glm::mat4(1.0f));
}

MeshData joined(const char* name, const std::vector<MeshData>& parts)
{
    MeshData whole;
    whole.name = name;
    for (const MeshData& part : parts)
        whole.append(part);
    return whole;
}

}  // namespace

// Sub-mesh order is what the enemy draws: 1 head, 2 eyes and 4 head gear turn
// together about the vertical axis, 5 is the body, 6 and 7 the arms. 0 (a
// thruster flame) and 3 (a chest lamp) are extras the enemy does not draw.
// 8 to 12 are the same robot cut coarser, for an enemy seen from afar and
// for its shadow: 8 the body with both arms, 9 the head with its gear, 10 the
// eyes, 11 the duck that spins above it, placed in the robot's own units, and
// 12 everything that spins in one piece (9, 10 and 11), which only the
// shadow draws.
std::vector<MeshData> robot()
{
    std::vector<MeshData> parts;
    parts.push_back(
        named("thruster", lathe(smoothProfile({{0, -232}, {18, -222}, {26, -210}, {0, -204}}), 10), glm::mat4(1.0f)));
    parts.push_back(head(kFull));
    parts.push_back(eyes(kFull));
    parts.push_back(named("chest_lamp", ellipsoid(vec3(18.0f, 18.0f, 8.0f), 8, 4), at(vec3(0.0f, 20.0f, 92.0f))));
    parts.push_back(headGear(kFull));
    parts.push_back(body(kFull));
    parts.push_back(arm(kFull, -1.0f));
    parts.push_back(arm(kFull, 1.0f));

    parts.push_back(joined("low_body", {body(kLow), arm(kLow, -1.0f), arm(kLow, 1.0f)}));
    parts.push_back(joined("low_head", {head(kLow), headGear(kLow)}));
    parts.push_back(joined("low_eyes", {eyes(kLow)}));
    // The enemy draws the duck a hundred times its size, 250 units up.
    parts.push_back(named("low_duck", duckLowDetail(),
                          glm::translate(glm::scale(glm::mat4(1.0f), vec3(100.0f)), vec3(0.0f, 2.5f, 0.0f))));
    parts.push_back(joined("low_spinning", {parts[9], parts[10], parts[11]}));
    return parts;
}

}  // namespace models
