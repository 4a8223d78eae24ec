#pragma once

#include "scene/box_object.h"

namespace zenthra::scene {

// The level's exit: a solid block drawn like a cube, with the door image
// stretched once over every face, whose body reports its contacts from the
// start. Touching it while enemies live says so, at most once every 2
// seconds; once none lives, it lets the player out.
class Door : public BoxObject {
public:
    Door(float x, float y, float z, float sizeX, float sizeY, float sizeZ);

    void onCollision(PhysicalSceneObject* other, double time) override;
};

}  // namespace zenthra::scene
