/*
 * Reads uniforms and bindings back from OpenGL, and sets single uniforms, so a test can check or
 * change what the driver holds. The uniform readers name their program and leave the current one
 * alone, while the two setters make theirs current and keep it so. All of them need a current
 * context.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl.h"
#include "render/gl_helpers.h"

namespace zenthra::test {

inline glm::mat4 uniformMatrix(GLuint program, const char* name)
{
    // An unknown name makes the query fail without writing, so the result is then all zeros.
    glm::mat4 value(0.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), glm::value_ptr(value));
    return value;
}

inline glm::vec3 uniformVec3(GLuint program, const char* name)
{
    glm::vec3 value(0.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), glm::value_ptr(value));
    return value;
}

inline float uniformFloat(GLuint program, const char* name)
{
    float value = 0.0f;
    glGetUniformfv(program, glGetUniformLocation(program, name), &value);
    return value;
}

inline int uniformInt(GLuint program, const char* name)
{
    // Starts at -1, so a failed query can be told from a uniform that holds 0.
    int value = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}

inline void setUniformMatrix(GLuint program, const char* name, const glm::mat4& value)
{
    glUseProgram(program);
    render::setUniform(program, name, value);
}

inline void setUniformInt(GLuint program, const char* name, int value)
{
    glUseProgram(program);
    render::setUniform(program, name, value);
}

// The texture bound to GL_TEXTURE_2D on `unit`; leaves unit 0 active.
inline GLuint boundTexture(int unit)
{
    GLint name = 0;
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(GL_TEXTURE0);
    return static_cast<GLuint>(name);
}

inline GLuint currentProgram()
{
    GLint name = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &name);
    return static_cast<GLuint>(name);
}

}  // namespace zenthra::test
