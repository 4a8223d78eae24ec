#pragma once

#include <glm/glm.hpp>

#include "render/gl.h"

// Sets a uniform of `program` by name, as the game does; a name the program
// does not use is skipped.
namespace zenthra::test {

void setUniform(GLuint program, const char* name, const glm::mat4& value);
void setUniform(GLuint program, const char* name, glm::vec3 value);
void setUniform(GLuint program, const char* name, glm::vec2 value);
void setUniform(GLuint program, const char* name, float value);
void setUniform(GLuint program, const char* name, int value);

// Binds `texture` to `target` on texture unit `unit` and points the sampler `name` at it.
void bindSampler(GLuint program, const char* name, int unit, GLenum target, GLuint texture);

}  // namespace zenthra::test
