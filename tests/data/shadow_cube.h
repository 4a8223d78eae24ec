#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "render/gl.h"

namespace zenthra::test {

// The omnidirectional shadow map as the game builds it: a 24-bit depth cube
// map filled in one layered pass by the shadowMapping program, faces seen
// through a 90 degree projection (near 0.1, far 30) from the light.
// Owns its program, shaders, texture and framebuffer.
class ShadowCube {
public:
    explicit ShadowCube(int size);
    ~ShadowCube();
    ShadowCube(const ShadowCube&) = delete;
    ShadowCube& operator=(const ShadowCube&) = delete;

    // Clears the depth and calls `drawScene` with the shadow program current;
    // it sets "modelMatrix" and draws each caster.
    void render(glm::vec3 light, const std::function<void(GLuint program)>& drawScene);

    GLuint texture() const { return cubeMap; }
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 30.0f;

private:
    int size;
    GLuint program = 0;
    GLuint shaders[3] = {};
    GLuint cubeMap = 0;
    GLuint framebuffer = 0;
};

}  // namespace zenthra::test
