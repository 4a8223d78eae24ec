#include "models.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace models {

MeshData sphere()
{
    MeshData sphere = ellipsoid(glm::vec3(1.0f), 16, 10);
    sphere.name = "sphere";
    return sphere;
}

// The pickup draws the capsule through T(0, 0.5, -0.2) * S(0.5) * R(70 degrees, x)
// inside its unit sphere; the capsule's centre is placed where that transform
// maps it onto the sphere's centre, so it floats in the middle of the shell.
MeshData capsule()
{
    constexpr float kRadius = 0.48f;
    constexpr float kHalfLength = 0.62f;
    std::vector<glm::vec2> outline;
    const int steps = 4;
    for (int i = 0; i <= steps; ++i) {
        const float a = -1.5708f + 1.5708f * static_cast<float>(i) / steps;
        outline.push_back({kRadius * std::cos(a), -kHalfLength + kRadius * std::sin(a)});
    }
    for (int i = 0; i <= steps; ++i) {
        const float a = 1.5708f * static_cast<float>(i) / steps;
        outline.push_back({kRadius * std::cos(a), kHalfLength + kRadius * std::sin(a)});
    }
    outline.front().x = 0.0f;
    outline.back().x = 0.0f;
    const glm::mat4 inner = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, -0.2f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(70.0f), glm::vec3(1, 0, 0));
    const glm::vec3 center = glm::vec3(glm::inverse(inner) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    MeshData capsule;
    capsule.name = "capsule";
    capsule.append(lathe(smoothProfile(outline), 12), glm::translate(glm::mat4(1.0f), center));
    return capsule;
}

}  // namespace models
