/*
 * Assembles the gun from boxes and lathed parts in one mesh, with the barrel pointing along +z.
 * Each part is built about its own origin, given an atlas region for its UVs, and then placed by
 * the transform passed to append. Lathe profiles are written as radius and height, and height
 * becomes z once alongBarrel has turned the part.
 */
#include "models.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "gun_atlas.h"

namespace models {

using glm::vec2;
using glm::vec3;

namespace {

// Captures the region by value, so the returned map does not depend on the argument's lifetime.
UvMap into(const gun_atlas::Region& region)
{
    return [region](vec2 st) { return region.at(st.x, st.y); };
}

glm::mat4 at(vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// Lathes turn about +y; the gun's parts turn about its barrel axis, +z.
glm::mat4 alongBarrel(vec3 offset) { return glm::rotate(at(offset), 1.5708f, vec3(1, 0, 0)); }

MeshData coil(float z)
{
    std::vector<ProfilePoint> profile;
    const int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        // Goes once round a small circle from its lowest point, outer side first, which makes the
        // faces look outwards. With 4 steps the ring's section is a diamond: radius 6.2, 7.8, 6.2,
        // 4.6 and back to 6.2. The inner corner at 4.6 is sunk into the barrel of radius 5.
        const float angle = -1.5708f + 6.2832f * static_cast<float>(i) / steps;
        const vec2 direction(std::cos(angle), std::sin(angle));
        profile.push_back(
            {6.2f + 1.6f * direction.x, z + 1.6f * direction.y, direction, static_cast<float>(i) / steps});
    }
    return lathe(profile, 10, into(gun_atlas::kGlow));
}

}  // namespace

MeshData gun()
{
    MeshData gun;
    gun.name = "gun";
    gun.append(box(vec3(8.0f, 7.0f, 26.0f), into(gun_atlas::kBody)), at(vec3(0.0f, 2.0f, 2.0f)));
    gun.append(lathe(facetedProfile({{0, -16}, {7.5f, -16}, {7.5f, 24}, {0, 24}}), 12, into(gun_atlas::kBody)),
               alongBarrel(vec3(0.0f, 9.0f, 0.0f)));
    // The last points form the muzzle: the rim narrows to radius 3 at 75, then the profile runs
    // back down to 70 and in to the axis, leaving a hole 5 deep whose wall faces inwards.
    gun.append(lathe(facetedProfile(
                         {{6.5f, 26}, {5, 30}, {5, 62}, {6.5f, 64}, {6.5f, 72}, {5.5f, 75}, {3, 75}, {3, 70}, {0, 70}}),
                     14, into(gun_atlas::kBarrel)),
               alongBarrel(vec3(0.0f, 3.0f, 0.0f)));
    for (float z : {38.0f, 46.0f, 54.0f})
        gun.append(coil(z), alongBarrel(vec3(0.0f, 3.0f, 0.0f)));
    // The body box ends at x = 8, so these rods of radius 3 centred at 8.5 are partly sunk into
    // its sides.
    for (float side : {-1.0f, 1.0f})
        gun.append(lathe(facetedProfile({{0, -12}, {3, -12}, {3, 16}, {0, 16}}), 10, into(gun_atlas::kGlow)),
                   alongBarrel(vec3(side * 8.5f, 2.0f, 0.0f)));
    gun.append(box(vec3(5.5f, 15.0f, 6.5f), into(gun_atlas::kGrip)),
               glm::rotate(at(vec3(0.0f, -17.0f, -14.0f)), -0.3f, vec3(1, 0, 0)));
    gun.append(box(vec3(1.5f, 1.0f, 8.0f), into(gun_atlas::kGrip)), at(vec3(0.0f, -10.0f, -2.0f)));
    gun.append(box(vec3(1.5f, 4.0f, 1.0f), into(gun_atlas::kGrip)), at(vec3(0.0f, -7.0f, 6.0f)));
    gun.append(box(vec3(1.5f, 2.5f, 2.0f), into(gun_atlas::kBody)), at(vec3(0.0f, 18.0f, -12.0f)));
    gun.append(box(vec3(1.0f, 2.5f, 1.5f), into(gun_atlas::kBody)), at(vec3(0.0f, 17.0f, 20.0f)));
    return gun;
}

}  // namespace models
