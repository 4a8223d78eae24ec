#pragma once

#include <glm/glm.hpp>

#include "render/gl_helpers.h"

namespace zenthra::render {
struct Shader;
}  // namespace zenthra::render

namespace zenthra::scene {

// The panel the four full-screen images are shown on: the unit box placed in
// eye space right in front of the eye, its near face showing the whole image
// once, upright. Made once by the Scene with its image program, whose
// attributes the vertex array is laid out for; owns its buffers and vertex
// array.
struct OverlayPanel {
    OverlayPanel(glm::mat4& model, render::Shader* imageShader);
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    render::Shader* shader = nullptr;
    glm::mat4 modelMatrix;
    render::VertexBuffers buffers;
};

}  // namespace zenthra::scene
