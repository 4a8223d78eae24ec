/*
 * Views the level from a chosen place without stepping the world: `look` moves the camera's body
 * and angles, `drawOnly` renders through the game's own `drawFrame` and copies the back buffer
 * into `pixels`, which `at` then reads. `toScreen` uses the camera's current matrices, so it
 * matches the picture only while the camera stays as it was when drawn.
 */
#include "tests/support/level_view.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "physics/bullet_convert.h"
#include "platform/screen_size.h"
#include "scene/camera.h"
#include "scene/shared_globals.h"

namespace zenthra::test {

using app::drawFrame;
using physics::toBullet;
using platform::screenHeight;
using platform::screenWidth;

void LevelView::look(const glm::vec3& eye, const glm::vec3& target)
{
    btRigidBody* body = camera->getRigidBody();
    // The body's centre goes 0.3 below the wanted eye: an eye at height 2.0 puts it at 1.7.
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(eye - glm::vec3(0, 0.3f, 0))));
    body->getMotionState()->setWorldTransform(body->getWorldTransform());
    const glm::vec3 d = glm::normalize(target - eye);
    // With x first, angle 0 looks along +z and a target straight along +x gives a quarter turn.
    camera->horizontalAngle = std::atan2(d.x, d.z);
    camera->verticalAngle = std::asin(d.y);
    camera->updateLookVectors();
    camera->update(0.0);
}

void LevelView::drawOnly()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame();
    glFinish();
    glReadBuffer(GL_BACK);
    pixels = readPixels(0, 0, screenWidth, screenHeight);
}

void LevelView::save(const std::string& name) { saveArtifactPng(name, screenWidth, screenHeight); }

Rgb LevelView::at(int x, int y) const
{
    const size_t i = (static_cast<size_t>(y) * screenWidth + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

glm::ivec2 LevelView::toScreen(const glm::vec3& world) const
{
    const glm::vec4 clip = camera->projectionMatrix * camera->viewMatrix * glm::vec4(world, 1.0f);
    // The divide by w makes this meaningful only for points in front of the eye.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * screenWidth),
            static_cast<int>((ndc.y * 0.5f + 0.5f) * screenHeight)};
}

}  // namespace zenthra::test
