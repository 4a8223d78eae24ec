/*
 * Builds triangle meshes from simple descriptions: a profile turned about the y axis, or a box.
 * Point lists first become profiles with normals and t, and lathe joins neighbouring profile
 * points into bands of triangles. Ellipsoids are lathed as a unit sphere and stretched by append,
 * which also corrects the normals. Lathe relies on exact zeros for points on the axis and exact
 * equality for doubled points, so the profile makers must keep both.
 */
#include "mesh_data.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kPi = 3.14159265358979f;

// Running length at each point divided by the total, so t goes from 0 to 1. Needs at least one
// point.
std::vector<float> arcLengths(const std::vector<glm::vec2>& points)
{
    std::vector<float> lengths(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
    // Points that all coincide have length 0; dividing by 1 instead leaves every t at 0.
    const float total = lengths.back() > 0.0f ? lengths.back() : 1.0f;
    for (float& length : lengths)
        length /= total;
    return lengths;
}

// Outward normal of a profile running upwards along `direction`.
glm::vec2 outward(glm::vec2 direction) { return glm::normalize(glm::vec2(direction.y, -direction.x)); }

}  // namespace

void MeshData::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    for (const Vertex* v : {&a, &b, &c}) {
        positions.push_back(v->position);
        normals.push_back(v->normal);
        uvs.push_back(v->uv);
    }
}

void MeshData::append(const MeshData& other, const glm::mat4& transform)
{
    // Uneven scaling would tilt plain normals off the surface. Scaling x by 2 turns the normal (1,
    // 1, 0) into (0.5, 1, 0), still perpendicular to the stretched edge (2, -1, 0). The transform
    // must be invertible.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalTransform * other.normals[i]));
        uvs.push_back(other.uvs[i]);
    }
}

glm::vec2 wholeTexture(glm::vec2 st) { return st; }

std::vector<ProfilePoint> smoothProfile(const std::vector<glm::vec2>& points)
{
    const std::vector<float> t = arcLengths(points);
    std::vector<ProfilePoint> profile;
    for (size_t i = 0; i < points.size(); ++i) {
        // The normal comes from the line between both neighbours; the first and last points use
        // themselves in place of the missing one.
        const glm::vec2 before = points[i > 0 ? i - 1 : i];
        const glm::vec2 after = points[i + 1 < points.size() ? i + 1 : i];
        glm::vec2 normal = outward(after - before);
        // At a pole the normal points straight along the axis.
        if (points[i].x == 0.0f)
            normal = glm::vec2(0.0f, i == 0 ? -1.0f : 1.0f);
        profile.push_back({points[i].x, points[i].y, normal, t[i]});
    }
    return profile;
}

std::vector<ProfilePoint> facetedProfile(const std::vector<glm::vec2>& points)
{
    const std::vector<float> t = arcLengths(points);
    std::vector<ProfilePoint> profile;
    // Each inner point is stored twice, once with the normal of each band it touches, which keeps
    // the edge sharp. Four points give six profile points, and lathe skips the two empty bands
    // between the copies.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 normal = outward(points[i + 1] - points[i]);
        profile.push_back({points[i].x, points[i].y, normal, t[i]});
        profile.push_back({points[i + 1].x, points[i + 1].y, normal, t[i + 1]});
    }
    return profile;
}

MeshData lathe(const std::vector<ProfilePoint>& profile, int segments, const UvMap& uv)
{
    MeshData mesh;
    auto vertex = [&](const ProfilePoint& p, int step) {
        // The last step meets step 0 in space but has s = 1, so the final column runs on to the
        // texture's edge instead of back to 0.
        const float s = static_cast<float>(step) / segments;
        const float angle = 2.0f * kPi * s;
        const float sinA = std::sin(angle);
        const float cosA = std::cos(angle);
        return MeshData::Vertex{{p.radius * sinA, p.height, p.radius * cosA},
                                glm::normalize(glm::vec3(p.normal.x * sinA, p.normal.y, p.normal.x * cosA)),
                                uv({s, p.t})};
    };
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& low = profile[k];
        const ProfilePoint& high = profile[k + 1];
        // The doubled points of a faceted profile: same place, different normals, no surface
        // between them.
        if (low.radius == high.radius && low.height == high.height)
            continue;
        // A band lying wholly on the axis has no area.
        if (low.radius == 0.0f && high.radius == 0.0f)
            continue;
        for (int j = 0; j < segments; ++j) {
            const MeshData::Vertex a = vertex(low, j);
            const MeshData::Vertex b = vertex(low, j + 1);
            const MeshData::Vertex c = vertex(high, j + 1);
            const MeshData::Vertex d = vertex(high, j);
            // On the axis a and b coincide, or c and d do, and one of the two triangles would be
            // empty. A sphere of 16 segments and 10 rings thus has 16 * (8 * 2 + 2) = 288
            // triangles.
            if (low.radius != 0.0f)
                mesh.addTriangle(a, b, c);
            if (high.radius != 0.0f)
                mesh.addTriangle(a, c, d);
        }
    }
    return mesh;
}

MeshData ellipsoid(glm::vec3 radii, int segments, int rings, const UvMap& uv)
{
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float angle = kPi * static_cast<float>(i) / rings - kPi / 2.0f;
        // The cosine of a rounded pi / 2 is not exactly 0, and lathe recognises a pole only by a
        // radius of exactly 0.
        const float radius = i == 0 || i == rings ? 0.0f : std::cos(angle);
        profile.push_back(
            {radius, std::sin(angle), glm::vec2(std::cos(angle), std::sin(angle)), static_cast<float>(i) / rings});
    }
    MeshData unit = lathe(profile, segments, uv);
    MeshData mesh;
    mesh.append(unit, glm::scale(glm::mat4(1.0f), radii));
    return mesh;
}

float widening(int steps, int fullSteps, float turns)
{
    // A polygon of n equal sides in a circle covers its area when its
    // corners lie sqrt(a / sin a) of the radius out, a being 2 pi / n.
    auto areaFit = [turns](int count) {
        // The angle must stay below pi, so a full turn needs at least 3 steps and a half turn at
        // least 2. For 4 steps against 6 in a full turn the factors are about 1.253 and 1.100, so
        // the coarse part is widened by about 1.14.
        const float angle = 2.0f * kPi * turns / static_cast<float>(count);
        return std::sqrt(angle / std::sin(angle));
    };
    return areaFit(steps) / areaFit(fullSteps);
}

MeshData fittedEllipsoid(glm::vec3 radii, int segments, int rings, int fullSegments, int fullRings, const UvMap& uv)
{
    const float pole = widening(rings, fullRings, 0.5f);
    // Ring radii come from the pole-to-pole outline, so x and z need that correction as well as
    // the one for the steps around; the height needs only the first.
    const float around = widening(segments, fullSegments) * pole;
    return ellipsoid(radii * glm::vec3(around, pole, around), segments, rings, uv);
}

MeshData box(glm::vec3 halfSize, const UvMap& uv)
{
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 normal = axes[axis] * sign;
            const glm::vec3 right = axes[(axis + 1) % 3] * sign;
            // With this order right x up equals the normal for both signs, so the corners below
            // run counter-clockwise seen from outside.
            const glm::vec3 up = glm::cross(normal, right);
            auto corner = [&](float s, float t) {
                // Moves s and t from 0..1 to -1..1 on a cube of half size 1, which halfSize then
                // stretches. The normals need no correction, since the faces stay square to the
                // axes.
                const glm::vec3 p = normal + right * (2.0f * s - 1.0f) + up * (2.0f * t - 1.0f);
                return MeshData::Vertex{p * halfSize, normal, uv({s, t})};
            };
            mesh.addTriangle(corner(0, 0), corner(1, 0), corner(1, 1));
            mesh.addTriangle(corner(0, 0), corner(1, 1), corner(0, 1));
        }
    }
    return mesh;
}
