#pragma once

#include "render/gl.h"

namespace zenthra::test {

// Binds `texture` to `target` on texture unit `unit` and points the sampler `name` at it.
void bindSampler(GLuint program, const char* name, int unit, GLenum target, GLuint texture);

}  // namespace zenthra::test
