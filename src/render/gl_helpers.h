#pragma once

#include <glm/glm.hpp>

#include "render/gl.h"

// The small GL steps that meshes, scene objects and passes repeat. Uniforms
// and attributes that a program lacks are skipped without a word: one program
// may serve objects that need less than it offers, and a pass may hand an
// object a program that knows only "modelMatrix".
namespace zenthra::render {

struct Shader;
struct Texture;

// A new buffer filled once with GL_STATIC_DRAW; the target is unbound again.
GLuint createStaticBuffer(GLenum target, const void* data, GLsizeiptr bytes);

// Points the program's attribute `name` at `buffer` (tightly packed floats) in
// the bound vertex array, if the program has it.
void setUpFloatAttribute(GLuint program, const char* name, GLuint buffer, GLint components);

// The GL names of geometry that an object carries itself instead of a mesh;
// the object that asked for them deletes them.
struct VertexBuffers {
    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint uvBuffer = 0;
};

// Fills the position and normal buffers (3 floats a vertex), the index buffer
// (32-bit) and the texture-coordinate buffer (2 floats a vertex), in that
// order, and records "position", "normal" and "uv" (those that `program` has)
// and the index buffer in a new vertex array. Leaves no vertex array or
// buffer bound.
VertexBuffers createVertexBuffers(GLuint program, GLsizei vertexCount, const float* positions, const float* normals,
                                  const float* uvs, GLsizei indexCount, const GLuint* indices);
// Deletes the buffers and the vertex array; names never made are 0 and skipped.
void deleteVertexBuffers(const VertexBuffers& buffers);

void setUniform(GLuint program, const char* name, const glm::mat4& value);
void setUniform(GLuint program, const char* name, const glm::vec3& value);
void setUniform(GLuint program, const char* name, const glm::vec4& value);
void setUniform(GLuint program, const char* name, const glm::vec2& value);
void setUniform(GLuint program, const char* name, float value);
void setUniform(GLuint program, const char* name, int value);
// `count` vec3 values, tightly packed; a count of 0 leaves the uniform as it was.
void setVec3ArrayUniform(GLuint program, const char* name, const float* values, GLsizei count);
void setMat4ArrayUniform(GLuint program, const char* name, const glm::mat4* values, GLsizei count);

// Binds `texture` on unit 0 and points the program's "colorTexture" there.
void bindColorTexture(GLuint program, const Texture* texture);

// Draws `indexCount` 32-bit indexed triangles of `vertexArray`.
void drawTriangles(GLuint vertexArray, GLsizei indexCount);

// How objects that carry their own buffers draw. With program 0 they use
// their own program and colour texture; any other program (the shadow map,
// the outline) gets the model matrix alone. The caller has made the program
// current.
void drawOwnGeometry(GLuint program, const Shader* shader, const Texture* texture, const glm::mat4& modelMatrix,
                     GLuint vertexArray, GLsizei indexCount);

}  // namespace zenthra::render
