/*
 * Wraps the OpenGL calls for uploading a mesh, setting uniforms and drawing indexed triangles.
 * createVertexBuffers records a program's attribute layout in a vertex array, which drawTriangles
 * later needs only to bind. Attributes and uniforms are looked up by name, and a name the program
 * does not have is skipped, so one mesh or caller can serve programs that use fewer inputs. The
 * uniform setters write to the program in use, so the program passed to them must be the current
 * one.
 */
#include "render/gl_helpers.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/shader.h"
#include "render/texture.h"

namespace zenthra::render {

// The caller owns the returned buffer. The target's binding is 0 afterwards, whatever it was
// before.
GLuint createStaticBuffer(GLenum target, const void* data, GLsizeiptr bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

void setUpFloatAttribute(GLuint program, const char* name, GLuint buffer, GLint components)
{
    // The program must be linked by now, or no location is found. An attribute it does not use
    // stays disabled in the vertex array.
    const GLint location = glGetAttribLocation(program, name);
    if (location == -1)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    // Stride 0 means tightly packed values. The call stores the buffer bound just above in the
    // current vertex array, so both must be bound first.
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

VertexBuffers createVertexBuffers(GLuint program, GLsizei vertexCount, const float* positions, const float* normals,
                                  const float* uvs, GLsizei indexCount, const GLuint* indices)
{
    // Widens to GLsizeiptr before multiplying. 24 vertices take 24 x 12 = 288 bytes of positions,
    // as many of normals, and 192 of uvs.
    const auto bytes = [](GLsizei count, size_t each) { return static_cast<GLsizeiptr>(each) * count; };
    VertexBuffers buffers;
    buffers.positionBuffer = createStaticBuffer(GL_ARRAY_BUFFER, positions, bytes(vertexCount, 3 * sizeof(float)));
    buffers.normalBuffer = createStaticBuffer(GL_ARRAY_BUFFER, normals, bytes(vertexCount, 3 * sizeof(float)));
    // Uploaded before the new vertex array is bound: the index binding belongs to the vertex
    // array, and createStaticBuffer ends by setting it to 0.
    buffers.indexBuffer = createStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, bytes(indexCount, sizeof(GLuint)));
    buffers.uvBuffer = createStaticBuffer(GL_ARRAY_BUFFER, uvs, bytes(vertexCount, 2 * sizeof(float)));

    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    // Locations are taken from this program, so another program can draw the mesh only if its
    // attributes have the same locations.
    setUpFloatAttribute(program, "position", buffers.positionBuffer, 3);
    setUpFloatAttribute(program, "normal", buffers.normalBuffer, 3);
    setUpFloatAttribute(program, "uv", buffers.uvBuffer, 2);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    // The vertex array is released before the index buffer is unbound; the other way round it
    // would lose its indices and drawTriangles would have none to read.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return buffers;
}

void deleteVertexBuffers(const VertexBuffers& buffers)
{
    // The vertex array only refers to these buffers, so they are deleted by name as well. OpenGL
    // ignores names that are 0.
    const GLuint names[] = {buffers.positionBuffer, buffers.normalBuffer, buffers.indexBuffer, buffers.uvBuffer};
    glDeleteBuffers(4, names);
    glDeleteVertexArrays(1, &buffers.vertexArray);
}

void setUniform(GLuint program, const char* name, const glm::mat4& value)
{
    const GLint location = glGetUniformLocation(program, name);
    // GLM stores matrices by column, as OpenGL expects, so no transpose is asked for.
    if (location != -1)
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, const glm::vec3& value)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1)
        glUniform3fv(location, 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, const glm::vec4& value)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1)
        glUniform4fv(location, 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, const glm::vec2& value)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1)
        glUniform2fv(location, 1, glm::value_ptr(value));
}

// `count` is in vectors, not floats: a count of 4 reads 12 floats from `values`.
void setVec3ArrayUniform(GLuint program, const char* name, const float* values, GLsizei count)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1 && count > 0)
        glUniform3fv(location, count, values);
}

void setMat4ArrayUniform(GLuint program, const char* name, const glm::mat4* values, GLsizei count)
{
    const GLint location = glGetUniformLocation(program, name);
    // The matrices lie one after another, so a pointer to the first reaches all of them. The count
    // check also keeps values[0] from being touched when the array is empty.
    if (location != -1 && count > 0)
        glUniformMatrix4fv(location, count, GL_FALSE, glm::value_ptr(values[0]));
}

void setUniform(GLuint program, const char* name, float value)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1)
        glUniform1f(location, value);
}

// Samplers are set through this overload too, as bindColorTexture does with its texture unit.
void setUniform(GLuint program, const char* name, int value)
{
    const GLint location = glGetUniformLocation(program, name);
    if (location != -1)
        glUniform1i(location, value);
}

void bindColorTexture(GLuint program, const Texture* texture)
{
    // The unit is selected before binding, and the 0 given to the sampler is the index of that
    // unit. Unit 0 stays active afterwards.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    setUniform(program, "colorTexture", 0);
}

void drawTriangles(GLuint vertexArray, GLsizei indexCount)
{
    glBindVertexArray(vertexArray);
    // The null pointer is an offset of 0 into the index buffer held by the vertex array. The type
    // must match the GLuint indices uploaded by createVertexBuffers.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void drawOwnGeometry(GLuint program, const Shader* shader, const Texture* texture, const glm::mat4& modelMatrix,
                     GLuint vertexArray, GLsizei indexCount)
{
    // Program 0 stands for the object's own shader and texture. With any other program the
    // caller's is used, `shader` is not read and no texture is bound, so whatever that program
    // samples must be set up beforehand.
    if (program == 0) {
        program = shader->program;
        if (texture)
            bindColorTexture(program, texture);
    }
    setUniform(program, "modelMatrix", modelMatrix);
    drawTriangles(vertexArray, indexCount);
}

}  // namespace zenthra::render
