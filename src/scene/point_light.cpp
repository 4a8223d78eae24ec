/*
 * Draws a light as a shrunken unit box and reports its position from the same matrix that places
 * the box. The constructor records the index buffer and a single position attribute in a vertex
 * array, which every draw reuses. The global light shader and texture must be set before a light
 * is made.
 */
#include "scene/point_light.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/shader.h"
#include "scene/shared_globals.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using render::createStaticBuffer;
using render::deleteVertexBuffers;
using render::drawOwnGeometry;
using render::setUpFloatAttribute;
using render::Shader;
using render::Texture;

// Scaling on the right leaves the translation column alone: a light placed at (2, 3, 4) is a tenth
// the size but still at (2, 3, 4).
PointLight::PointLight(glm::mat4& placement)
    : SceneObject(glm::scale(placement, glm::vec3(0.1f)), nullptr), shader(lightShader), texture(lightTexture)
{
    buffers.positionBuffer = createStaticBuffer(GL_ARRAY_BUFFER, unitBoxPositions.data(), sizeof(unitBoxPositions));
    buffers.indexBuffer = createStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, unitBoxIndices.data(), sizeof(unitBoxIndices));
    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    setUpFloatAttribute(shader->program, "position", buffers.positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    // The vertex array remembers its index buffer, so it is unbound first; clearing the index
    // binding earlier would erase it from the array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::copy(unitBoxCorners.begin(), unitBoxCorners.end(), corners);
}

PointLight::~PointLight() { deleteVertexBuffers(buffers); }

void PointLight::draw(GLuint)
{
    drawOwnGeometry(0, shader, texture, modelMatrix, buffers.vertexArray, static_cast<GLsizei>(unitBoxIndices.size()));
}

Texture* PointLight::getTexture() { return texture; }

Shader* PointLight::getShader() { return shader; }

glm::vec4* PointLight::getBoundingBox() { return corners; }

glm::vec3 PointLight::getPosition() { return glm::vec3(modelMatrix[3]); }

}  // namespace zenthra::scene
