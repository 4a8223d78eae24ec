#pragma once

#include "scene/scene_object.h"

namespace zenthra::scene {

// The mesh and program the main pass draws the aiming dot and the ammunition
// dots with; the pass places each dot through the program's own uniforms.
class HUD : public SceneObject {
public:
    explicit HUD(Mesh* dotMesh);

    // None: the dots are flat colours.
    render::Texture* getTexture() override;
};

}  // namespace zenthra::scene
