/*
 * Builds a unit cube once in the constructor, as three vertex buffers and an index buffer recorded
 * in one vertex array, which `draw` then only has to bind. Positions, normals and texture
 * coordinates are parallel arrays in the same face order, four vertices to a face, so a change to
 * one must be carried through the others. A GL context must be current for construction, drawing
 * and destruction.
 */
#include "tests/support/render_box.h"

namespace zenthra::test {

namespace {

// Each face's corners run counter-clockwise seen from outside, so the box survives back-face
// culling.
const float kPositions[72] = {
    -0.5f, -0.5f, -0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  -0.5f, -0.5f, -0.5f, -0.5f, 0.5f,
    0.5f,  -0.5f, 0.5f,  0.5f,  0.5f, 0.5f,  -0.5f, 0.5f,  0.5f,  0.5f,  0.5f,  0.5f,  0.5f,  0.5f,  -0.5f,
    -0.5f, 0.5f,  -0.5f, -0.5f, 0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f, -0.5f,
    0.5f,  -0.5f, -0.5f, 0.5f,  0.5f, 0.5f,  0.5f,  -0.5f, 0.5f,  0.5f,  -0.5f, -0.5f, 0.5f,  0.5f,  -0.5f,
    -0.5f, 0.5f,  0.5f,  -0.5f, 0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, 0.5f,
};

const glm::vec3 kFaceNormals[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

GLuint arrayBuffer(GLenum target, const void* data, GLsizeiptr bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    return buffer;
}

}  // namespace

RenderBox::RenderBox(glm::vec3 size, bool stretch)
{
    // `size` affects only the texture repeats, never the geometry: 8 x 4 x 2 gives 2, 1 and 0.5
    // repeats along x, y and z.
    const glm::vec3 r = stretch ? glm::vec3(1.0f) : size * 0.25f;
    const float X = r.x, Y = r.y, Z = r.z;
    const float uvs[48] = {X, 0, X, Y, 0, Y, 0, 0, 0, 0, X, 0, X, Y, 0, Y, 0, 0, Z, 0, Z, X, 0, X,
                           0, 0, Z, 0, Z, X, 0, X, Z, Y, Z, 0, 0, 0, 0, Y, 0, Y, Z, Y, Z, 0, 0, 0};
    float normals[72];
    for (int v = 0; v < 24; ++v)
        for (int c = 0; c < 3; ++c)
            normals[3 * v + c] = kFaceNormals[v / 4][c];
    unsigned indices[36];
    for (unsigned k = 0; k < 6; ++k) {
        // Two triangles share the diagonal from a face's first corner to its third: face 1 gives
        // 4, 5, 6 and 4, 6, 7.
        const unsigned first[6] = {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3};
        for (unsigned i = 0; i < 6; ++i)
            indices[6 * k + i] = first[i];
    }
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    const float* sources[3] = {kPositions, normals, uvs};
    const GLsizeiptr bytes[3] = {sizeof kPositions, sizeof normals, sizeof uvs};
    for (GLuint location = 0; location < 3; ++location) {
        buffers[location] = arrayBuffer(GL_ARRAY_BUFFER, sources[location], bytes[location]);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, location == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    buffers[3] = arrayBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof indices);
    // The vertex array is released before the index buffer, because it records that binding; the
    // other order would leave it without indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

RenderBox::~RenderBox()
{
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vao);
}

void RenderBox::draw() const
{
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace zenthra::test
