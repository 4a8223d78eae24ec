#pragma once

#include "scene/physical_scene_object.h"

namespace zenthra::scene {

// The level's exit: a solid block drawn like a cube, with the door image
// stretched once over every face. Owns its GL buffers and its body. Touching it while enemies live says so, at
// most once every 2 seconds; once none lives, it lets the player out.
class Door : public PhysicalSceneObject {
public:
    Door(float x, float y, float z, float sizeX, float sizeY, float sizeZ);
    ~Door() override;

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
