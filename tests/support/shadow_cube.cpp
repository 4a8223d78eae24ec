/*
 * Fills a depth cube map from a light's position by running the caller's draw function with the
 * shadow program, and reads such a cube back into floats. render gives the map its light first,
 * because the uniforms uploaded after it are read from the map. Both functions need a current
 * OpenGL context.
 */
#include "tests/support/shadow_cube.h"

#include <string>

#include "render/gl_helpers.h"

using zenthra::render::Shader;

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
    render::setUniform(map.program, "l_pos", map.lightPosition);
    render::setUniform(map.program, "near_far", nearFar());
    render::setMat4ArrayUniform(map.program, "cm_mat", map.cubeMatrices.data(), 6);
    render::setUniform(map.program, "cm_face", -1);
    drawScene(map.program);
    // Only the framebuffer binding returns to the default; the viewport and the current program
    // are not put back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<float> readShadowCube(const scene::ShadowMap& map)
{
    const size_t faceTexels = static_cast<size_t>(map.mapWidth) * map.mapHeight;
    // Texel (x, y) of face f lands at f * faceTexels + y * mapWidth + x, with the faces in
    // OpenGL's order +X, -X, +Y, -Y, +Z, -Z.
    std::vector<float> depths(6 * faceTexels);
    glBindTexture(GL_TEXTURE_CUBE_MAP, map.depthCubeMap);
    for (GLenum face = 0; face < 6; ++face)
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                      depths.data() + face * faceTexels);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return depths;
}

}  // namespace zenthra::test
