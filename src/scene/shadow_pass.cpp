#include <algorithm>
#include <list>

#include "render/gl_helpers.h"
#include "render/shader.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using render::setMat4ArrayUniform;
using render::setUniform;

namespace {

// Points the geometry stage's program at `face` alone, with the face
// matrices `matrices`.
void aimStagesAtFace(int face, const std::array<glm::mat4, 6>& matrices)
{
    const GLuint program = shadowMap->program;
    setUniform(program, "l_pos", shadowMap->lightPosition);
    setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
    setMat4ArrayUniform(program, "cm_mat", matrices.data(), 6);
    setUniform(program, "cm_face", face);
}

// Depth 1 in the scissor rectangle of one face, as a clear would leave it.
void clearFace(int face)
{
    const GLuint program = shadowMap->program;
    aimStagesAtFace(face, shadowMap->farPlaneMatrices);
    setUniform(program, "modelMatrix", glm::mat4(1.0f));
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(shadowMap->farSquareArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
}

// Both kinds of caster of one area, cleared first unless the whole cube
// was: the still ones through the geometry stage, the roaming ones through
// the layer program where the driver has one.
void drawArea(int face, const KeptShadowCube::Area& area, bool cleared)
{
    const GLuint stages = shadowMap->program;
    glUseProgram(stages);
    if (!cleared)
        clearFace(face);
    aimStagesAtFace(face, shadowMap->cubeMatrices);
    const render::Shader* layer = shadowMap->layerShader;
    for (SceneObject* object : area.casters)
        if (!layer || !object->roams())
            object->drawShadowCaster(stages);
    if (!layer)
        return;
    glUseProgram(layer->program);
    setUniform(layer->program, "cm_face_mat", shadowMap->cubeMatrices[face]);
    setUniform(layer->program, "cm_face", face);
    for (SceneObject* object : area.casters)
        if (object->roams())
            object->drawShadowCaster(layer->program);
}

// The roaming casters of one area, through the layer program, over the
// still casters' depth copied back there.
void drawRoamingCasters(int face, const KeptShadowCube::Area& area)
{
    const GLuint layer = shadowMap->layerShader->program;
    glUseProgram(layer);
    setUniform(layer, "cm_face_mat", shadowMap->cubeMatrices[face]);
    setUniform(layer, "cm_face", face);
    for (SceneObject* object : area.casters)
        if (object->roams())
            object->drawShadowCaster(layer);
}

// The still casters' depth of every area, copied from their own layers
// before anything of this pass is drawn into the cube: the driver copies at
// once, and would first wait for what is queued for the cube.
void restoreStillDepth(const KeptShadowCube& kept)
{
    for (int face = 0; face < 6; ++face) {
        for (const KeptShadowCube::Area& area : kept.areas[face]) {
            const FaceRect& r = area.rect;
            glCopyImageSubData(shadowMap->stillDepth, GL_TEXTURE_2D_ARRAY, 0, r.x0, r.y0, face, shadowMap->depthCubeMap,
                               GL_TEXTURE_CUBE_MAP, 0, r.x0, r.y0, face, r.x1 - r.x0, r.y1 - r.y0, 1);
        }
    }
}

// The still casters alone, into their own layers, in one pass of the list
// through the geometry stage, as a full redraw of the cube gives them.
void drawStillDepth(const std::list<SceneObject*>& objects)
{
    const GLuint stages = shadowMap->program;
    glUseProgram(stages);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->stillFramebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    aimStagesAtFace(-1, shadowMap->cubeMatrices);
    for (SceneObject* object : objects)
        if (!object->roams())
            object->drawShadowCaster(stages);
}

// Clears and redraws the areas the plan holds, each face's with the casters
// that reach it, all in the one layered framebuffer. With the still
// casters' own depth, that is copied back first, and a plan to redraw all,
// one area a face, draws it first.
void redrawAreas(const KeptShadowCube& kept, const std::list<SceneObject*>& objects)
{
    if (std::all_of(kept.areas.begin(), kept.areas.end(), [](const auto& areas) { return areas.empty(); }))
        return;
    const bool restoring = shadowMap->stillDepth != 0;
    if (restoring) {
        if (kept.redrawAll)
            drawStillDepth(objects);
        restoreStillDepth(kept);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    if (kept.redrawAll && !restoring)
        glClear(GL_DEPTH_BUFFER_BIT);
    else
        glEnable(GL_SCISSOR_TEST);
    for (int face = 0; face < 6; ++face) {
        for (const KeptShadowCube::Area& area : kept.areas[face]) {
            const FaceRect& r = area.rect;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            if (restoring)
                drawRoamingCasters(face, area);
            else
                drawArea(face, area, kept.redrawAll);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Every light's depth, each pass of the `objects` list sending each
// triangle to the faces it reaches.
void redrawEverything(const std::list<PointLight*>& lights, const std::list<SceneObject*>& objects)
{
    const GLuint program = shadowMap->program;
    glUseProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (PointLight* light : lights) {
        shadowMap->setLightPosition(light->getPosition());
        setUniform(program, "l_pos", shadowMap->lightPosition);
        setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
        setMat4ArrayUniform(program, "cm_mat", shadowMap->cubeMatrices.data(), 6);
        setUniform(program, "cm_face", -1);
        for (SceneObject* object : objects)
            object->drawShadowCaster(program);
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
    shadowMap->followRenderWidth(frameView.sceneWidth());
    glViewport(0, 0, shadowMap->mapWidth, shadowMap->mapHeight);
    KeptShadowCube& kept = shadowMap->kept;
    if (lights.size() == 1) {
        const glm::vec3 light = lights.front()->getPosition();
        shadowMap->setLightPosition(light);
        kept.plan(objects, shadowMap->cubeMatrices, light, shadowMap->mapWidth);
        // Their own depth holds the still casters where they were.
        if (shadowMap->stillDepth != 0 && kept.stillCasterMoved) {
            kept.forget();
            kept.plan(objects, shadowMap->cubeMatrices, light, shadowMap->mapWidth);
        }
        redrawAreas(kept, objects);
    } else {
        kept.forget();
        redrawEverything(lights, objects);
    }
    frameView.bindScene();
}

}  // namespace zenthra::scene
