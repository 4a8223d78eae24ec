#include "models.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace models {

using glm::vec2;
using glm::vec3;

namespace {

glm::mat4 at(vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

MeshData named(const char* name, const MeshData& shape, const glm::mat4& place)
{
    MeshData part;
    part.name = name;
    part.append(shape, place);
    return part;
}

// The eye screens look along +z; the eye texture is projected flat onto them.
MeshData eyes()
{
    MeshData both;
    both.name = "eyes";
    for (float side : {-1.0f, 1.0f}) {
        const vec3 radii(34.0f, 26.0f, 8.0f);
        MeshData eye = ellipsoid(radii, 10, 5);
        for (size_t i = 0; i < eye.positions.size(); ++i)
            eye.uvs[i] = vec2(eye.positions[i].x / (2.0f * radii.x) + 0.5f,
                              eye.positions[i].y / (2.0f * radii.y) + 0.5f);
        const glm::mat4 place = glm::rotate(at(vec3(side * 44.0f, 150.0f, 92.0f)), side * 0.38f, vec3(0, 1, 0));
        both.append(eye, place);
    }
    return both;
}

// A ring about the vertical axis, centred at `height`, of the given major and minor radius.
MeshData ring(float height, float major, float minor, int segments, int steps)
{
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
MeshData headGear()
{
    MeshData gear;
    gear.name = "head_gear";
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 place = glm::rotate(at(vec3(side * 106.0f, 150.0f, 0.0f)), 1.5708f, vec3(0, 0, 1));
        gear.append(lathe(smoothProfile({{0, -16}, {22, -13}, {26, 0}, {22, 13}, {0, 16}}), 10), place);
    }
    gear.append(ring(68.0f, 58.0f, 9.0f, 12, 6));
    return gear;
}

MeshData arm(float side)
{
    const glm::mat4 place = glm::rotate(at(vec3(side * 112.0f, -20.0f, 0.0f)), side * 0.16f, vec3(0, 0, 1));
    return named(side < 0.0f ? "arm_left" : "arm_right", ellipsoid(vec3(23.0f, 82.0f, 34.0f), 10, 6), place);
}

}  // namespace

// Sub-mesh order is what the enemy draws: 1 head, 2 eyes and 4 head gear turn
// together about the vertical axis, 5 is the body, 6 and 7 the arms. 0 (a
// thruster flame) and 3 (a chest lamp) are extras the enemy does not draw.
std::vector<MeshData> robot()
{
    std::vector<MeshData> parts;
    parts.push_back(
        named("thruster", lathe(smoothProfile({{0, -232}, {18, -222}, {26, -210}, {0, -204}}), 10), glm::mat4(1.0f)));
    parts.push_back(named("head", ellipsoid(vec3(108.0f, 84.0f, 100.0f), 16, 9), at(vec3(0.0f, 150.0f, 0.0f))));
    parts.push_back(eyes());
    parts.push_back(named("chest_lamp", ellipsoid(vec3(18.0f, 18.0f, 8.0f), 8, 4), at(vec3(0.0f, 20.0f, 92.0f))));
    parts.push_back(headGear());
    parts.push_back(named(
        "body",
        lathe(smoothProfile(
                  {{0, -235}, {38, -226}, {70, -200}, {92, -150}, {100, -90}, {96, -30}, {82, 20}, {56, 52}, {0, 62}}),
              18),
        glm::mat4(1.0f)));
    parts.push_back(arm(-1.0f));
    parts.push_back(arm(1.0f));
    return parts;
}

}  // namespace models
