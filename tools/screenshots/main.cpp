// Pictures of the current game for the README, drawn by the game's own
// frame code from the real level: the start screen, the level as the player
// first sees it past the start screen, the colour cues on a row of enemies,
// and the HUD with the messages of two pickups and a lost life. Run in the
// runtime folder's stead:
//
//     zenthra_screenshots RUNTIME_FOLDER OUTPUT_FOLDER
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "physics/bullet_convert.h"
#include "platform/input_device.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/scripted_input.h"
#include "platform/window.h"
#include "render/frame_picture.h"
#include "render/gl.h"
#include "render/model_checker.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

using zenthra::app::cleanUp;
using zenthra::app::drawFrame;
using zenthra::app::runFrame;
using zenthra::app::startLevel;
using zenthra::physics::toBullet;
using zenthra::platform::screenHeight;
using zenthra::platform::screenWidth;
using zenthra::render::modelChecker;
using zenthra::render::saveFramePicture;
using zenthra::scene::kBlue;
using zenthra::scene::kGreen;
using zenthra::scene::kRed;
using zenthra::scene::kWhite;

namespace platform = zenthra::platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Draws one frame into the back buffer and writes it as a JPEG picture.
bool capture(const fs::path& file)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame();
    glFinish();
    glReadBuffer(GL_BACK);
    const bool saved = saveFramePicture(file.string(), screenWidth, screenHeight);
    if (!saved)
        std::cerr << "cannot write " << file.string() << std::endl;
    return saved;
}

void placeBody(btRigidBody* body, const glm::vec3& position)
{
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), zenthra::physics::toBullet(position)));
    body->getMotionState()->setWorldTransform(body->getWorldTransform());
}

// Puts the eye at `eye` looking at `target`, without running the world.
void look(const glm::vec3& eye, const glm::vec3& target)
{
    placeBody(camera->getRigidBody(), eye - glm::vec3(0.0f, 0.3f, 0.0f));
    const glm::vec3 d = glm::normalize(target - eye);
    camera->horizontalAngle = std::atan2(d.x, d.z);
    camera->verticalAngle = std::asin(d.y);
    camera->updateLookVectors();
    camera->update(0.0);
}

// A red, a green, a blue and a white enemy side by side against the spawn
// room's far wall, lit from behind the eye.
void lineUpEnemies()
{
    const glm::vec3 colors[] = {zenthra::scene::kRed, zenthra::scene::kGreen, zenthra::scene::kBlue,
                                zenthra::scene::kWhite};
    int placed = 0;
    for (zenthra::scene::SceneObject* object : scene->objects) {
        auto* enemy = dynamic_cast<zenthra::scene::Enemy*>(object);
        if (!enemy || placed == 4)
            continue;
        placeBody(enemy->getRigidBody(), glm::vec3(2.6f + 1.6f * placed, 1.0f, -7.0f));
        enemy->color = colors[placed++];
        enemy->update(0.0);
    }
    look(glm::vec3(5.0f, 1.2f, -3.0f), glm::vec3(5.0f, 1.0f, -7.0f));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: zenthra_screenshots RUNTIME_FOLDER OUTPUT_FOLDER" << std::endl;
        return 2;
    }
    const fs::path output = fs::absolute(argv[2]);
    fs::create_directories(output);
    fs::current_path(argv[1]);
    modelChecker.program = ZENTHRA_MODEL_CHECKER;
    screenWidth = 800;
    screenHeight = 600;
    if (!platform::init() || !platform::openWindow(screenWidth, screenHeight, false, false)) {
        std::cerr << "no OpenGL 3.3 window: run it under xvfb-run" << std::endl;
        return 1;
    }
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        return 1;
    while (glGetError() != GL_NO_ERROR) {
    }

    platform::ScriptedInput script;
    platform::inputDevice = &script;
    // Past the clock's first two seconds, which hold the world.
    script.setTime(10.0);
    script.setFrameStep(kFrame);
    script.setMousePosition(screenWidth / 2, screenHeight / 2);
    double lastTime = startLevel();
    // The automatic scale follows the real time of the frames, which a busy
    // machine stretches; the README's pictures are the full-size ones.
    zenthra::app::renderScaleControl = zenthra::app::RenderScaleController::fixedAt(1.0f);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            runFrame(lastTime);
    };

    frames(2);
    bool saved = capture(output / "start-screen.jpg");
    script.press(platform::KEY_ENTER);
    frames(1);
    script.release(platform::KEY_ENTER);
    // Let the enemies float off a little, then turn round from the spawn
    // towards the blocks, the pickups and most of the enemies.
    frames(40);
    look(glm::vec3(7.5f, 0.3f, -8.5f), glm::vec3(0.0f, 1.0f, 12.0f));
    saved = capture(output / "level.jpg") && saved;
    lineUpEnemies();
    saved = capture(output / "colour-cues.jpg") && saved;
    // Both pickups, then a step into the lava, a moment apart: their lines
    // on the screen, newest on top, the new shots among the dots and a life
    // less; then a look down the hall of toon blocks.
    for (const glm::vec3& place :
         {glm::vec3(0.5f, 3.55f, 18.5f), glm::vec3(-12.5f, 1.3f, -7.0f), glm::vec3(-14.5f, -3.0f, 0.5f)}) {
        placeBody(camera->getRigidBody(), place);
        camera->getRigidBody()->setLinearVelocity(btVector3(0, 0, 0));
        frames(30);
    }
    look(glm::vec3(-12.5f, 1.6f, -7.0f), glm::vec3(-15.0f, 0.5f, 6.0f));
    saved = capture(output / "hud.jpg") && saved;

    cleanUp();
    platform::closeWindow();
    platform::terminate();
    return saved ? 0 : 1;
}
