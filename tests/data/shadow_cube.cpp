#include "shadow_cube.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/shader.h"
#include "uniforms.h"

namespace zenthra::test {

namespace {

std::string shaderPath(const char* file) { return std::string(ZENTHRA_RUNTIME_DIR) + "/Zenthra/Shader/" + file; }

}  // namespace

ShadowCube::ShadowCube(int faceSize) : size(faceSize)
{
    program = glCreateProgram();
    compileShader(shaderPath("shadowMapping.vert"), GL_VERTEX_SHADER, shaders[0]);
    compileShader(shaderPath("shadowMapping.frag"), GL_FRAGMENT_SHADER, shaders[1]);
    compileShader(shaderPath("shadowMapping.geom"), GL_GEOMETRY_SHADER, shaders[2]);
    glAttachShader(program, shaders[0]);
    glAttachShader(program, shaders[2]);
    glAttachShader(program, shaders[1]);
    glLinkProgram(program);
    checkLinkStatus(program);

    glGenTextures(1, &cubeMap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, cubeMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowCube::~ShadowCube()
{
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &cubeMap);
    glDeleteProgram(program);
    for (GLuint shader : shaders)
        glDeleteShader(shader);
}

void ShadowCube::render(glm::vec3 light, const std::function<void(GLuint)>& drawScene)
{
    const glm::vec3 looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, kNear, kFar);
    glm::mat4 faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = projection * glm::lookAt(light, light + looks[i], ups[i]);

    glUseProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(glGetUniformLocation(program, "cm_mat"), 6, GL_FALSE, &faces[0][0][0]);
    setUniform(program, "near_far", glm::vec2(kNear, kFar));
    drawScene(program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zenthra::test
