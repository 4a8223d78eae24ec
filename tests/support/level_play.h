#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "tests/support/level_view.h"

namespace zenthra::scene {
class Enemy;
class PhysicalSceneObject;
}  // namespace zenthra::scene

namespace zenthra::test {

// What a whole game showed along the way.
struct WholeGame {
    int greenAfterPickup = 0;
    int redAfterPickup = 0;
    glm::vec3 spawnAfterPickups{0.0f};
    // The painted block's colour before the white shots glance off it.
    glm::vec3 block2Color{0.0f};
    std::vector<bool> killed;
    int enemiesLeft = -1;
    bool reachedExit = false;
};

// The real level, past the start screen, played by a test that places the
// player by its body where walking would take too long and aims by setting
// the look angles; its frames can be read back as the level view's are.
class LevelPlay : public LevelView {
protected:
    void SetUp() override;

    // Puts the player's body at `position`, at rest, and lets one frame show it.
    void teleport(const glm::vec3& position);
    // Turns the view so the next shot flies from the eye towards `target`.
    void aimAt(const glm::vec3& target);
    std::vector<scene::Enemy*> enemiesOfColor(const glm::vec3& color);
    glm::vec3 bodyPosition(scene::PhysicalSceneObject* object);
    bool alive(scene::Enemy* enemy);
    // Runs frames until the enemy has left the scene, for at most a second.
    bool waitForKill(scene::Enemy* enemy);
    // Nothing solid on the straight line between two points.
    bool clearLine(const glm::vec3& from, const glm::vec3& to);
    // Stands three units beside the enemy, square to its patrol, and aims
    // where it will be when a shot fired in the next frame arrives.
    void aimFromBeside(scene::Enemy* enemy);
    // Fires one shot of the gun's colour from there.
    void shootAt(scene::Enemy* enemy);
    // Waits until the enemy, patrolling square to a face of block 2 at
    // `faceX`, comes close to it, then grazes the face with a shot aimed
    // from the side at `eye`: a white shot takes the face's colour and
    // carries on into the enemy.
    void ricochetAt(scene::Enemy* enemy, float faceX, const glm::vec3& eye);
    // From the level to the exit: both pickups, every enemy killed by a shot
    // of its colour (the two that patrol beside block 2 by white shots off
    // it, once a green shot has painted it), then into the door. Ends in the
    // frame the exit is reached, before the update that declares the game won.
    WholeGame playWholeGame();
};

}  // namespace zenthra::test
