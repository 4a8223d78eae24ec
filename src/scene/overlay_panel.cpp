/*
 * Builds the panel's buffers against the image program, so that program must exist beforehand; the
 * model matrix is copied at construction.
 */
#include "scene/overlay_panel.h"

#include "render/shader.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::Shader;

OverlayPanel::OverlayPanel(glm::mat4& model, Shader* imageShader)
    : shader(imageShader),
      modelMatrix(model),
      buffers(createUnitBoxBuffers(shader->program, unitBoxUvs(1.0f, 1.0f, 1.0f)))
{
}

OverlayPanel::~OverlayPanel() { render::deleteVertexBuffers(buffers); }

}  // namespace zenthra::scene
