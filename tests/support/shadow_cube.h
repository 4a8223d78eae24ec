#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"
#include "scene/shadow_map.h"

namespace zenthra::test {

// The game's own shadow map, filled the way the shadow pass fills it, for
// scenes the test draws itself: faces as wide as the window.
class ShadowCube {
public:
    ShadowCube();

    // Clears the depth and calls `drawScene` with the shadow program current
    // and the light's uniforms set; it sets "modelMatrix" and draws each caster.
    void render(glm::vec3 light, const std::function<void(GLuint program)>& drawScene);

    GLuint texture() const { return map.depthCubeMap; }
    glm::vec2 nearFar() const { return {map.nearPlane, map.farPlane}; }

private:
    scene::ShadowMap map;
};

// Every depth texel of a shadow map's cube, face after face.
std::vector<float> readShadowCube(const scene::ShadowMap& map);

}  // namespace zenthra::test
