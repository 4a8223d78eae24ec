/*
 * Runs an enemy: a floating capsule that walks to and fro, drawn from several meshes, some of
 * which spin. onStep sets its velocity, update derives the model matrix and the spin from the
 * body, and draw picks the full or the coarse meshes by distance. onCollision settles contacts
 * with the player, shots and everything else. partTransforms[1] holds the shared spin, while the
 * other entries place single pieces. Changing the meshes also refreshes the reach box, which
 * bounds the pieces through a whole turn.
 */
#include "scene/enemy.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/box_corners.h"
#include "render/gl_helpers.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/game_events.h"
#include "scene/main_pass.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using physics::toBullet;
using physics::toGlm;
using render::bindColorTexture;
using render::fillBoxCorners;
using render::setUniform;
using render::setVec3ArrayUniform;

int enemyCount = 0;

Enemy::Enemy(glm::vec3 startPosition)
    : PhysicalSceneObject(glm::mat4(1.0f), enemyMesh5, kEnemy), normalMap(enemyNormalMap)
{
    // Null pieces still set up the transforms and a reach box from the main mesh. The real parts
    // must follow before a full-detail draw, because drawPiece dereferences its mesh.
    setMeshes(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    rigidBody = createRigidBody(0.4f, startPosition, 1.0f);
    // A sleeping body would not be moved by the velocity that onStep sets.
    rigidBody->setActivationState(DISABLE_DEACTIVATION);
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rigidBody->setAngularFactor(btVector3(0, 0, 0));
    // The shot that kills the enemy takes this back in onCollision; the door relies on the
    // balance.
    ++enemyCount;
    hum.startLoop(audio::SoundId::EnemyHum, startPosition);
}

btRigidBody* Enemy::createRigidBody(float radius, glm::vec3 bodyPosition, float mass)
{
    return createBody(new btCapsuleShape(radius, 0.6f), mass, bodyPosition);
}

void Enemy::setMeshes(Mesh* part0, Mesh* part1, Mesh* part2, Mesh* part3, Mesh* part4, Mesh* part5)
{
    Mesh* const pieces[6] = {part0, part1, part2, part3, part4, part5};
    for (int i = 0; i < 6; ++i) {
        parts[i] = pieces[i];
        partTransforms[i] = glm::mat4(1.0f);
    }
    // The spinning piece's model is a hundred times smaller than the others.
    partTransforms[0] = glm::translate(glm::scale(glm::mat4(1.0f), glm::vec3(100.0f)), glm::vec3(0, 2.5f, 0));
    updateReachBox();
}

// A model file from before the coarse cut, or one that did not import,
// leaves its meshes empty: the enemy is then drawn in full, shadow and all.
void Enemy::setLowDetail(const LowDetail& meshes)
{
    const Mesh* const pieces[] = {meshes.body, meshes.head, meshes.eyes, meshes.duck, meshes.spinning};
    const bool complete = std::all_of(std::begin(pieces), std::end(pieces),
                                      [](const Mesh* piece) { return piece && piece->indexCount > 0; });
    // The coarse set is taken whole or not at all, so testing low.body alone is enough for
    // seenFromAfar and drawShadowCaster.
    low = complete ? meshes : LowDetail{};
    updateReachBox();
}

bool Enemy::seenFromAfar() const
{
    // Column 3 of the matrix is the model origin's place in the world, so this is the distance
    // from the eye to the enemy.
    return low.body && camera && glm::distance(camera->position, glm::vec3(modelMatrix[3])) > kLowDetailDistance;
}

// The spin turns pieces about the model's y axis, so a spinning piece stays
// within the upright cylinder through its farthest corner.
void Enemy::updateReachBox()
{
    struct Piece {
        Mesh* mesh;
        glm::mat4 transform;
        bool spins;
    };
    // The pairing of parts with transforms must match drawFullDetail: parts[1] goes with
    // partTransforms[2], and parts[5] with partTransforms[0]. A mismatch would give a box that
    // does not bound what is drawn.
    const Piece pieces[] = {{mesh, glm::mat4(1.0f), false},       {parts[0], glm::mat4(1.0f), true},
                            {parts[1], partTransforms[2], true},  {parts[2], partTransforms[3], true},
                            {parts[3], partTransforms[4], false}, {parts[4], partTransforms[5], false},
                            {parts[5], partTransforms[0], true},  {low.body, glm::mat4(1.0f), false},
                            {low.spinning, glm::mat4(1.0f), true}};
    // Starting inside out lets the first corner set both ends. With no mesh at all the box stays
    // inverted, and reachKnown becomes false.
    glm::vec3 lowest(INFINITY), highest(-INFINITY);
    for (const Piece& piece : pieces) {
        if (!piece.mesh)
            continue;
        for (const glm::vec4& corner : piece.mesh->boundingBox) {
            const glm::vec3 p(piece.transform * corner);
            // A corner at x 3, z 4 lies 5 from the axis, so over a turn it can reach from -5 to 5
            // in both x and z.
            const float radius = std::hypot(p.x, p.z);
            const glm::vec3 reachLow = piece.spins ? glm::vec3(-radius, p.y, -radius) : p;
            const glm::vec3 reachHigh = piece.spins ? glm::vec3(radius, p.y, radius) : p;
            lowest = glm::min(lowest, reachLow);
            highest = glm::max(highest, reachHigh);
        }
    }
    reachKnown = lowest.x <= highest.x;
    if (reachKnown)
        fillBoxCorners(lowest, highest, reachBox);
}

void Enemy::onStep()
{
    // Replaced rather than added to, so what a contact did to the speed does not last. A
    // walkDirection of length 1 gives a speed of 3.
    rigidBody->setLinearVelocity(toBullet(walkDirection * 3.0f));
    // No force in the step, gravity's neither: the enemy floats at its height.
    rigidBody->clearForces();
}

void Enemy::update(double dt)
{
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    // The translation reaches the vertices before the scale, so -0.15 is in model units and
    // amounts to 0.00045 in the world.
    modelMatrix = glm::translate(glm::scale(toGlm(transform), glm::vec3(0.003f)), glm::vec3(0, -0.15f, 0));
    hum.moveTo(toGlm(transform.getOrigin()));
    // Adds to the turn so far, at 45 degrees per unit of `dt`: a step of 0.016 turns the pieces by
    // 0.72 degrees.
    partTransforms[1] = glm::rotate(partTransforms[1], glm::radians(static_cast<float>(dt) * 90.0f * 0.5f),
                                    glm::vec3(0, 1, 0));
}

void Enemy::draw(GLuint program)
{
    if (seenFromAfar())
        drawLowDetail(program);
    else
        drawFullDetail(program);
}

void Enemy::drawShadowCaster(GLuint program)
{
    // Distance plays no part here: once a coarse set is accepted, its two meshes cast the shadow
    // even of an enemy drawn in full.
    if (!low.body) {
        drawFullDetail(program);
        return;
    }
    drawPiece(program, false, low.body, modelMatrix);
    drawPiece(program, false, low.spinning, modelMatrix * partTransforms[1]);
}

void Enemy::drawFullDetail(GLuint program)
{
    // Program 0 asks for the enemy's own program and textures. Any other value is the caller's
    // program, which gets only model matrices and geometry, with no texture bound.
    const bool ownTextures = program == 0;
    const GLuint p = ownTextures ? getShader()->program : program;
    const glm::mat4& spin = partTransforms[1];
    drawPiece(p, ownTextures, mesh, modelMatrix);
    drawPiece(p, ownTextures, parts[0], modelMatrix * spin);
    drawPiece(p, ownTextures, parts[1], modelMatrix * spin * partTransforms[2]);
    drawPiece(p, ownTextures, parts[2], modelMatrix * spin * partTransforms[3]);
    drawPiece(p, ownTextures, parts[3], modelMatrix * partTransforms[4]);
    drawPiece(p, ownTextures, parts[4], modelMatrix * partTransforms[5]);
    // Read from the right: the piece is first scaled and raised by its own transform, then spun
    // about the model's axis, then put into the world.
    const glm::mat4 spinningPiece = modelMatrix * spin * partTransforms[0];
    // Comes last because drawSpinningPiece makes another program current and does not restore the
    // old one.
    if (ownTextures)
        drawSpinningPiece(parts[5], spinningPiece);
    else
        drawPiece(p, false, parts[5], spinningPiece);
}

// The duck is in the robot's units here, so it turns with the spin alone.
void Enemy::drawLowDetail(GLuint program)
{
    const bool ownTextures = program == 0;
    const GLuint p = ownTextures ? getShader()->program : program;
    const glm::mat4 spun = modelMatrix * partTransforms[1];
    drawPiece(p, ownTextures, low.body, modelMatrix);
    drawPiece(p, ownTextures, low.head, spun);
    drawPiece(p, ownTextures, low.eyes, spun);
    if (ownTextures)
        drawSpinningPiece(low.duck, spun);
    else
        drawPiece(p, false, low.duck, spun);
}

void Enemy::drawPiece(GLuint program, bool ownTextures, Mesh* piece, const glm::mat4& model)
{
    // A piece without a texture is drawn with whatever is bound already.
    if (ownTextures && piece->getTexture())
        bindColorTexture(program, piece->getTexture());
    setUniform(program, "modelMatrix", model);
    piece->draw();
}

// The spinning piece has a normal-mapped program of its own, which the main
// pass knows nothing of: its shared uniforms come from the frame render state.
void Enemy::drawSpinningPiece(Mesh* duck, const glm::mat4& model)
{
    const GLuint program = duck->getShader()->program;
    glUseProgram(program);
    if (duck->getTexture())
        bindColorTexture(program, duck->getTexture());
    // The normal map sits on unit 1, the number given to its sampler below. That unit is still the
    // active one when the function returns.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normalMap->id);
    setUniform(program, "normalMap", 1);
    setUniform(program, "cameraPosition", frameCameraPosition);
    setUniform(program, "viewMatrix", frameViewMatrix);
    setUniform(program, "projectionMatrix", frameProjectionMatrix);
    setVec3ArrayUniform(program, "lightPositions", frameLightPositions, frameLightCount);
    setUniform(program, "modelMatrix", model);
    duck->draw();
}

glm::vec3 Enemy::bodyCentre() { return toGlm(rigidBody->getWorldTransform().getOrigin()); }

void Enemy::onCollision(PhysicalSceneObject* other, double time)
{
    switch (other->getType()) {
    case kCamera: static_cast<Camera*>(other)->loseLife(time); break;
    case kAmmunition:
        // Every shot that reaches the enemy counts: a shot reaches it once,
        // since it leaves the game on that contact.
        if (other->color == color) {
            // The colours must match exactly. A match removes the enemy, silences its hum and
            // lowers the count, and the last kill is also announced by allEnemiesKilled.
            leaveGame();
            hum.stop();
            enemyKilled(bodyCentre());
            if (--enemyCount < 1)
                allEnemiesKilled();
        } else {
            wrongColor(bodyCentre());
        }
        // Shots share this time with the turning rule below, so a hit also keeps the enemy from
        // turning round for the next 0.5 s.
        lastCollisionTime = time;
        break;
    default:
        // Contact with a wall can last several steps, and turning at each would leave the enemy
        // jittering in place. After a turn at 10.0, a contact at 10.3 is ignored and one at 10.6
        // turns it again.
        if (time - lastCollisionTime > 0.5) {
            walkDirection = -walkDirection;
            lastCollisionTime = time;
        }
        break;
    }
    // For a shot this is what ends it, so it comes after the colour test has read the shot.
    other->onHit(time);
}

}  // namespace zenthra::scene
