/*
 * Holds one vertex array with its index count and passes both to the shared draw helper. A derived
 * constructor must call setGeometry before the first draw; until then the index count is zero.
 */
#include "scene/own_geometry_object.h"

namespace zenthra::scene {

using render::deleteVertexBuffers;
using render::drawOwnGeometry;
using render::Shader;
using render::Texture;
using render::VertexBuffers;

OwnGeometryObject::OwnGeometryObject(const glm::mat4& model, int typeTag, Shader* objectShader, Texture* objectTexture)
    : PhysicalSceneObject(model, nullptr, typeTag), shader(objectShader), texture(objectTexture)
{
}

OwnGeometryObject::~OwnGeometryObject() { deleteVertexBuffers(buffers); }

void OwnGeometryObject::setGeometry(const VertexBuffers& geometry, GLsizei indexCount)
{
    // Call this once per object: handles already held here are overwritten, not deleted.
    buffers = geometry;
    drawnIndices = indexCount;
}

void OwnGeometryObject::draw(GLuint program)
{
    drawOwnGeometry(program, shader, texture, modelMatrix, buffers.vertexArray, drawnIndices);
}

Texture* OwnGeometryObject::getTexture() { return texture; }

Shader* OwnGeometryObject::getShader() { return shader; }

glm::vec4* OwnGeometryObject::getBoundingBox() { return corners; }

}  // namespace zenthra::scene
