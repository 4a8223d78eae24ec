#pragma once

#include <array>

#include <glm/glm.hpp>

#include "render/gl.h"
#include "render/gl_helpers.h"

// The box of edge 1 centred on the origin that cubes, the door, the light and
// the overlay panel are drawn from; an object's real size comes in through its
// model matrix. Four vertices per face, so that every face has its own normal
// and texture coordinates. Faces in buffer order: -z, +z, +y, -y, +x, -x;
// every triangle is counter-clockwise seen from outside.
namespace zenthra::scene {

extern const std::array<float, 72> unitBoxPositions;
extern const std::array<float, 72> unitBoxNormals;
extern const std::array<GLuint, 36> unitBoxIndices;
// The bounding corners, w = 1, for the frustum test.
extern const std::array<glm::vec4, 8> unitBoxCorners;

// Texture coordinates of the 24 vertices: on each face the texture repeats
// x, y or z times along the box's x, y or z axis. On the top and bottom faces
// u runs along z and v along x.
std::array<float, 48> unitBoxUvs(float x, float y, float z);

// The unit box with these texture coordinates in buffers of its own, as
// createVertexBuffers lays them out.
render::VertexBuffers createUnitBoxBuffers(GLuint program, const std::array<float, 48>& uvs);

}  // namespace zenthra::scene
