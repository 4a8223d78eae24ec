/*
 * Supplies the vertex data of the unit box and passes it to createVertexBuffers. Positions,
 * normals, texture coordinates and indices are tied together by vertex number, so a change of face
 * or vertex order in one table must be made in the others too. Only the texture coordinates differ
 * from box to box.
 */
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::createVertexBuffers;
using render::VertexBuffers;

// From vertex 0 the first triangle has the edges (0, 1, 0) and (1, 1, 0); their cross product (0,
// 0, -1) points outward.
const std::array<float, 72> unitBoxPositions = {
    -0.5f, -0.5f, -0.5f, -0.5f, 0.5f,  -0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  -0.5f, -0.5f,  // -z
    -0.5f, -0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  0.5f,  0.5f,  0.5f,  -0.5f, 0.5f,  0.5f,   // +z
    0.5f,  0.5f,  0.5f,  0.5f,  0.5f,  -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f, 0.5f,  0.5f,   // +y
    0.5f,  -0.5f, 0.5f,  -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f,  // -y
    0.5f,  0.5f,  0.5f,  0.5f,  -0.5f, 0.5f,  0.5f,  -0.5f, -0.5f, 0.5f,  0.5f,  -0.5f,  // +x
    -0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, 0.5f,   // -x
};

const std::array<float, 72> unitBoxNormals = {
    0,  0,  -1, 0,  0,  -1, 0,  0,  -1, 0,  0,  -1,  //
    0,  0,  1,  0,  0,  1,  0,  0,  1,  0,  0,  1,   //
    0,  1,  0,  0,  1,  0,  0,  1,  0,  0,  1,  0,   //
    0,  -1, 0,  0,  -1, 0,  0,  -1, 0,  0,  -1, 0,   //
    1,  0,  0,  1,  0,  0,  1,  0,  0,  1,  0,  0,   //
    -1, 0,  0,  -1, 0,  0,  -1, 0,  0,  -1, 0,  0,   //
};

// Face f is the triangles (4f, 4f+1, 4f+2) and (4f, 4f+2, 4f+3): +y, f = 2, gives 8, 9, 10 and 8,
// 10, 11.
const std::array<GLuint, 36> unitBoxIndices = {
    0,  1,  2,  0,  2,  3,  4,  5,  6,  4,  6,  7,  8,  9,  10, 8,  10, 11,
    12, 13, 14, 12, 14, 15, 16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23,
};

const std::array<glm::vec4, 8> unitBoxCorners = {
    glm::vec4(0.5f, 0.5f, 0.5f, 1),    glm::vec4(0.5f, 0.5f, -0.5f, 1),  glm::vec4(-0.5f, 0.5f, -0.5f, 1),
    glm::vec4(-0.5f, 0.5f, 0.5f, 1),   glm::vec4(0.5f, -0.5f, 0.5f, 1),  glm::vec4(0.5f, -0.5f, -0.5f, 1),
    glm::vec4(-0.5f, -0.5f, -0.5f, 1), glm::vec4(-0.5f, -0.5f, 0.5f, 1),
};

std::array<float, 48> unitBoxUvs(float x, float y, float z)
{
    // On -z u runs against the x axis, so that the texture is not mirrored from outside: with x =
    // 4, y = 3 vertex 0 gets (4, 0) and vertex 2 gets (0, 3).
    return {
        x, 0, x, y, 0, y, 0, 0,  // -z
        0, 0, x, 0, x, y, 0, y,  // +z
        0, 0, z, 0, z, x, 0, x,  // +y
        0, 0, z, 0, z, x, 0, x,  // -y
        z, y, z, 0, 0, 0, 0, y,  // +x
        0, y, z, y, z, 0, 0, 0,  // -x
    };
}

VertexBuffers createUnitBoxBuffers(GLuint program, const std::array<float, 48>& uvs)
{
    return createVertexBuffers(program, 24, unitBoxPositions.data(), unitBoxNormals.data(), uvs.data(),
                               static_cast<GLsizei>(unitBoxIndices.size()), unitBoxIndices.data());
}

}  // namespace zenthra::scene
