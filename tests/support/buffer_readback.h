#pragma once

#include <vector>

#include "render/gl.h"

namespace zenthra::test {

// The contents of a buffer object, as `count` values of T.
template <typename T>
std::vector<T> readBuffer(GLenum target, GLuint buffer, size_t count)
{
    std::vector<T> values(count);
    glBindBuffer(target, buffer);
    glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(count * sizeof(T)), values.data());
    glBindBuffer(target, 0);
    return values;
}

}  // namespace zenthra::test
