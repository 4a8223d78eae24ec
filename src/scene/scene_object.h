#pragma once

#include <glm/glm.hpp>

#include "render/gl.h"

namespace zenthra::render {
struct Shader;
struct Texture;
}  // namespace zenthra::render

namespace zenthra::scene {

class Mesh;

// Everything the game updates or draws. The Scene and the render passes treat
// all objects alike through this interface. An object owns nothing of what it
// names: meshes, shaders and textures are shared and owned by the level.
class SceneObject {
public:
    SceneObject(const glm::mat4& modelMatrix, Mesh* mesh);
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Once per frame, from the Scene's update (the player: from the frame
    // update). Nothing, for an object that never changes.
    virtual void update(double dt);
    // With program 0 the object draws with its own program and colour texture;
    // a pass that draws everything with one program of its own (shadow map,
    // outline) passes that program, which then gets "modelMatrix" only.
    // Never changes the current program.
    virtual void draw(GLuint program);
    // Into the shadow cube with the shadow pass's program, which gets
    // "modelMatrix" only: what `draw` draws, or a simpler shape of the same
    // outline. Never changes the current program.
    virtual void drawShadowCaster(GLuint program) { draw(program); }
    // The mesh's colour texture and program, for an object drawn from its
    // mesh; null without one.
    virtual render::Texture* getTexture();
    virtual render::Shader* getShader();
    virtual Mesh* getMesh();
    // The 8 corners of the object's box in model space, for the frustum test.
    virtual glm::vec4* getBoundingBox();
    // The 8 corners of a box in model space that holds everything the object
    // draws, moving parts included: the shadow cube redraws that much of
    // itself where the object was and is. Null when unknown.
    virtual glm::vec4* getReachBox() { return getBoundingBox(); }
    // Whether what the object draws may change while its model matrix stays
    // the same, as an enemy's spinning piece does.
    virtual bool animatesInPlace() { return false; }
    // Whether the object moves about the level, so that its shadow is
    // redrawn wherever it goes.
    virtual bool roams() { return false; }

    glm::mat4 modelMatrix;
    glm::vec3 color{1.0f};
    // A coloured shot that hits the object paints it.
    bool colorable = false;
    // The object has left the game; the Scene drops it from its lists.
    bool removeFlag = false;
    Mesh* mesh;
};

}  // namespace zenthra::scene
