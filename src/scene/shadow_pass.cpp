#include <algorithm>
#include <list>

#include "render/gl_helpers.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using render::setMat4ArrayUniform;
using render::setUniform;

namespace {

// The light's uniforms, then the caster itself; `face` -1 draws all six faces.
void drawCaster(SceneObject* object, int face)
{
    const GLuint program = shadowMap->program;
    setUniform(program, "l_pos", shadowMap->lightPosition);
    setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
    setMat4ArrayUniform(program, "cm_mat", shadowMap->cubeMatrices.data(), 6);
    setUniform(program, "cm_face", face);
    object->draw(program);
}

// Depth 1 in the scissor rectangle of one face, as a clear would leave it.
void clearFace(int face)
{
    const GLuint program = shadowMap->program;
    setUniform(program, "modelMatrix", glm::mat4(1.0f));
    setMat4ArrayUniform(program, "cm_mat", shadowMap->farPlaneMatrices.data(), 6);
    setUniform(program, "cm_face", face);
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(shadowMap->farSquareArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
}

// Clears and redraws only the parts of faces that moving casters touched
// since the last pass, each with the casters that reach it, all in the one
// layered framebuffer: each change of framebuffer would make the
// rasteriser's threads finish what they have before the next part begins.
void redrawMovedParts(const KeptShadowCube& kept)
{
    if (std::all_of(kept.areas.begin(), kept.areas.end(), [](const auto& areas) { return areas.empty(); }))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    glEnable(GL_SCISSOR_TEST);
    for (int face = 0; face < 6; ++face) {
        for (const KeptShadowCube::Area& area : kept.areas[face]) {
            const FaceRect& r = area.rect;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            clearFace(face);
            for (SceneObject* object : area.casters)
                drawCaster(object, face);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Every light's depth, each pass of the `objects` list sending each
// triangle to the faces it reaches.
void redrawEverything(const std::list<PointLight*>& lights, const std::list<SceneObject*>& objects)
{
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (PointLight* light : lights) {
        shadowMap->setLightPosition(light->getPosition());
        for (SceneObject* object : objects)
            drawCaster(object, -1);
    }
}

}  // namespace

// All lights write into the one cube map, cleared once per pass: with several
// lights the nearest depth wins. Only the `objects` list casts shadows. With
// the level's one light the cube keeps what did not move since the last pass.
void Scene::renderShadowMaps()
{
    if (wireframeMode)
        return;
    // The main pass leaves its polygon mode behind; in the frame after
    // wireframe mode that is lines, and depth must be laid by whole faces.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUseProgram(shadowMap->program);
    glViewport(0, 0, shadowMap->mapWidth, shadowMap->mapHeight);
    KeptShadowCube& kept = shadowMap->kept;
    if (lights.size() == 1) {
        const glm::vec3 light = lights.front()->getPosition();
        shadowMap->setLightPosition(light);
        kept.plan(objects, shadowMap->cubeMatrices, light, shadowMap->mapWidth);
    } else {
        kept.forget();
    }
    if (kept.redrawAll)
        redrawEverything(lights, objects);
    else
        redrawMovedParts(kept);
    frameView.bindScene();
}

}  // namespace zenthra::scene
