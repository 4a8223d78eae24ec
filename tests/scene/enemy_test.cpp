/*
 * Checks an enemy as a Bullet capsule and as a model put together from meshes, drawn either as
 * seven full pieces or as a simpler coarse cut. The fixture writes small models with colours and
 * places of their own, so that a pixel tells which piece was drawn where. The constructor takes
 * its main mesh and normal map from globals, which must be set before an enemy is made. After that
 * come setMeshes(), setLowDetail() where wanted, update() for the model matrix and the spin, and
 * then a draw. draw(0) uses the pieces' own programs and textures, while a given program draws
 * them all without binding any texture.
 */
#include "scene/enemy.h"

#include <algorithm>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "physics/bullet_convert.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/main_pass.h"
#include "scene/shared_globals.h"
#include "tests/support/scene_test.h"
#include "tests/support/uniform_readback.h"

using zenthra::render::Shader;

namespace zenthra::scene {

using physics::toGlm;
using render::Texture;

namespace {

// Owns the meshes and the camera, while globals and enemies merely point to them. The enemies are
// local to the tests and so are gone before TearDown() deletes the meshes.
class EnemyTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        enemyCount = 0;
        // The spinning piece's program takes the pass's shared uniforms too.
        spinShader = makeLitShader("spin", glm::vec3(1, 0, 1));
        // The colour (0.5, 0.5, 1) stands for the undisturbed normal (0, 0, 1), so the map does
        // not disturb the lighting.
        enemyNormalMap = makeCheckerTexture("normal", glm::vec3(0.5f, 0.5f, 1), glm::vec3(0.5f, 0.5f, 1));
        const glm::vec3 colours[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};
        // The same colour for both kinds of cell makes a plain image, so it does not matter which
        // spot of a piece is sampled.
        for (int i = 0; i < 6; ++i)
            pieceTextures[i] = makeCheckerTexture("piece" + std::to_string(i), colours[i], colours[i]);
        Texture* white = makeCheckerTexture("main", glm::vec3(1), glm::vec3(1));
        enemyMesh5 = new Mesh(writeModel("main", 60), shader, white, 0);
        for (int i = 0; i < 5; ++i) {
            // Part 0 is placed by its model and not by a part transform. Its -200 model units
            // become -200 * 0.003 = -0.6 in the world.
            const glm::vec3 centre = i == 0 ? glm::vec3(0, -200, 0) : glm::vec3(0);
            pieces[i] = new Mesh(writeModel("part" + std::to_string(i), 60, centre), shader, pieceTextures[i], 0);
        }
        // This model is a hundred times smaller than the others because partTransforms[0] enlarges
        // it: 0.6 * 100 = 60.
        pieces[5] = new Mesh(writeModel("part5", 0.6f), spinShader, pieceTextures[5], 0);
        // The coarse cut: body and head as before, the eyes beside the head,
        // the duck above it in the robot's own units.
        const glm::vec3 coarseColours[4] = {{1, 0.5f, 0}, {0.5f, 0, 1}, {0, 0.5f, 0.5f}, {1, 1, 1}};
        const glm::vec3 coarseCentres[4] = {{0, 0, 0}, {0, 200, 0}, {200, 200, 0}, {0, 250, 0}};
        for (int i = 0; i < 4; ++i) {
            coarseTextures[i] = makeCheckerTexture("coarse" + std::to_string(i), coarseColours[i], coarseColours[i]);
            coarse[i] = new Mesh(writeModel("coarse" + std::to_string(i), 60, coarseCentres[i]),
                                 i == 3 ? spinShader : shader, coarseTextures[i], 0);
        }
        // The one spinning piece of the shadow. It sits at 200 * 0.003 = 0.6 above the centre,
        // which is where the shadow test looks for it.
        coarse[4] = new Mesh(writeModel("spinning", 60, glm::vec3(0, 200, 0)), shader, coarseTextures[1], 0);
        player = std::make_unique<Camera>(glm::vec3(0, 0, 3));
        camera = player.get();
    }
    void TearDown() override
    {
        delete enemyMesh5;
        enemyMesh5 = nullptr;
        for (Mesh* piece : pieces)
            delete piece;
        for (Mesh* piece : coarse)
            delete piece;
        // Cleared before the camera is destroyed, so the global never points to a dead object.
        camera = nullptr;
        player.reset();
        enemyNormalMap = nullptr;
        frameViewMatrix = frameProjectionMatrix = glm::mat4(0.0f);
        frameCameraPosition = glm::vec3(0);
        // The tests point this at arrays on their own stack, which no longer exist by now.
        frameLightPositions = nullptr;
        frameLightCount = 0;
        SceneTest::TearDown();
    }

    std::unique_ptr<Enemy> makeEnemy()
    {
        // The model is lowered by 0.15 of its own units, 0.00045 in the world. Starting that much
        // higher puts the model's origin at the world's origin, so the pieces lie at round
        // coordinates.
        auto enemy = std::make_unique<Enemy>(glm::vec3(0, 0.15f * 0.003f, 0));
        enemy->setMeshes(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5]);
        return enemy;
    }

    std::unique_ptr<Enemy> makeEnemyWithCoarseCut()
    {
        std::unique_ptr<Enemy> enemy = makeEnemy();
        enemy->setLowDetail({coarse[0], coarse[1], coarse[2], coarse[3], coarse[4]});
        return enemy;
    }

    // The frame render state and the view for an eye at `eye`, looking at the origin.
    void lookFrom(const glm::vec3& eye)
    {
        // The view is kept in several places: the uniforms set by look(), the frame globals and
        // the camera's position. They have to agree, because colourAt() projects with the frame
        // matrices and the enemy judges its distance from the eye.
        look(eye, glm::vec3(0));
        frameViewMatrix = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
        frameProjectionMatrix = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
        frameCameraPosition = eye;
        player->position = eye;
    }

    // Some shade of `colour`: the test program lights what it draws.
    static bool tinted(const glm::ivec3& seen, const glm::vec3& colour)
    {
        const float brightest = static_cast<float>(std::max({seen.r, seen.g, seen.b}));
        // The wanted colour is scaled to the brightness seen, so only the ratio of the channels
        // counts. A pixel (180, 90, 0) matches (1, 0.5, 0) exactly, since the brightest channel,
        // 180, gives (180, 90, 0). Pixels of 60 or less are refused, as black would otherwise
        // match every colour.
        const glm::vec3 expected = colour * brightest / std::max({colour.r, colour.g, colour.b});
        return brightest > 60.0f &&
               glm::all(glm::lessThanEqual(glm::abs(glm::vec3(seen) - expected), glm::vec3(12.0f)));
    }

    glm::ivec3 colourAt(const glm::vec3& at)
    {
        // Finds the pixel a world point falls on, by the same division by w and mapping to 800 x
        // 600 that GL applies when drawing.
        const glm::vec4 clip = frameProjectionMatrix * frameViewMatrix * glm::vec4(at, 1);
        return pixel(static_cast<int>(400 * (clip.x / clip.w + 1)), static_cast<int>(300 * (clip.y / clip.w + 1)));
    }

    Shader* spinShader = nullptr;
    Texture* pieceTextures[6] = {};
    Mesh* pieces[6] = {};
    Texture* coarseTextures[4] = {};
    Mesh* coarse[5] = {};
    std::unique_ptr<Camera> player;
};

TEST_F(EnemyTest, EnemyIsAnUprightFlaggedCapsuleThatNeverSleepsAndCounts)
{
    Enemy first(glm::vec3(1, 2, 3));
    Enemy second(glm::vec3(4, 2, 3));
    EXPECT_EQ(enemyCount, 2);
    EXPECT_EQ(first.getType(), PhysicalSceneObject::kEnemy);
    EXPECT_EQ(first.walkDirection, glm::vec3(1, 0, 0));
    EXPECT_EQ(first.mesh, enemyMesh5);
    EXPECT_EQ(first.normalMap, enemyNormalMap);
    EXPECT_EQ(first.getShader(), shader);
    EXPECT_EQ(first.getTexture(), enemyMesh5->texture);
    EXPECT_EQ(first.getBoundingBox(), enemyMesh5->boundingBox);
    const btRigidBody* body = first.rigidBody;
    const auto* capsule = dynamic_cast<const btCapsuleShape*>(body->getCollisionShape());
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->getRadius(), 0.4f);
    // Bullet's half height covers only the cylinder between the caps, so the whole capsule is 2 *
    // (0.3 + 0.4) = 1.4 high.
    EXPECT_EQ(capsule->getHalfHeight(), 0.3f);
    EXPECT_EQ(body->getInvMass(), 1.0f);
    EXPECT_EQ(body->getActivationState(), DISABLE_DEACTIVATION);
    // A zero factor keeps contacts from turning the body, so the capsule stays upright.
    EXPECT_EQ(toGlm(body->getAngularFactor()), glm::vec3(0));
    EXPECT_TRUE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    EXPECT_EQ(body->getFriction(), 0.5f);
    EXPECT_EQ(body->getRestitution(), 0.0f);
    EXPECT_EQ(toGlm(body->getWorldTransform().getOrigin()), glm::vec3(1, 2, 3));
    // The parts stay null until setMeshes() is called.
    for (Mesh* part : first.parts)
        EXPECT_EQ(part, nullptr);
}

TEST_F(EnemyTest, SpinningPieceSitsAHundredTimesLargerAboveAndTurnsFortyFiveDegreesASecond)
{
    std::unique_ptr<Enemy> enemy = makeEnemy();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(enemy->parts[i], pieces[i]);
    // The matrix is stored by columns, so [3] is the translation. 250 model units make 250 * 0.003
    // = 0.75 in the world, where the draw test expects this piece.
    const glm::mat4& spinning = enemy->partTransforms[0];
    EXPECT_EQ(glm::vec3(spinning[3]), glm::vec3(0, 250, 0));
    EXPECT_EQ(spinning[0][0], 100.0f);
    EXPECT_EQ(spinning[1][1], 100.0f);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(enemy->partTransforms[i], glm::mat4(1.0f)) << i;

    // Two unequal steps add up to 2 seconds, and 2 * 45 = 90 degrees. A spin that used only the
    // latest step would end at 67.5.
    enemy->update(0.5);
    enemy->update(1.5);
    const glm::mat4 expected = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The angle is summed and converted in floats, so the columns are compared with a tolerance.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(glm::distance(enemy->partTransforms[1][c], expected[c]), 0.0f, 1e-5f) << c;
    enemy->setMeshes(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5]);
    EXPECT_EQ(enemy->partTransforms[1], glm::mat4(1.0f)) << "setMeshes resets the transforms";
}

TEST_F(EnemyTest, ModelIsTheBodyScaledDownAndLoweredInModelUnits)
{
    Enemy enemy(glm::vec3(1, 2, 3));
    enemy.update(0);
    // The lowering stands inside the scale and shrinks with it: 0.15 * 0.003 = 0.00045. Outside
    // the scale it would sink the model by 0.15 world units.
    const glm::mat4 expected = glm::translate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), glm::vec3(0.003f)), glm::vec3(0, -0.15f, 0));
    EXPECT_EQ(enemy.modelMatrix, expected);
    EXPECT_NEAR(enemy.modelMatrix[3].y, 2.0f - 0.00045f, 1e-6f);
}

// Before each step of the world, whatever the step before did to it.
TEST_F(EnemyTest, EachStepStartsAtThePatrolSpeedWithNoForceNotEvenGravity)
{
    Enemy enemy(glm::vec3(1, 2, 3));
    // Leftovers of an earlier step on every axis. onStep() has to replace them and not add to
    // them, so the upward 4 is gone as well, and what remains is a speed of 3 along the walk
    // direction (1, 0, 0).
    enemy.rigidBody->setLinearVelocity(btVector3(-1, 4, 2));
    enemy.rigidBody->applyCentralForce(btVector3(0, -10, 5));
    enemy.onStep();
    EXPECT_EQ(toGlm(enemy.rigidBody->getLinearVelocity()), glm::vec3(3, 0, 0));
    EXPECT_EQ(toGlm(enemy.rigidBody->getTotalForce()), glm::vec3(0, 0, 0));
}

// Seven pieces, each where the draw table puts it: the main body at the
// centre, part 0 below it, parts 1 and 2 left and right (with the spin),
// parts 3 and 4 lower left and right, and the spinning piece above, drawn
// with its own program and the frame's view.
TEST_F(EnemyTest, DrawPutsEachPieceWhereItsTransformSaysWithItsOwnTexture)
{
    std::unique_ptr<Enemy> enemy = makeEnemy();
    // Parts 1 to 4 use the transforms one index higher, since partTransforms[0] and [1] hold the
    // spinning piece's placement and the spin. A shift of 200 model units is 0.6 in the world.
    enemy->partTransforms[2] = glm::translate(glm::mat4(1.0f), glm::vec3(-200, 0, 0));
    enemy->partTransforms[3] = glm::translate(glm::mat4(1.0f), glm::vec3(200, 0, 0));
    enemy->partTransforms[4] = glm::translate(glm::mat4(1.0f), glm::vec3(-200, -200, 0));
    enemy->partTransforms[5] = glm::translate(glm::mat4(1.0f), glm::vec3(200, -200, 0));
    // A step of zero time sets the model matrix but leaves the spin at zero, so the left and right
    // pieces stay at the sides.
    enemy->update(0);

    const glm::vec3 eye(0, 0, 2.2f);
    look(eye, glm::vec3(0));
    frameViewMatrix = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    frameProjectionMatrix = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
    frameCameraPosition = eye;
    // Two lights, packed as x, y, z one after the other.
    const float lights[6] = {5, 1, -2, 7, 8, 9};
    frameLightPositions = lights;
    frameLightCount = 2;
    clearFrame(glm::vec3(0));
    // Without culling, a piece shows whichever way its triangles are wound.
    glDisable(GL_CULL_FACE);
    glUseProgram(shader->program);
    enemy->draw(0);
    test::saveArtifactPng("enemy_pieces", 800, 600);

    auto colourAt = [&](const glm::vec3& at) {
        const glm::vec4 clip = frameProjectionMatrix * frameViewMatrix * glm::vec4(at, 1);
        return pixel(static_cast<int>(400 * (clip.x / clip.w + 1)), static_cast<int>(300 * (clip.y / clip.w + 1)));
    };
    // Lighting changes the shade, so each channel is reduced to on or off, and a piece is known by
    // which channels are on.
    auto bright = [](int channel) { return channel > 100; };
    // The places are the model offsets times 0.003. Part 5 has a white texture but a program
    // tinted (1, 0, 1), so seeing no green proves that its own program drew it.
    const struct {
        const char* piece;
        glm::vec3 at;
        glm::bvec3 colour;
    } expected[] = {
        {"main", {0, 0, 0}, {true, true, true}},
        {"part 0", {0, -0.6f, 0}, {true, false, false}},
        {"part 1", {-0.6f, 0, 0}, {false, true, false}},
        {"part 2", {0.6f, 0, 0}, {false, false, true}},
        {"part 3", {-0.6f, -0.6f, 0}, {true, true, false}},
        {"part 4", {0.6f, -0.6f, 0}, {false, true, true}},
        {"part 5", {0, 0.75f, 0}, {true, false, true}},
    };
    for (const auto& e : expected) {
        const glm::ivec3 c = colourAt(e.at);
        EXPECT_EQ(glm::bvec3(bright(c.r), bright(c.g), bright(c.b)), e.colour)
            << e.piece << ": " << c.r << " " << c.g << " " << c.b;
    }

    EXPECT_EQ(test::currentProgram(), spinShader->program) << "the spinning piece's program stays current";
    // The spinning piece is drawn last, so the units still hold what it bound: the normal map on 1
    // and its own texture on 0.
    EXPECT_EQ(test::boundTexture(1), enemyNormalMap->id);
    EXPECT_EQ(test::boundTexture(0), pieceTextures[5]->id);
    EXPECT_EQ(test::uniformInt(spinShader->program, "normalMap"), 1);
    EXPECT_EQ(test::uniformInt(spinShader->program, "colorTexture"), 0);
    EXPECT_EQ(test::uniformMatrix(spinShader->program, "viewMatrix"), frameViewMatrix);
    EXPECT_EQ(test::uniformMatrix(spinShader->program, "projectionMatrix"), frameProjectionMatrix);
    EXPECT_EQ(test::uniformVec3(spinShader->program, "cameraPosition"), eye);
    glm::vec3 uploaded[2];
    // A query for a uniform array returns a single element, so each light needs its own location.
    glGetUniformfv(spinShader->program, glGetUniformLocation(spinShader->program, "lightPositions[0]"),
                   glm::value_ptr(uploaded[0]));
    glGetUniformfv(spinShader->program, glGetUniformLocation(spinShader->program, "lightPositions[1]"),
                   glm::value_ptr(uploaded[1]));
    EXPECT_EQ(uploaded[0], glm::vec3(5, 1, -2));
    EXPECT_EQ(uploaded[1], glm::vec3(7, 8, 9));
    // Read from the right: the piece is enlarged and lifted first, then turned by the spin, then
    // placed with the body.
    EXPECT_EQ(test::uniformMatrix(spinShader->program, "modelMatrix"),
              enemy->modelMatrix * enemy->partTransforms[1] * enemy->partTransforms[0]);
    glUseProgram(0);
}

// The shadow pass: every piece with the pass's program, no texture touched.
TEST_F(EnemyTest, AnotherProgramDrawsAllPiecesWithItAndBindsNothing)
{
    std::unique_ptr<Enemy> enemy = makeEnemy();
    enemy->update(0.25);
    // Bound to both units beforehand, so that any texture bound during the draw would show as a
    // different id.
    Texture* sentinel = makeCheckerTexture("sentinel", glm::vec3(0), glm::vec3(1));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sentinel->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sentinel->id);
    // A marker value: had the spinning piece still used its own program, its model matrix would
    // have replaced this one.
    test::setUniformMatrix(spinShader->program, "modelMatrix", glm::mat4(2.0f));
    glUseProgram(otherShader->program);
    enemy->draw(otherShader->program);
    EXPECT_EQ(test::currentProgram(), otherShader->program);
    EXPECT_EQ(test::boundTexture(0), sentinel->id);
    EXPECT_EQ(test::boundTexture(1), sentinel->id);
    // The uniform keeps the last value uploaded, which is the matrix of the spinning piece.
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"),
              enemy->modelMatrix * enemy->partTransforms[1] * enemy->partTransforms[0]);
    EXPECT_EQ(test::uniformMatrix(spinShader->program, "modelMatrix"), glm::mat4(2.0f));
    glUseProgram(0);
}

// Nearer than the coarse cut's distance the seven pieces are drawn; farther,
// the coarse cut's four, the duck turned by the spin alone and with its own
// program, and both in the same place in the depth pass as in the lit one.
TEST_F(EnemyTest, FromAfarTheCoarseCutIsDrawnInPlaceOfTheSevenPieces)
{
    std::unique_ptr<Enemy> enemy = makeEnemyWithCoarseCut();
    enemy->update(0.5);
    const float lights[3] = {5, 1, -2};
    frameLightPositions = lights;
    frameLightCount = 1;
    glDisable(GL_CULL_FACE);
    const struct {
        // One eye just inside the limit and one just outside, 0.1 to either side.
        float distance;
        bool coarse;
    } views[] = {{Enemy::kLowDetailDistance - 0.1f, false}, {Enemy::kLowDetailDistance + 0.1f, true}};
    for (const auto& v : views) {
        lookFrom(glm::vec3(0, 0, v.distance));
        EXPECT_EQ(enemy->seenFromAfar(), v.coarse) << v.distance;
        clearFrame(glm::vec3(0));
        glUseProgram(shader->program);
        enemy->draw(0);
        const glm::ivec3 body = colourAt(glm::vec3(0));
        EXPECT_TRUE(tinted(body, v.coarse ? glm::vec3(1, 0.5f, 0) : glm::vec3(1)))
            << v.distance << " m: " << body.r << " " << body.g << " " << body.b;
        // The coarse duck is modelled at full size and at its height of 250, so it skips
        // partTransforms[0]. Applying that too would enlarge and lift it a second time.
        const glm::mat4 duck = v.coarse ? enemy->modelMatrix * enemy->partTransforms[1]
                                        : enemy->modelMatrix * enemy->partTransforms[1] * enemy->partTransforms[0];
        EXPECT_EQ(test::uniformMatrix(spinShader->program, "modelMatrix"), duck) << v.distance;
        EXPECT_EQ(test::currentProgram(), spinShader->program);
        // The depth pass must choose the same cut as the lit one at each distance, or the two
        // would not cover the same pixels.
        glUseProgram(otherShader->program);
        enemy->draw(otherShader->program);
        EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), duck) << v.distance;
    }
    test::saveArtifactPng("enemy_coarse_cut", 800, 600);
    // The loop ends with the far view, so this reads the coarse cut. The eyes' centre (200, 200,
    // 0) times 0.003 is (0.6, 0.6, 0).
    EXPECT_TRUE(tinted(colourAt(glm::vec3(0.6f, 0.6f, 0)), glm::vec3(0, 0.5f, 0.5f))) << "the eyes, beside the head";
    glUseProgram(0);
}

// However near the eye, the shadow gets the coarse cut's body and its one
// spinning piece, and nothing bound.
TEST_F(EnemyTest, ShadowCasterIsTheCoarseBodyAndItsSpinningPiece)
{
    std::unique_ptr<Enemy> enemy = makeEnemyWithCoarseCut();
    enemy->update(0.25);
    lookFrom(glm::vec3(0, 0, 2.2f));
    clearFrame(glm::vec3(0));
    glDisable(GL_CULL_FACE);
    Texture* sentinel = makeCheckerTexture("sentinel", glm::vec3(1), glm::vec3(1));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sentinel->id);
    glUseProgram(otherShader->program);
    enemy->drawShadowCaster(otherShader->program);
    EXPECT_EQ(test::currentProgram(), otherShader->program);
    EXPECT_EQ(test::boundTexture(0), sentinel->id);
    // The last matrix uploaded holds the spin alone, because the coarse spinning piece already has
    // its height in the model.
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), enemy->modelMatrix * enemy->partTransforms[1]);
    // The test asks only for something other than the black the frame was cleared to, whatever
    // colour the pass's program writes.
    EXPECT_NE(colourAt(glm::vec3(0, 0.6f, 0)), glm::ivec3(0)) << "the spinning piece";
    EXPECT_EQ(colourAt(glm::vec3(0, -0.6f, 0)), glm::ivec3(0)) << "no part 0";
    EXPECT_EQ(colourAt(glm::vec3(0, 0.75f + 0.3f, 0)), glm::ivec3(0)) << "no duck of the seven pieces";
    glUseProgram(0);
}

// An empty coarse piece (a model from before it, or one that did not
// import) leaves the enemy drawn in full, from afar and into the shadow.
TEST_F(EnemyTest, AnIncompleteCoarseCutIsNotUsed)
{
    Mesh empty("Models/none.dae", shader, texture, 0);
    // Each of the five pieces is left out in turn. Indices 0, 2 and 4 get a mesh without content,
    // 1 and 3 a null pointer, so both kinds of gap are covered.
    for (int missing = 0; missing < 5; ++missing) {
        Mesh* set[5] = {coarse[0], coarse[1], coarse[2], coarse[3], coarse[4]};
        set[missing] = missing % 2 == 0 ? &empty : nullptr;
        std::unique_ptr<Enemy> enemy = makeEnemy();
        enemy->setLowDetail({set[0], set[1], set[2], set[3], set[4]});
        enemy->update(0.25);
        // Three times the limit is well into the coarse range, so only the missing piece can keep
        // the full model in use.
        lookFrom(glm::vec3(0, 0, 3.0f * Enemy::kLowDetailDistance));
        EXPECT_FALSE(enemy->seenFromAfar()) << missing;
        glUseProgram(otherShader->program);
        enemy->drawShadowCaster(otherShader->program);
        // Only the seven-piece set uses partTransforms[0] for its last piece, so this matrix shows
        // that the shadow fell back to the full model.
        EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"),
                  enemy->modelMatrix * enemy->partTransforms[1] * enemy->partTransforms[0])
            << missing;
    }
    glUseProgram(0);
}

}  // namespace
}  // namespace zenthra::scene
