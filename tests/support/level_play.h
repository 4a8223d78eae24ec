#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "support/level_view.h"

namespace zenthra::scene {
class Enemy;
class PhysicalSceneObject;
}  // namespace zenthra::scene

namespace zenthra::test {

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
    // Stands three units beside the enemy, square to its patrol, and fires
    // one shot of the gun's colour where it will be when the shot arrives.
    void shootAt(scene::Enemy* enemy);
};

}  // namespace zenthra::test
