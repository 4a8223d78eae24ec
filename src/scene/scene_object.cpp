/*
 * Gives scene objects their default behaviour: an update that does nothing, a draw from the mesh,
 * and getters that pass on what the mesh holds, or null without one.
 */
#include "scene/scene_object.h"

#include "render/gl_helpers.h"
#include "render/mesh.h"
#include "render/shader.h"

namespace zenthra::scene {

using render::bindColorTexture;
using render::setUniform;
using render::Shader;
using render::Texture;

SceneObject::SceneObject(const glm::mat4& model, Mesh* objectMesh) : modelMatrix(model), mesh(objectMesh) {}

void SceneObject::draw(GLuint program)
{
    if (program == 0) {
        program = getShader()->program;
        if (Texture* texture = getTexture())
            bindColorTexture(getShader()->program, texture);
    }
    setUniform(program, "modelMatrix", modelMatrix);
    // Draw goes through the virtual getters, so an override takes effect here; an object whose
    // getMesh gives null must override draw.
    getMesh()->draw();
}

void SceneObject::update(double) {}

Texture* SceneObject::getTexture() { return mesh ? mesh->getTexture() : nullptr; }

Shader* SceneObject::getShader() { return mesh ? mesh->getShader() : nullptr; }

Mesh* SceneObject::getMesh() { return mesh; }

glm::vec4* SceneObject::getBoundingBox() { return mesh ? mesh->boundingBox : nullptr; }

}  // namespace zenthra::scene
