#include "render/gl_helpers.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

// All lights write into the one cube map, cleared once per pass: with several
// lights the nearest depth wins. Only the `objects` list casts shadows.
void Scene::renderShadowMaps()
{
    if (wireframeMode)
        return;
    // The main pass leaves its polygon mode behind; in the frame after
    // wireframe mode that is lines, and depth must be laid by whole faces.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const GLuint program = shadowMap->program;
    glUseProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    glViewport(0, 0, shadowMap->mapWidth, shadowMap->mapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (PointLight* light : lights) {
        shadowMap->setLightPosition(light->getPosition());
        for (SceneObject* object : objects) {
            setUniform(program, "l_pos", shadowMap->lightPosition);
            setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
            setMat4ArrayUniform(program, "cm_mat", shadowMap->cubeMatrices.data(), 6);
            object->draw(program);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zenthra::scene
