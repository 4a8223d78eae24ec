#pragma once

#include "scene/box_object.h"

namespace zenthra::scene {

// A box-shaped static block: walls, steps, platforms and the lava pool. Its
// texture repeats once every 4 world units whatever the size, and its body
// bounces. A lava cube costs the player a life on contact, at most once
// every 2 seconds.
class Cube : public BoxObject {
public:
    Cube(float x, float y, float z, float mass, render::Shader* cubeShader, render::Texture* cubeTexture, float sizeX,
         float sizeY, float sizeZ);

    // Keeps the contact flag on lava cubes only, then follows the body.
    void update(double dt) override;
    void onCollision(PhysicalSceneObject* other, double time) override;
};

}  // namespace zenthra::scene
