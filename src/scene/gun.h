#pragma once

#include "scene/scene_object.h"

namespace zenthra::scene {

// The player's colour gun: a normal-mapped model with a fixed placement. Its
// colour lives in the shared gun mesh's texture, which the input handling
// swaps whenever the gun colour changes.
class Gun : public SceneObject {
public:
    explicit Gun(glm::mat4& placement);

    virtual void setTexture(render::Texture* colorTexture);
    virtual render::Texture* getNormalMap();

    render::Texture* normalMap;
};

}  // namespace zenthra::scene
