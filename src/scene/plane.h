#pragma once

#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// A 20 x 20 square facing one of the six axis directions, in front of an
// infinite static collision plane: the floor, the ceiling and the outer
// walls. Owns its GL buffers; the texture repeats once every 4 units. Never
// changes after construction and takes no part in the game rules.
class Plane : public PhysicalSceneObject {
public:
    Plane(float nx, float ny, float nz, Texture* planeTexture, float x, float y, float z);
    ~Plane() override;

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
    glm::vec4 corners[8] = {};

private:
    void createBuffers(const float* positions, const float* normals);
    void fillCorners(const float* positions);
};

}  // namespace zenthra::scene
