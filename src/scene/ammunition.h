#pragma once

#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// A shot: a small bouncing sphere of the gun's colour. A coloured shot paints
// a colourable object it touches and ends there. A white shot takes the
// colour of the first thing it touches, stays in play for at least 0.5 s
// more, and ends at its first contact after that; an enemy it then reaches
// tests the colour it took.
class Ammunition : public PhysicalSceneObject {
public:
    Ammunition(float sphereRadius, float x, float y, float z);

    void update(double dt) override;
    void onCollision(PhysicalSceneObject* other, double time) override;
    // Whatever the other object's rule was, the shot is spent.
    void onHit(double time) override;

    // The drawn radius; the collision sphere is 1.3 times as large.
    float radius;
    // When the shot took its colour from something it touched; 0.0 before.
    double colorTime = 0.0;
};

// The trigger pulled with the gun at `gunColor`: unless the player has no
// shot of that colour left, one flies from 1.5 in front of the eye at 50
// along the view, joins the scene's projectiles and costs one of its colour;
// after the last one the gun turns white. Whether a shot was fired.
bool fireShot(glm::vec3& gunColor);

}  // namespace zenthra::scene
