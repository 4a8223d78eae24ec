#pragma once

#include <glm/glm.hpp>

#include "render/gl.h"

namespace zenthra::test {

// A unit box with the game's block layout (24 vertices, face normals, 36
// indices, texture repeated once per 4 units of `size`, or once per face when
// `size` is 1 and `stretch` is set) at the shared attribute locations 0, 1
// and 2, for drawing with any of the game's programs. Owns its GL buffers.
class RenderBox {
public:
    explicit RenderBox(glm::vec3 size, bool stretch = false);
    ~RenderBox();
    RenderBox(const RenderBox&) = delete;
    RenderBox& operator=(const RenderBox&) = delete;

    void draw() const;

private:
    GLuint vao = 0;
    GLuint buffers[4] = {};
};

}  // namespace zenthra::test
