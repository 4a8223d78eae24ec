#pragma once

#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// An ammunition pickup: a spinning, translucent sphere around a capsule of
// the item's colour. The player who touches it gets `amount` shots of that
// colour and will respawn here; the item is then gone for good.
class Item : public PhysicalSceneObject {
public:
    Item(glm::mat4& placement, float red, float green, float blue);

    // Spins about its own centre; the position stays.
    void update(double dt) override;
    // Always with the meshes' own programs, which the caller made current;
    // the capsule first, then the blended shell around it.
    void draw(GLuint program) override;
    void onCollision(PhysicalSceneObject* other, double time) override;
    void onHit(double time) override;
    virtual glm::vec3 getPosition();

    // Called by the level right after construction.
    void setupCapsule();

    Mesh* capsuleMesh = nullptr;
    glm::mat4 capsuleTransform{1.0f};
    glm::vec3 itemColor;
    int amount = 2;
};

}  // namespace zenthra::scene
