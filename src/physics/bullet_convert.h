#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

// The one place where Bullet's vectors and transforms become GLM's and back.
// Both keep matrices column-major, so a transform copies over unchanged.
namespace zenthra::physics {

inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

inline glm::mat4 toGlm(const btTransform& transform)
{
    glm::mat4 matrix(1.0f);
    transform.getOpenGLMatrix(&matrix[0][0]);
    return matrix;
}

}  // namespace zenthra::physics
