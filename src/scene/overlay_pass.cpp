// The overlay pass: one of the four full-screen images, shown on the panel
// in front of the eye in place of the level.
#include <algorithm>

#include "render/gl_helpers.h"
#include "render/screen_text.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "scene/overlay_panel.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::bindColorTexture;
using render::drawTriangles;
using render::ScreenText;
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

namespace {

// The screen images are this many pixels square; their end screens leave
// rows from kFirstLineRow on free for lines of kLineRows pixels.
constexpr float kImagePixels = 1024.0f;
constexpr float kFirstLineRow = 575.0f;
constexpr float kLineRows = 56.0f;

}  // namespace

// Where a pixel of the panel's image, counted from its top-left corner,
// shows in the picture: the lines sit where the image leaves them room and
// grow with it, whatever the window's shape.
glm::vec2 Scene::panelPixel(float column, float row) const
{
    const glm::vec4 onFace(column / kImagePixels - 0.5f, 0.5f - row / kImagePixels, 0.5f, 1.0f);
    const glm::vec4 clip = camera->projectionMatrix * overlayPanel->modelMatrix * onFace;
    const glm::vec2 screen = pictureSize();
    return glm::vec2((clip.x / clip.w + 1.0f) * 0.5f * screen.x, (1.0f - clip.y / clip.w) * 0.5f * screen.y);
}

void Scene::drawEndScreenLines()
{
    const float top = panelPixel(0.0f, kFirstLineRow).y;
    const float height = panelPixel(0.0f, kFirstLineRow + kLineRows).y - top;
    const glm::vec2 screen = pictureSize();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    ScreenText::Style style;
    style.bandOpacity = 0.0f;
    const float panelWidth = panelPixel(kImagePixels, 0.0f).x - panelPixel(0.0f, 0.0f).x;
    for (size_t i = 0; i < endScreenLines.size(); ++i) {
        const std::string& line = endScreenLines[i];
        // A line wider than the image, a long file name in it, is drawn smaller.
        const float fitted = std::min(height, 0.9f * panelWidth / std::max(ScreenText::width(line, 1.0f), 1.0f));
        const float width = ScreenText::width(line, fitted);
        screenText->drawLine(line, glm::vec2(0.5f * (screen.x - width), top + 1.5f * height * i), fitted, style,
                             screen);
    }
    glPolygonMode(GL_FRONT_AND_BACK, wireframeMode ? GL_LINE : GL_FILL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void Scene::drawStartScreen() { drawScreen(startScreenTexture); }
void Scene::drawHelpScreen() { drawScreen(helpTexture); }

void Scene::drawGameOverScreen()
{
    drawScreen(gameOverTexture);
    drawEndScreenLines();
}

void Scene::drawWonScreen()
{
    drawScreen(wonTexture);
    drawEndScreenLines();
}

}  // namespace zenthra::scene
