#pragma once

#include "scene/own_geometry_object.h"

namespace zenthra::scene {

// A 20 x 20 square facing one of the six axis directions, in front of an
// infinite static collision plane: the floor, the ceiling and the outer
// walls. The texture repeats once every 4 units. Never changes after
// construction and takes no part in the game rules.
class Plane : public OwnGeometryObject {
public:
    Plane(float nx, float ny, float nz, render::Texture* planeTexture, float x, float y, float z);

    void onCollision(PhysicalSceneObject* other, double time) override;

private:
    void fillCorners(const float* positions);
};

}  // namespace zenthra::scene
