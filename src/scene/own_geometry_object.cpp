#include "scene/own_geometry_object.h"

namespace zenthra::scene {

OwnGeometryObject::OwnGeometryObject(const glm::mat4& model, int typeTag, Shader* objectShader, Texture* objectTexture)
    : PhysicalSceneObject(model, nullptr, typeTag), shader(objectShader), texture(objectTexture)
{
}

OwnGeometryObject::~OwnGeometryObject()
{
    const GLuint buffers[] = {positionBuffer, indexBuffer, normalBuffer, uvBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void OwnGeometryObject::setGeometry(const VertexBuffers& buffers, GLsizei indexCount)
{
    vertexArray = buffers.vertexArray;
    positionBuffer = buffers.positionBuffer;
    normalBuffer = buffers.normalBuffer;
    indexBuffer = buffers.indexBuffer;
    uvBuffer = buffers.uvBuffer;
    drawnIndices = indexCount;
}

void OwnGeometryObject::draw(GLuint program)
{
    drawOwnGeometry(program, shader, texture, modelMatrix, vertexArray, drawnIndices);
}

Texture* OwnGeometryObject::getTexture() { return texture; }

Shader* OwnGeometryObject::getShader() { return shader; }

glm::vec4* OwnGeometryObject::getBoundingBox() { return corners; }

}  // namespace zenthra::scene
