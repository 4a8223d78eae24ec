/*
 * Copies one sub-mesh of an imported model into plain arrays and from there into GL buffers that a
 * vertex array ties together. The constructor does all of it in order: it takes the shared scene,
 * fills the arrays, derives tangents and the bounding box from them, and uploads last. A current
 * GL context is therefore needed to construct a mesh, and again to destroy one that was uploaded.
 * A non-zero vertex array name marks a finished upload, and both drawing and destruction test it.
 * The arrays stay in memory afterwards, but changing them does not change what is drawn.
 */
#include "render/mesh.h"

#include <cfloat>
#include <iostream>

#include <assimp/scene.h>

#include "platform/fatal_error.h"
#include "render/box_corners.h"
#include "render/gl_helpers.h"
#include "render/model_library.h"
#include "render/shader.h"

namespace zenthra::scene {

using render::createStaticBuffer;
using render::drawTriangles;
using render::fillBoxCorners;
using render::modelLibrary;
using render::setUpFloatAttribute;
using render::Shader;
using render::Texture;

namespace {

// Each array goes whole into a buffer of its own.
template <typename T>
GLuint createBufferFrom(GLenum target, const std::vector<T>& values)
{
    return createStaticBuffer(target, values.data(), static_cast<GLsizeiptr>(values.size() * sizeof(T)));
}

}  // namespace

Mesh::Mesh(const std::string& path, Shader* meshShader, Texture* meshTexture, unsigned index)
    : shader(meshShader), texture(meshTexture), meshIndex(index)
{
    // Assimp may crash or exhaust the memory on a damaged file: only a model
    // that came through its check in a process of its own is imported here,
    // once for all the meshes made from it.
    model = modelLibrary.model(path);
    const aiScene* imported = model ? model->scene : nullptr;
    // An index past the file's sub-meshes is treated like a file that failed.
    if (!imported || meshIndex >= imported->mNumMeshes || !imported->mMeshes[meshIndex]) {
        platform::explainMissingDataFile(path);
        std::cout << "Import Failed!!!" << std::endl;
        return;
    }
    fillArrays(*imported->mMeshes[meshIndex]);
    upload();
}

Mesh::~Mesh()
{
    // The constructor returned before upload(), so there are no GL names to delete.
    if (vao == 0)
        return;
    const GLuint buffers[] = {positionBuffer, indexBuffer, normalBuffer, uvBuffer, tangentBuffer, bitangentBuffer};
    glDeleteBuffers(6, buffers);
    glDeleteVertexArrays(1, &vao);
}

void Mesh::fillArrays(const aiMesh& source)
{
    vertexCount = source.mNumVertices;
    // Zeros stand in for normals, texture coordinates and tangents that the file lacks, so every
    // attribute buffer still covers all vertices.
    positions.assign(3 * size_t{vertexCount}, 0.0f);
    normals.assign(3 * size_t{vertexCount}, 0.0f);
    uvs.assign(2 * size_t{vertexCount}, 0.0f);
    tangents.assign(3 * size_t{vertexCount}, 0.0f);
    bitangents.assign(3 * size_t{vertexCount}, 0.0f);

    // Starting at the opposite extremes lets the first vertex set both corners. With no vertices
    // they stay inverted.
    maxCorner = glm::vec3(-FLT_MAX);
    minCorner = glm::vec3(FLT_MAX);
    const bool hasNormals = source.mNormals && vertexCount > 0;
    for (unsigned i = 0; i < vertexCount; ++i) {
        const aiVector3D& p = source.mVertices[i];
        positions[3 * i] = p.x;
        positions[3 * i + 1] = p.y;
        positions[3 * i + 2] = p.z;
        for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] > maxCorner[axis])
                maxCorner[axis] = p[axis];
            if (p[axis] < minCorner[axis])
                minCorner[axis] = p[axis];
        }
        if (hasNormals) {
            normals[3 * i] = source.mNormals[i].x;
            normals[3 * i + 1] = source.mNormals[i].y;
            normals[3 * i + 2] = source.mNormals[i].z;
        }
    }
    // Only the first texture coordinate channel is used, and its third component is dropped.
    const bool hasUvs = source.mTextureCoords[0] && vertexCount > 0;
    if (hasUvs) {
        for (unsigned i = 0; i < vertexCount; ++i) {
            uvs[2 * i] = source.mTextureCoords[0][i].x;
            uvs[2 * i + 1] = source.mTextureCoords[0][i].y;
        }
    }

    // Only whole triangles that stay inside the vertex arrays are drawn: a
    // damaged file must not make the draw call read past the buffers.
    indices.clear();
    indices.reserve(3 * size_t{source.mNumFaces});
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices != 3)
            continue;
        // With 4 vertices the valid indices are 0 to 3, so a face (1, 2, 4) is dropped whole.
        // indexCount can thus be less than three times the face count.
        if (face.mIndices[0] >= vertexCount || face.mIndices[1] >= vertexCount || face.mIndices[2] >= vertexCount)
            continue;
        indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
    }
    indexCount = static_cast<unsigned>(indices.size());

    // Without texture coordinates all differences between them would be 0 and the tangent formula
    // would divide by zero, so the tangents keep their zeros.
    if (hasUvs)
        computeTangents();
    fillBoundingBox();
}

// Tangents per consecutive group of three vertices, in vertex order; a last
// group of fewer than three gets none.
void Mesh::computeTangents()
{
    // The group at first = 3 reads positions 9 to 17 and uvs 6 to 11. With 7 vertices the groups
    // start at 0 and 3, and vertex 6 keeps zeros.
    for (unsigned first = 0; first + 2 < vertexCount; first += 3) {
        const glm::vec3 pA(positions[3 * first], positions[3 * first + 1], positions[3 * first + 2]);
        const glm::vec3 pB(positions[3 * first + 3], positions[3 * first + 4], positions[3 * first + 5]);
        const glm::vec3 pC(positions[3 * first + 6], positions[3 * first + 7], positions[3 * first + 8]);
        const glm::vec2 tA(uvs[2 * first], uvs[2 * first + 1]);
        const glm::vec2 tB(uvs[2 * first + 2], uvs[2 * first + 3]);
        const glm::vec2 tC(uvs[2 * first + 4], uvs[2 * first + 5]);
        const glm::vec3 e1 = pB - pA;
        const glm::vec3 e2 = pC - pA;
        const float ds1 = tB.x - tA.x, dt1 = tB.y - tA.y;
        const float ds2 = tC.x - tA.x, dt2 = tC.y - tA.y;
        // Solves e1 = ds1 * T + dt1 * B and e2 = ds2 * T + dt2 * B for T and B; r is the inverse
        // determinant. Edges (2,0,0) and (0,2,0) with texture steps (1,0) and (0,1) give r = 1, T
        // = (2,0,0) and B = (0,2,0), which are then scaled to length 1.
        const float r = 1.0f / (ds1 * dt2 - ds2 * dt1);
        glm::vec3 tangent = (e1 * dt2 - e2 * dt1) * r;
        glm::vec3 bitangent = (e2 * ds1 - e1 * ds2) * r;
        tangent *= 1.0f / glm::length(tangent);
        bitangent *= 1.0f / glm::length(bitangent);
        for (unsigned v = first; v < first + 3; ++v) {
            for (int axis = 0; axis < 3; ++axis) {
                tangents[3 * v + axis] = tangent[axis];
                bitangents[3 * v + axis] = bitangent[axis];
            }
        }
    }
}

void Mesh::fillBoundingBox() { fillBoxCorners(minCorner, maxCorner, boundingBox); }

void Mesh::upload()
{
    positionBuffer = createBufferFrom(GL_ARRAY_BUFFER, positions);
    normalBuffer = createBufferFrom(GL_ARRAY_BUFFER, normals);
    indexBuffer = createBufferFrom(GL_ELEMENT_ARRAY_BUFFER, indices);
    uvBuffer = createBufferFrom(GL_ARRAY_BUFFER, uvs);
    tangentBuffer = createBufferFrom(GL_ARRAY_BUFFER, tangents);
    bitangentBuffer = createBufferFrom(GL_ARRAY_BUFFER, bitangents);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Attribute locations come from this shader's program, so another program drawing the mesh
    // finds its inputs only where its locations agree.
    const GLuint program = shader ? shader->program : 0;
    setUpFloatAttribute(program, "position", positionBuffer, 3);
    setUpFloatAttribute(program, "normal", normalBuffer, 3);
    setUpFloatAttribute(program, "uv", uvBuffer, 2);
    setUpFloatAttribute(program, "tangent", tangentBuffer, 3);
    setUpFloatAttribute(program, "bi_tangent", bitangentBuffer, 3);
    // The vertex array remembers the index buffer bound while it is bound itself, so this must
    // come before it is unbound. Clearing the index buffer binding first would take it out of the
    // vertex array again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Mesh::draw()
{
    if (vao != 0)
        drawTriangles(vao, static_cast<GLsizei>(indexCount));
}

Texture* Mesh::getTexture() { return texture; }
Shader* Mesh::getShader() { return shader; }
// Swaps the pointer only: the old texture is not deleted, and draw() binds none.
void Mesh::setTexture(Texture* newTexture) { texture = newTexture; }

}  // namespace zenthra::scene
