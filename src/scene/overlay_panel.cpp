#include "scene/overlay_panel.h"

#include "render/shader.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::Shader;
using render::VertexBuffers;

OverlayPanel::OverlayPanel(glm::mat4& model, Shader* imageShader) : shader(imageShader), modelMatrix(model)
{
    const VertexBuffers buffers = createUnitBoxBuffers(shader->program, unitBoxUvs(1.0f, 1.0f, 1.0f));
    vao = buffers.vertexArray;
    positionBuffer = buffers.positionBuffer;
    normalBuffer = buffers.normalBuffer;
    indexBuffer = buffers.indexBuffer;
    uvBuffer = buffers.uvBuffer;
}

OverlayPanel::~OverlayPanel()
{
    const GLuint buffers[] = {positionBuffer, normalBuffer, indexBuffer, uvBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vao);
}

}  // namespace zenthra::scene
