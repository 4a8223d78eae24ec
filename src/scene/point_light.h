#pragma once

#include "render/gl_helpers.h"
#include "scene/scene_object.h"

namespace zenthra::scene {

// A point light, seen as a small bright cube at its position. Its position is
// all the lit programs and the shadow map know of it. Owns its GL buffers:
// the unit box's positions and indices, nothing more.
class PointLight : public SceneObject {
public:
    explicit PointLight(glm::mat4& placement);
    ~PointLight() override;

    // Always with the light's own program, which the caller made current.
    void draw(GLuint program) override;
    render::Texture* getTexture() override;
    render::Shader* getShader() override;
    glm::vec4* getBoundingBox() override;
    virtual glm::vec3 getPosition();

    // Positions and indices only: the light's program reads nothing else.
    render::VertexBuffers buffers;
    render::Shader* shader;
    render::Texture* texture;
    glm::vec4 corners[8] = {};
};

}  // namespace zenthra::scene
