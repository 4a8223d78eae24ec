#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"
#include "render/imported_model.h"

struct aiMesh;

namespace zenthra::render {
struct Shader;
struct Texture;
}  // namespace zenthra::render

namespace zenthra::scene {

// One sub-mesh of a model file in a vertex array with the attributes
// "position", "normal", "uv", "tangent" and "bi_tangent", plus the 8 corners
// of its bounding box. Owns its arrays and its GL buffers, and shares the
// imported model file with the other meshes made from it; the shader and
// texture it names are shared and owned by the level.
// A file that does not import leaves an empty mesh that draws nothing.
class Mesh {
public:
    Mesh(const std::string& path, render::Shader* shader, render::Texture* texture, unsigned meshIndex);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws the triangles with whatever program and uniforms the caller set.
    virtual void draw();
    virtual render::Texture* getTexture();
    virtual render::Shader* getShader();
    virtual void setTexture(render::Texture* newTexture);

    glm::vec4 boundingBox[8] = {};
    std::shared_ptr<const render::ImportedModel> model;
    render::Shader* shader = nullptr;
    render::Texture* texture = nullptr;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<unsigned> indices;
    std::vector<float> uvs;
    std::vector<float> tangents;
    std::vector<float> bitangents;
    unsigned meshIndex = 0;
    unsigned vertexCount = 0;
    unsigned indexCount = 0;
    glm::vec3 maxCorner{0.0f};
    glm::vec3 minCorner{0.0f};
    GLuint vao = 0;
    GLuint positionBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint uvBuffer = 0;
    GLuint tangentBuffer = 0;
    GLuint bitangentBuffer = 0;

private:
    void fillArrays(const aiMesh& source);
    void computeTangents();
    void fillBoundingBox();
    void upload();
};

}  // namespace zenthra::scene
