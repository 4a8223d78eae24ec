#pragma once

#include "audio/sound_emitter.h"
#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// Enemies alive: every enemy built adds one, every kill takes one away. The
// exit opens when it drops below 1.
extern int enemyCount;

// A coloured opponent floating at the height it was placed at. It patrols in
// a straight line and turns back when it bumps into something (at most once
// every 0.5 s), costs the player a life on contact (at most one per 2 s), and
// dies only from a shot of exactly its own colour. Drawn from its main mesh
// and six further pieces, one of which spins above it. It hums from where it
// is as long as it is in the game, so that a player hears one coming: the
// hum is its own sound emitter, which goes with it.
class Enemy : public PhysicalSceneObject {
public:
    // The enemy cut coarser, for an enemy seen from afar and for its shadow.
    // Not owned.
    struct LowDetail {
        // With both arms, where the main mesh is.
        Mesh* body = nullptr;
        // With its gear; it and the next two turn with the spinning pieces.
        Mesh* head = nullptr;
        Mesh* eyes = nullptr;
        // In the robot's own units, with the duck's own program.
        Mesh* duck = nullptr;
        // Head, gear, eyes and duck in one piece, which only the shadow draws.
        Mesh* spinning = nullptr;
    };
    // Farther than this from the eye, in metres, the enemy is drawn coarse:
    // there the two cuts differ in a pixel or two at their outline.
    static constexpr float kLowDetailDistance = 5.0f;

    explicit Enemy(glm::vec3 startPosition);

    // Walks at its patrol speed in every step, whatever bumped it in the
    // step before, and holds its height against gravity.
    void onStep() override;
    // Follows the body with its picture and its hum, and turns the spinning
    // piece.
    void update(double dt) override;
    // Program 0: from inside the main pass, which has made the main mesh's
    // program current and filled the frame render state; the last piece
    // switches to its own program and leaves it current.
    // From farther than kLowDetailDistance, with the coarse cut when it has one.
    void draw(GLuint program) override;
    // The coarse cut's two pieces, when it has one.
    void drawShadowCaster(GLuint program) override;
    void onCollision(PhysicalSceneObject* other, double time) override;
    // Holds the pieces at every angle of the spin.
    glm::vec4* getReachBox() override { return reachKnown ? reachBox : nullptr; }
    bool animatesInPlace() override { return true; }
    bool roams() override { return true; }

    // The six further pieces; resets their transforms.
    void setMeshes(Mesh* part0, Mesh* part1, Mesh* part2, Mesh* part3, Mesh* part4, Mesh* part5);
    void setLowDetail(const LowDetail& meshes);
    // Whether the main pass draws the coarse cut: it has one and the eye is far enough.
    bool seenFromAfar() const;
    btRigidBody* createRigidBody(float radius, glm::vec3 bodyPosition, float mass);

    glm::vec3 walkDirection{1, 0, 0};
    Mesh* parts[6] = {};
    glm::mat4 partTransforms[6];
    render::Texture* normalMap;

private:
    void drawFullDetail(GLuint program);
    void drawLowDetail(GLuint program);
    void drawPiece(GLuint program, bool ownTextures, Mesh* piece, const glm::mat4& model);
    glm::vec3 bodyCentre();
    void updateReachBox();

    audio::SoundEmitter hum;
    // The duck, with its own program.
    void drawSpinningPiece(Mesh* duck, const glm::mat4& model);

    LowDetail low;

    glm::vec4 reachBox[8] = {};
    bool reachKnown = false;
};

}  // namespace zenthra::scene
