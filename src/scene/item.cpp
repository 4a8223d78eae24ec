/*
 * Builds, spins, draws and hands out an ammunition pickup. The translation column of the model
 * matrix is its one record of position: the body, the respawn point and the pickup sound all take
 * it from there. setupCapsule() must run before the first draw, which uses the capsule mesh
 * unchecked.
 */
#include "scene/item.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/game_events.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using render::bindColorTexture;
using render::setUniform;

Item::Item(glm::mat4& placement, float red, float green, float blue)
    : PhysicalSceneObject(glm::scale(placement, glm::vec3(0.3f)), itemMesh, kItem), itemColor(red, green, blue)
{
    rigidBody = createBody(new btSphereShape(0.4f), 0.0f, getPosition());
    // Bullet calls its contact-added callback only for contacts where a body carries this flag.
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

void Item::setupCapsule()
{
    capsuleMesh = itemCapsuleMesh;
    // Read from the bottom up: turn by 70 degrees, halve, then shift. Draw multiplies this onto
    // the model matrix, so the item's 0.3 scale shrinks the shift too: 0.5 up becomes 0.15.
    capsuleTransform = glm::rotate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, -0.2f)), glm::vec3(0.5f)), glm::radians(70.0f),
        glm::vec3(1, 0, 0));
}

void Item::update(double dt)
{
    // 135 degrees per unit of dt, so a dt of 0.1 turns it 13.5 degrees. The rotation multiplies
    // from the right, which leaves the translation column alone.
    modelMatrix = glm::rotate(modelMatrix, glm::radians(static_cast<float>(dt) * 90.0f * 1.5f),
                              glm::normalize(glm::vec3(1, 1, 0)));
}

glm::vec3 Item::getPosition() { return glm::vec3(modelMatrix[3]); }

void Item::draw(GLuint)
{
    const GLuint shell = mesh->getShader()->program;
    const GLuint capsule = capsuleMesh->getShader()->program;
    setUniform(shell, "transparency", 1.0f);
    setUniform(capsule, "item_color", itemColor);
    setUniform(capsule, "modelMatrix", modelMatrix * capsuleTransform);
    capsuleMesh->draw();

    // The shell blends with what is already in the picture, so the capsule has to be there first;
    // drawn later, it would fail the depth test behind the shell.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setUniform(capsule, "item_color", kWhite);
    setUniform(shell, "transparency", 0.5f);
    if (mesh->getTexture())
        bindColorTexture(shell, mesh->getTexture());
    setUniform(shell, "modelMatrix", modelMatrix);
    mesh->draw();
    glDisable(GL_BLEND);
}

void Item::onCollision(PhysicalSceneObject* other, double time)
{
    other->onHit(time);
    // The cast below is valid only for a kCamera object; others have had their onHit and get
    // nothing more.
    if (other->getType() != kCamera)
        return;
    auto* player = static_cast<Camera*>(other);
    player->spawnPoint = getPosition();
    leaveGame();
    // Exact comparison: an item of any other colour still moves the respawn point and leaves, but
    // adds no shots.
    if (itemColor == kRed)
        player->redAmmo += amount;
    else if (itemColor == kGreen)
        player->greenAmmo += amount;
    else if (itemColor == kBlue)
        player->blueAmmo += amount;
    pickupTaken(amount, getPosition());
}

// A hit removes the item without giving its shots to anyone.
void Item::onHit(double) { leaveGame(); }

}  // namespace zenthra::scene
