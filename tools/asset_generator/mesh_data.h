#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// One sub-mesh of a model as separate triangles: vertices 3k, 3k+1 and 3k+2
// form triangle k, counter-clockwise seen from outside. The game computes
// tangents from consecutive vertex triples, so the triangles stay unshared.
struct MeshData {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;

    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };

    size_t triangleCount() const { return positions.size() / 3; }
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Appends `other` moved by `transform` (normals by its inverse transpose).
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
};

// Maps a part's own (s, t) in [0, 1] into the texture, e.g. into an atlas region.
using UvMap = std::function<glm::vec2(glm::vec2)>;
glm::vec2 wholeTexture(glm::vec2 st);

// A point of a profile turned about the y axis: radius, height, outward
// normal in the (radius, height) plane and texture coordinate t along the profile.
struct ProfilePoint {
    float radius;
    float height;
    glm::vec2 normal;
    float t;
};

// Profiles given as (radius, height) points from bottom to top. A smooth one
// shares normals between neighbours; a faceted one gives every band its own
// flat normal. Both spread t over the profile's length.
std::vector<ProfilePoint> smoothProfile(const std::vector<glm::vec2>& points);
std::vector<ProfilePoint> facetedProfile(const std::vector<glm::vec2>& points);

// A surface of revolution about +y with `segments` steps around; s runs
// around from +z towards +x, t along the profile.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments, const UvMap& uv = wholeTexture);
// An ellipsoid about the origin with `segments` steps around and `rings` from pole to pole.
MeshData ellipsoid(glm::vec3 radii, int segments, int rings, const UvMap& uv = wholeTexture);
// How much farther out a round part cut in `steps` must reach to cover what
// a cut in `fullSteps` covers, the steps going once around (`turns` 1) or
// half around (0.5, pole to pole): a coarser polygon on the same curve would
// lie inside the finer one and look thinner.
float widening(int steps, int fullSteps, float turns = 1.0f);
// An ellipsoid cut in `segments` and `rings`, as wide as one of the same
// radii cut in `fullSegments` and `fullRings`.
MeshData fittedEllipsoid(glm::vec3 radii, int segments, int rings, int fullSegments, int fullRings,
                         const UvMap& uv = wholeTexture);
// A box about the origin; every face maps the whole (s, t) square.
MeshData box(glm::vec3 halfSize, const UvMap& uv = wholeTexture);
