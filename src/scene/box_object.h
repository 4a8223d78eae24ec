#pragma once

#include "scene/own_geometry_object.h"

namespace zenthra::scene {

// A static block of the level: the unit box scaled to `size`, on a box body of
// that size. The cubes and the door are boxes; each keeps its own rules.
class BoxObject : public OwnGeometryObject {
public:
    // Follows the body: the unit box scaled to `size` at the body's transform.
    void update(double dt) override;

    glm::vec3 size;

protected:
    // A box body of `mass` (0: static) at `position`, not rotated, and the
    // unit box with its texture repeated `tiling` times along each axis.
    BoxObject(int type, glm::vec3 position, float mass, render::Shader* boxShader, render::Texture* boxTexture,
              glm::vec3 boxSize, glm::vec3 tiling);
};

}  // namespace zenthra::scene
