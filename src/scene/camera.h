#pragma once

#include <glm/glm.hpp>

#include "scene/physical_scene_object.h"
#include "scene/view_frustum.h"

namespace zenthra {

// The player: the eye the level is seen through and a capsule in the physics
// world. Holds the player's game state, which the rules of the other objects
// write directly: lives (through loseLife, which the lava and the enemies
// share), ammunition, the spawn point, the time of the last hit and of the
// last door contact, and whether the exit was reached.
// The camera reads no input; the input handling sets its angles and its
// body's velocity.
class Camera : public scene::PhysicalSceneObject {
public:
    explicit Camera(glm::vec3 startPosition);
    ~Camera() override;

    // After the physics step: follows the body and refreshes the view.
    void update(double dt) override;
    void onCollision(PhysicalSceneObject* other, double time) override;

    // Whether a shot of `shotColor` may be fired: only exact red, green and
    // blue are counted; any other colour needs none.
    bool hasAmmo(glm::vec3 shotColor);
    // Takes one shot of `shotColor` from its counter; no lower bound.
    void useAmmo(glm::vec3 shotColor);
    // One life less and its console line, unless the last one went less than
    // 2 s before `time`: hitTime guards the lava and the enemies alike.
    void loseLife(double time);
    // Puts the body back at spawnPoint; position follows at the next update.
    void respawn();
    btRigidBody* createRigidBody();
    // Recomputes direction, right and up from the two angles.
    void updateLookVectors();

    scene::ViewFrustum* frustum;
    int redAmmo = 0;
    int blueAmmo = 5;
    int greenAmmo = 0;
    bool reachedExit = false;
    // When the player last lost a life; 0.0 while no penalty is pending.
    double hitTime = 0.0;
    double doorContactTime = 0.0;
    glm::vec3 spawnPoint;
    int lives = 3;
    // The eye, 0.3 above the body's centre.
    glm::vec3 position;
    float horizontalAngle = 3.14f;
    float verticalAngle = 0.0f;
    glm::mat4 viewMatrix;
    glm::mat4 projectionMatrix;
    glm::vec3 direction{0.0f};
    glm::vec3 right{0.0f};
    glm::vec3 up{0.0f};
};

}  // namespace zenthra
