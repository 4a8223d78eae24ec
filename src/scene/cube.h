#pragma once

#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// A box-shaped static block: walls, steps, platforms and the lava pool. Owns
// its GL buffers, built from the unit box with a texture that repeats once
// every 4 world units whatever the size, and a box body of that size. A lava
// cube costs the player a life on contact, at most once every 2 seconds.
class Cube : public PhysicalSceneObject {
public:
    Cube(float x, float y, float z, float mass, Shader* cubeShader, Texture* cubeTexture, float sizeX, float sizeY,
         float sizeZ);
    ~Cube() override;

    // Keeps the contact flag on lava cubes only, then follows the body.
    void update(double dt) override;
    void draw(GLuint program) override;
    Texture* getTexture() override;
    Shader* getShader() override;
    glm::vec4* getBoundingBox() override;
    void onCollision(PhysicalSceneObject* other, double time) override;
    void onHit(double time) override;

    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint uvBuffer = 0;
    Shader* shader;
    Texture* texture;
    glm::vec3 size;
    glm::vec4 corners[8] = {};
};

}  // namespace zenthra::scene
