/*
 * Checks the small glowing cube that stands for a point light: where it reports itself, how large
 * it is, what its buffers hold and which program it draws with. The placement matrix passed to the
 * constructor is scaled by 0.1 into the model matrix, and the position, box and draw tests all
 * follow from that product. GL state is read back after construction or drawing, and program
 * changes are undone at the end of the draw test.
 */
#include "scene/point_light.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/shader.h"
#include "render/texture.h"
#include "scene/unit_box.h"
#include "tests/support/buffer_readback.h"
#include "tests/support/scene_test.h"
#include "tests/support/uniform_readback.h"

namespace zenthra::scene {
namespace {

class PointLightTest : public test::SceneTest {};

TEST_F(PointLightTest, LightReportsItsPlacementsTranslationWhateverItsScale)
{
    glm::mat4 level = glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -2));
    PointLight light(level);
    EXPECT_EQ(light.getPosition(), glm::vec3(5, 1, -2));
    // The scale is multiplied on the right, so it shrinks the cube about its own centre and leaves
    // the translation column alone.
    EXPECT_EQ(light.modelMatrix, glm::scale(level, glm::vec3(0.1f)));
    EXPECT_EQ(light.getShader(), shader);
    EXPECT_EQ(light.getTexture(), texture);
    EXPECT_EQ(light.getMesh(), nullptr);

    glm::mat4 turned = glm::scale(glm::rotate(level, glm::radians(30.0f), glm::vec3(0, 0, 1)), glm::vec3(3));
    PointLight other(turned);
    EXPECT_EQ(other.getPosition(), glm::vec3(5, 1, -2));
    // The length of the first column is the scale along x, and rotation does not change it: 3 *
    // 0.1 = 0.3.
    EXPECT_NEAR(glm::length(glm::vec3(other.modelMatrix[0])), 0.3f, 1e-6f) << "0.1 on top of the placement's 3";
}

TEST_F(PointLightTest, BoundingBoxIsACubeOfEdgePointOneAroundTheLight)
{
    glm::mat4 level = glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -2));
    PointLight light(level);
    for (int i = 0; i < 8; ++i) {
        // The stored corners stay those of the unit box, and the model matrix brings them to size.
        // Taking the absolute offset folds the eight corners onto one point, 0.5 * 0.1 = 0.05 on
        // each axis.
        const glm::vec3 corner = glm::vec3(light.modelMatrix * light.getBoundingBox()[i]);
        EXPECT_NEAR(glm::distance(glm::abs(corner - glm::vec3(5, 1, -2)), glm::vec3(0.05f)), 0.0f, 1e-6f) << i;
        EXPECT_EQ(light.getBoundingBox()[i], unitBoxCorners[i]);
    }
}

TEST_F(PointLightTest, BuffersHoldOnlyTheUnitBoxPositionsAndIndices)
{
    glm::mat4 placement(1.0f);
    PointLight light(placement);
    // 72 floats are 24 vertices, four for each of six faces, and 36 indices are two triangles per
    // face.
    EXPECT_EQ(test::readBuffer<float>(GL_ARRAY_BUFFER, light.buffers.positionBuffer, 72),
              std::vector<float>(unitBoxPositions.begin(), unitBoxPositions.end()));
    EXPECT_EQ(test::readBuffer<GLuint>(GL_ELEMENT_ARRAY_BUFFER, light.buffers.indexBuffer, 36),
              std::vector<GLuint>(unitBoxIndices.begin(), unitBoxIndices.end()));
    // The enabled attributes and the index buffer binding belong to the vertex array, so they must
    // be queried while it is bound.
    glBindVertexArray(light.buffers.vertexArray);
    GLint enabled[3] = {};
    for (GLuint location = 0; location < 3; ++location)
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[location]);
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    glBindVertexArray(0);
    EXPECT_TRUE(enabled[0]);
    EXPECT_FALSE(enabled[1]) << "no normals";
    EXPECT_FALSE(enabled[2]) << "no texture coordinates";
    EXPECT_EQ(static_cast<GLuint>(elements), light.buffers.indexBuffer);
}

// The light always draws with its own program, whatever it is handed.
TEST_F(PointLightTest, DrawUsesTheLightsOwnProgramAndTexture)
{
    // A scale of 10 cancels the light's own 0.1 and gives a cube of edge 1, large enough to cover
    // the centre pixel.
    glm::mat4 placement = glm::scale(glm::mat4(1.0f), glm::vec3(10));
    PointLight light(placement);
    look(glm::vec3(1.5f, 1.5f, 2.5f), glm::vec3(0));
    clearFrame(glm::vec3(0));
    // A known value in the other program reveals any write to it, although that program's id is
    // what draw receives.
    test::setUniformMatrix(otherShader->program, "modelMatrix", glm::mat4(2.0f));
    glUseProgram(shader->program);
    light.draw(otherShader->program);
    test::saveArtifactPng("point_light", 800, 600);
    EXPECT_EQ(test::uniformMatrix(shader->program, "modelMatrix"), light.modelMatrix);
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), glm::mat4(2.0f));
    EXPECT_EQ(test::boundTexture(0), texture->id);
    EXPECT_EQ(test::uniformInt(shader->program, "colorTexture"), 0);
    EXPECT_NE(pixel(400, 300), glm::ivec3(0)) << "the light's cube covers the centre";
    glUseProgram(0);
}

}  // namespace
}  // namespace zenthra::scene
