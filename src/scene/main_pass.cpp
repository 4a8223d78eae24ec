#include "scene/main_pass.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input_device.h"
#include "render/gl_helpers.h"
#include "render/mesh.h"
#include "render/screen_text.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/hud.h"
#include "scene/player_messages.h"
#include "scene/point_light.h"
#include "scene/run_time.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"
#include "scene/view_frustum.h"

namespace zenthra::scene {

using render::ScreenText;
using render::setUniform;
using render::setVec3ArrayUniform;
using render::Texture;

glm::vec3 frameCameraPosition(0.0f);
glm::mat4 frameViewMatrix(0.0f);
glm::mat4 frameProjectionMatrix(0.0f);
const float* frameLightPositions = nullptr;
int frameLightCount = 0;

namespace {

GLenum polygonMode(bool wireframe) { return wireframe ? GL_LINE : GL_FILL; }

const glm::vec3 kText(1.0f, 0.96f, 0.86f);
const glm::vec3 kWarning(1.0f, 0.42f, 0.32f);

// Text is as tall as one of this many lines filling the picture's height, but
// never so small that it cannot be read nor so large that it crowds the view.
constexpr float kStatusLines = 28.0f;
constexpr float kMessageLines = 24.0f;

float textHeight(float linesPerScreen, float pictureHeight)
{
    return std::clamp(pictureHeight / linesPerScreen, 14.0f, 48.0f);
}

bool culled(bool frustumCulling, SceneObject* object)
{
    return frustumCulling && !camera->frustum->isVisible(object->getBoundingBox(), object->modelMatrix);
}

void setCameraMatrices(GLuint program)
{
    setUniform(program, "viewMatrix", camera->viewMatrix);
    setUniform(program, "projectionMatrix", camera->projectionMatrix);
}

void bindTexture(GLenum unit, const Texture* texture)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : 0);
}

}  // namespace

glm::vec2 Scene::pictureSize() const { return glm::vec2(frameView.picture().width, frameView.picture().height); }

void Scene::setLitUniforms(GLuint program)
{
    setUniform(program, "cameraPosition", camera->position);
    setCameraMatrices(program);
    setVec3ArrayUniform(program, "lightPositions", lightPositions.data(), static_cast<int>(lights.size()));
}

// The 3D view at the render size, then the HUD at the window's own pixels.
void Scene::render()
{
    frameView.bindScene();
    glViewport(0, 0, frameView.sceneWidth(), frameView.sceneHeight());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode(wireframeMode));

    lightPositions.clear();
    for (PointLight* light : lights) {
        const glm::vec3 position = light->getPosition();
        lightPositions.insert(lightPositions.end(), {position.x, position.y, position.z});
    }

    drawLights();
    if (!wireframeMode) {
        fillDepth();
        glDepthFunc(GL_LEQUAL);
    }
    drawObjects();
    drawToonObjects();
    drawProjectiles();
    drawGun();
    glDepthFunc(GL_LESS);
    drawItems();
    frameView.showScene();
    drawHud();
}

void Scene::drawLights()
{
    for (PointLight* light : lights) {
        const GLuint program = light->getShader()->program;
        glUseProgram(program);
        setCameraMatrices(program);
        light->draw(0);
    }
}

// The enemies read the frame render state while this list is drawn, and
// only then.
void Scene::drawObjects()
{
    frameCameraPosition = camera->position;
    frameViewMatrix = camera->viewMatrix;
    frameProjectionMatrix = camera->projectionMatrix;
    frameLightPositions = lightPositions.data();
    frameLightCount = static_cast<int>(lights.size());

    for (SceneObject* object : objects) {
        if (culled(frustumCulling, object))
            continue;
        const GLuint program = object->getShader()->program;
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, shadowMap->depthCubeMap);
        setUniform(program, "cm_z_tex", 1);
        setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
        setLitUniforms(program);
        setUniform(program, "objectColor", object->color);
        object->draw(0);
    }

    frameCameraPosition = glm::vec3(0.0f);
    frameViewMatrix = glm::mat4(0.0f);
    frameProjectionMatrix = glm::mat4(0.0f);
    frameLightPositions = nullptr;
    frameLightCount = 0;
}

// The depth of the level objects, the toon blocks and the gun alone, before
// anything is lit: the lit programs then shade each pixel once, where the
// list order would have them shade every wall and floor that a nearer block
// or the gun later covers. The outline program draws any vertex array by its
// positions, and its vertex shader and the lit ones compute the position
// alike (invariant), so the lit draws meet exactly the depth laid here; the
// gun lives in eye space, so its view is the identity. Not in wireframe
// mode: lines must not hide behind faces.
void Scene::fillDepth()
{
    const GLuint program = toonBackfacesShader->program;
    glUseProgram(program);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    setCameraMatrices(program);
    for (SceneObject* object : objects)
        if (!culled(frustumCulling, object))
            object->draw(program);
    for (SceneObject* object : toonObjects)
        object->draw(program);
    setUniform(program, "viewMatrix", glm::mat4(1.0f));
    gun->draw(program);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// The outline is the back faces' edges, two pixels wide: where they stick
// out past the block's front faces they frame it. It comes after the body,
// whose depth is already laid, and wins where the two meet at equal depth
// along the block's own edges.
void Scene::drawToonObjects()
{
    for (SceneObject* object : toonObjects) {
        const GLuint program = object->getShader()->program;
        glUseProgram(program);
        setLitUniforms(program);
        setUniform(program, "objectColor", object->color);
        object->draw(0);
        if (!wireframeMode) {
            const GLuint outline = toonBackfacesShader->program;
            glUseProgram(outline);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glCullFace(GL_FRONT);
            glLineWidth(2.0f);
            setCameraMatrices(outline);
            object->draw(outline);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glCullFace(GL_BACK);
            glLineWidth(1.0f);
        }
    }
}

void Scene::drawProjectiles()
{
    for (SceneObject* projectile : projectiles) {
        const GLuint program = projectile->getShader()->program;
        glUseProgram(program);
        bindTexture(GL_TEXTURE0, projectile->getTexture());
        setUniform(program, "colorTexture", 0);
        setLitUniforms(program);
        setUniform(program, "modelMatrix", projectile->modelMatrix);
        setUniform(program, "objectColor", projectile->color);
        projectile->draw(0);
    }
}

void Scene::drawGun()
{
    const GLuint program = gun->getShader()->program;
    glUseProgram(program);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode(wireframeMode));
    glCullFace(GL_BACK);
    glLineWidth(1.0f);
    bindTexture(GL_TEXTURE0, gun->getTexture());
    setUniform(program, "colorTexture", 0);
    bindTexture(GL_TEXTURE1, gun->getNormalMap());
    setUniform(program, "normalMap", 1);
    setLitUniforms(program);
    setUniform(program, "modelMatrix", gun->modelMatrix);
    gun->draw(0);
}

void Scene::drawItems()
{
    for (SceneObject* item : items) {
        if (culled(frustumCulling, item))
            continue;
        const GLuint program = item->getShader()->program;
        glUseProgram(program);
        setLitUniforms(program);
        item->draw(0);
    }
}

// The aiming dot, then rows of ammunition dots: red to the right of the
// centre, green above it, blue to the left, one dot per shot; then the lives
// and enemies left and the latest messages. Wireframe mode draws no dots;
// the text stays, drawn filled, so that the player still reads what the
// game says.
void Scene::drawHud()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (wireframeMode)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const GLuint program = hud->getShader()->program;
    glUseProgram(program);
    setUniform(program, "hud_screenSize", pictureSize());

    auto drawDot = [&](const glm::vec3& color, const glm::mat4& placement) {
        setUniform(program, "hud_color", color);
        setUniform(program, "hud_modelMatrix", placement);
        hud->draw(0);
    };
    const glm::mat4 dotScale = glm::scale(glm::mat4(1.0f), glm::vec3(0.0025f));
    auto drawRow = [&](const glm::vec3& color, int count, glm::vec3 position, const glm::vec3& step) {
        for (int i = 0; i < count; ++i) {
            drawDot(color, glm::translate(glm::mat4(1.0f), position) * dotScale);
            position += step;
        }
    };
    if (!wireframeMode) {
        drawDot(kWhite, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.1f)),
                                   glm::vec3(0.01f, 0.015f, 0.01f)));
        drawRow(kRed, camera->redAmmo, glm::vec3(0.05f, 0.0f, -0.1f), glm::vec3(0.02f, 0.0f, 0.0f));
        drawRow(kGreen, camera->greenAmmo, glm::vec3(0.0f, 0.05f, -0.1f), glm::vec3(0.0f, 0.02f, 0.0f));
        drawRow(kBlue, camera->blueAmmo, glm::vec3(-0.05f, 0.0f, -0.1f), glm::vec3(-0.02f, 0.0f, 0.0f));
    }

    drawStatus();
    drawMessages();

    if (wireframeMode)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Read at a glance in the corner the gun leaves free, redrawn every frame
// from the counters, so a change shows in the frame it happens.
void Scene::drawStatus()
{
    const glm::vec2 screen = pictureSize();
    const float height = textHeight(kStatusLines, screen.y);
    const float left = ScreenText::bandMargin(height) + 0.5f * height;
    const float lineStep = 1.2f * height;
    const float top = screen.y - 0.5f * height - (showRunTime ? 3.0f : 2.0f) * lineStep;
    ScreenText::Style lives;
    lives.color = camera->lives <= 1 ? kWarning : kText;
    screenText->drawLine("LIVES " + std::to_string(std::max(camera->lives, 0)), glm::vec2(left, top), height, lives,
                         screen);
    ScreenText::Style enemies;
    enemies.color = kText;
    screenText->drawLine("ENEMIES LEFT " + std::to_string(std::max(enemyCount, 0)), glm::vec2(left, top + lineStep),
                         height, enemies, screen);
    if (showRunTime)
        screenText->drawLine("TIME " + runTimeText(runSteps()), glm::vec2(left, top + 2.0f * lineStep), height, enemies,
                             screen);
}

// Centred below the top edge, the newest first, each fading out at the end
// of its few seconds.
void Scene::drawMessages()
{
    const double now = platform::time();
    const glm::vec2 screen = pictureSize();
    float top = 0.06f * screen.y;
    for (auto message = playerMessages.rbegin(); message != playerMessages.rend(); ++message) {
        ScreenText::Style style;
        style.color = kText;
        style.opacity = messageOpacity(message->time, now);
        if (style.opacity <= 0.0f)
            continue;
        // A line wider than the window is drawn smaller until it fits.
        const std::string text = message->shown();
        const float height = std::min(textHeight(kMessageLines, screen.y),
                                      0.9f * screen.x / std::max(ScreenText::width(text, 1.0f), 1.0f));
        const float width = ScreenText::width(text, height);
        screenText->drawLine(text, glm::vec2(0.5f * (screen.x - width), top), height, style, screen);
        top += 1.25f * height;
    }
}

}  // namespace zenthra::scene
