/*
 * Binds a texture and gives the sampler its unit's number; that unit stays active afterwards.
 */
#include "tests/support/uniforms.h"

#include "render/gl_helpers.h"

namespace zenthra::test {

void bindSampler(GLuint program, const char* name, int unit, GLenum target, GLuint texture)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, texture);
    render::setUniform(program, name, unit);
}

}  // namespace zenthra::test
