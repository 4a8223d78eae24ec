/*
 * Fills a depth cube map with the casters around one light. The map is given the light position
 * before its values are read for the uniforms, and the caller's drawing runs last, when target,
 * viewport and uniforms are in place.
 */
#include "shadow_cube.h"

#include <string>

#include "uniforms.h"

namespace zenthra::test {

namespace {

std::string shaderPath(const char* file) { return std::string(ZENTHRA_RUNTIME_DIR) + "/Zenthra/Shader/" + file; }

}  // namespace

ShadowCube::ShadowCube()
    : map(shaderPath("shadowMapping.vert"), shaderPath("shadowMapping.frag"), shaderPath("shadowMapping.geom"))
{
}

void ShadowCube::render(glm::vec3 light, const std::function<void(GLuint)>& drawScene)
{
    map.setLightPosition(light);
    glUseProgram(map.program);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.mapWidth, map.mapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUniform4fv(glGetUniformLocation(map.program, "l_pos"), 1, &map.lightPosition[0]);
    setUniform(map.program, "near_far", nearFar());
    // Sends six matrices from the address of the first float, so they must lie next to each other
    // in memory.
    glUniformMatrix4fv(glGetUniformLocation(map.program, "cm_mat"), 6, GL_FALSE, &map.cubeMatrices[0][0][0]);
    drawScene(map.program);
    // The viewport keeps the map's size, so the caller must set its own before drawing to the
    // screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zenthra::test
