#pragma once

#include "render/gl_helpers.h"
#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// A physical object drawn from a vertex array of its own instead of a mesh:
// the level's planes, blocks and door. Owns the vertex array and its four
// buffers and deletes them before the base releases the body; the shader and
// the texture are shared. The derived class builds its geometry and its body
// and keeps its own rules.
class OwnGeometryObject : public PhysicalSceneObject {
public:
    ~OwnGeometryObject() override;

    // Program 0: the object's own program and colour texture; any other (the
    // shadow map, the outline) gets "modelMatrix" alone.
    void draw(GLuint program) override;
    render::Texture* getTexture() override;
    render::Shader* getShader() override;
    glm::vec4* getBoundingBox() override;

    render::VertexBuffers buffers;
    render::Shader* shader;
    render::Texture* texture;
    // The geometry's box in model space, for the frustum test.
    glm::vec4 corners[8] = {};

protected:
    OwnGeometryObject(const glm::mat4& modelMatrix, int type, render::Shader* objectShader,
                      render::Texture* objectTexture);

    // Takes over the buffers the derived constructor made, of which `indexCount`
    // indices are drawn.
    void setGeometry(const render::VertexBuffers& geometry, GLsizei indexCount);

private:
    GLsizei drawnIndices = 0;
};

}  // namespace zenthra::scene
