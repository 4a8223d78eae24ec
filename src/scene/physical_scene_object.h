#pragma once

#include "scene/scene_object.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace zenthra::scene {

// A scene object with one rigid body in the physics world. It owns the body,
// the body's shape and its motion state; the body's user pointer leads back
// to the object, which is how a Bullet contact finds the game rules.
//
// A contact reaches the object whose body carries the custom-material flag
// through onCollision; that call always ends (an item: begins) with onHit of
// the other object, so onCollision is the active side of a contact and onHit
// the passive one.
class PhysicalSceneObject : public SceneObject {
public:
    // Type tags, compared by the rules to tell what touched them.
    static constexpr int kPlane = 0;
    static constexpr int kCube = 1;
    static constexpr int kEnemy = 2;
    static constexpr int kCamera = 3;
    static constexpr int kAmmunition = 4;
    static constexpr int kItem = 5;
    static constexpr int kDoor = 6;

    PhysicalSceneObject(const glm::mat4& modelMatrix, Mesh* mesh, int type);
    // Safe whether the body is in the world, waiting to leave it or gone.
    ~PhysicalSceneObject() override;

    // Called from inside the physics step for a contact with `other`, at `time`
    // seconds. May change any object's state, but never adds or removes bodies.
    virtual void onCollision(PhysicalSceneObject* other, double time) = 0;
    // Called by the other object's onCollision. Nothing, for an object that
    // a touch does not change.
    virtual void onHit(double time);
    // Called by the physics world before each of its fixed steps, for a body
    // that can move: a speed the object keeps up (a walk, a patrol) is set
    // here, so that it holds through every step of a long frame as it does
    // at one step a frame. Never adds or removes bodies.
    virtual void onStep() {}
    virtual btRigidBody* getRigidBody();
    virtual void setRigidBody(btRigidBody* body);
    virtual btDiscreteDynamicsWorld* getWorld();
    virtual int getType();

    // Takes the object out of the game from this moment: no further impulse
    // in the running step, no further contact dispatch, and the body out of
    // the world as soon as the step has returned.
    void leaveGame();

    // When the object last acted on a collision.
    double lastCollisionTime = 0.0;
    // Touching the object costs the player a life.
    bool isLava = false;
    // The body's flags as they were when it was created.
    int savedCollisionFlags = 0;
    btDiscreteDynamicsWorld* world;
    btRigidBody* rigidBody = nullptr;
    int type;

protected:
    // Builds a body of `shape` and `mass` (0: static) at `origin` without
    // rotation, adds it to the object's world and points it at the object.
    btRigidBody* createBody(btCollisionShape* shape, float mass, const glm::vec3& origin);
};

}  // namespace zenthra::scene
