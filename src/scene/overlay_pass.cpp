// The overlay pass: one of the four full-screen images, shown on the panel
// in front of the eye in place of the level.
#include "render/gl_helpers.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "scene/overlay_panel.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::bindColorTexture;
using render::drawTriangles;
using render::setUniform;
using render::Texture;

// No view matrix: the panel sits in eye space and does not move with the
// player. Depth test, culling and polygon mode stay as the last pass left
// them. Drawn at the window's own pixels, in the picture.
void Scene::drawScreen(Texture* image)
{
    frameView.bindPicture();
    const GLuint program = gameInfoShader->program;
    glUseProgram(program);
    setUniform(program, "projectionMatrix", camera->projectionMatrix);
    setUniform(program, "modelMatrix", overlayPanel->modelMatrix);
    bindColorTexture(program, image);
    drawTriangles(overlayPanel->buffers.vertexArray, static_cast<GLsizei>(unitBoxIndices.size()));
}

void Scene::drawStartScreen() { drawScreen(startScreenTexture); }
void Scene::drawHelpScreen() { drawScreen(helpTexture); }
void Scene::drawGameOverScreen() { drawScreen(gameOverTexture); }
void Scene::drawWonScreen() { drawScreen(wonTexture); }

}  // namespace zenthra::scene
