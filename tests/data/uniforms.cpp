/*
 * Looks up each location by name on every call, then writes to the program in use, so `program`
 * must already be current.
 */
#include "uniforms.h"

#include <glm/gtc/type_ptr.hpp>

namespace zenthra::test {

void setUniform(GLuint program, const char* name, const glm::mat4& value)
{
    // glm stores matrices by column, as OpenGL expects, hence no transpose.
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, glm::vec3 value)
{
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, glm::vec2 value)
{
    glUniform2fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, float value) { glUniform1f(glGetUniformLocation(program, name), value); }

void setUniform(GLuint program, const char* name, int value) { glUniform1i(glGetUniformLocation(program, name), value); }

void bindSampler(GLuint program, const char* name, int unit, GLenum target, GLuint texture)
{
    // This unit stays active after the return.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, texture);
    // The sampler takes the plain index: 2 for GL_TEXTURE2.
    setUniform(program, name, unit);
}

}  // namespace zenthra::test
