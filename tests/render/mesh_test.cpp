/*
 * Builds meshes from a small OBJ text written to a temporary folder and compares what the importer
 * stored with values worked out by hand. The fixture makes a shader from two more temporary files,
 * and each test hands it to Mesh with a path, a null texture and a sub-mesh index. The checks then
 * read the mesh's own arrays, the state its vertex array recorded in OpenGL, or the text printed
 * while the constructor ran. Imports are shared through render::modelLibrary, which one test
 * clears to force a fresh one.
 */
#include "render/mesh.h"

#include <algorithm>

#include "render/model_library.h"
#include "render/shader.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

using zenthra::render::Shader;

namespace zenthra::scene {

using render::destroyShader;
using render::Texture;

namespace {

// Seven distinct vertices, all at negative x: two separate triangles and a
// third that shares vertices 4 and 5 (numbered from 0) with the second and
// continues its texture mapping, so the importer joins them and keeps the
// vertices in this order.
const char* kSevenVertexObj = R"(v -3 0 -2
v -2 0 -2
v -3 1 -2
v -6 0 0
v -5 0 0
v -6 1 0
v -1 4 0
vt 0 0
vt 1 0
vt 0 1
vt 0 0
vt 0 1
vt 1 0
vt 4 5
vn 0 0 1
f 1/1/1 2/2/1 3/3/1
f 4/4/1 5/5/1 6/6/1
f 5/5/1 6/6/1 7/7/1
)";

// Adds every input into the colour, since a linker may drop an attribute that the shader never
// uses.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bi_tangent;
out vec3 shade;
void main() { shade = normal + tangent + bi_tangent + vec3(uv, 0.0); gl_Position = vec4(position, 1.0); }
)";
const char* kFragment = R"(#version 330 core
in vec3 shade;
out vec4 fragColor;
void main() { fragColor = vec4(shade, 1.0); }
)";

class MeshTest : public test::GlTest {
protected:
    void SetUp() override
    {
        // The base goes first: the shader is built with OpenGL, which needs a context.
        GlTest::SetUp();
        shader = new Shader(dir.write("m.vert", kVertex), dir.write("m.frag", kFragment));
    }
    void TearDown() override
    {
        // Goes before the base's teardown, the reverse of SetUp(), so the shader is given up
        // before what it was built on.
        destroyShader(shader);
        GlTest::TearDown();
    }

    // Takes one vertex out of a flat x, y, z array: vertex 6 is elements 18 to 20. Nothing checks
    // the range, so the array must hold at least 3 * vertex + 3 floats.
    glm::vec3 vec3At(const std::vector<float>& values, unsigned vertex)
    {
        return {values[3 * vertex], values[3 * vertex + 1], values[3 * vertex + 2]};
    }

    test::TempDir dir;
    Shader* shader = nullptr;
};

TEST_F(MeshTest, ImportsCountsBoundingBoxAndTangentsPerGroupOfThree)
{
    Mesh mesh(dir.write("seven.obj", kSevenVertexObj), shader, nullptr, 0);
    // A wrong count ends the test here, because the reads below go up to vertex 6. Three triangles
    // have nine corners, and the two shared vertices bring them down to seven.
    ASSERT_EQ(mesh.vertexCount, 7u);
    EXPECT_EQ(mesh.indexCount, 9u);
    // With x negative throughout, a maximum that started from 0 would stay 0 instead of reaching
    // -1.
    EXPECT_EQ(mesh.maxCorner, glm::vec3(-1, 4, 0));
    EXPECT_EQ(mesh.minCorner, glm::vec3(-6, 0, -2));
    // Corner 0 has the maximum on x, y and z, corner 2 only on y, corner 5 only on x and corner 7
    // only on z.
    EXPECT_EQ(mesh.boundingBox[0], glm::vec4(-1, 4, 0, 1));
    EXPECT_EQ(mesh.boundingBox[2], glm::vec4(-6, 4, -2, 1));
    EXPECT_EQ(mesh.boundingBox[5], glm::vec4(-1, 0, -2, 1));
    EXPECT_EQ(mesh.boundingBox[7], glm::vec4(-6, 0, 0, 1));
    EXPECT_EQ(vec3At(mesh.normals, 6), glm::vec3(0, 0, 1));

    for (unsigned v = 0; v < 3; ++v) {
        EXPECT_EQ(vec3At(mesh.tangents, v), glm::vec3(1, 0, 0)) << v;
        EXPECT_EQ(vec3At(mesh.bitangents, v), glm::vec3(0, 1, 0)) << v;
    }
    // The edges (1, 0, 0) and (0, 1, 0) from vertex 3 have texture steps (0, 1) and (1, 0), so u
    // grows along the second edge and the two directions swap.
    for (unsigned v = 3; v < 6; ++v) {
        EXPECT_EQ(vec3At(mesh.tangents, v), glm::vec3(0, 1, 0)) << v;
        EXPECT_EQ(vec3At(mesh.bitangents, v), glm::vec3(1, 0, 0)) << v;
    }
    EXPECT_EQ(vec3At(mesh.tangents, 6), glm::vec3(0)) << "the last, incomplete group gets no tangent";
}

TEST_F(MeshTest, VertexArrayRecordsTheFiveAttributesAndTheIndexBuffer)
{
    Mesh mesh(dir.write("seven.obj", kSevenVertexObj), shader, nullptr, 0);
    // The attribute and index buffer queries below answer for the bound vertex array, so it stays
    // bound until they are done.
    glBindVertexArray(mesh.vao);
    const GLuint expected[] = {mesh.positionBuffer, mesh.normalBuffer, mesh.uvBuffer, mesh.tangentBuffer,
                               mesh.bitangentBuffer};
    for (GLuint location = 0; location < 5; ++location) {
        GLint enabled = 0, buffer = 0, size = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        EXPECT_TRUE(enabled) << location;
        EXPECT_EQ(static_cast<GLuint>(buffer), expected[location]) << location;
        EXPECT_EQ(size, location == 2 ? 2 : 3) << location;
    }
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(static_cast<GLuint>(elements), mesh.indexBuffer);
    glBindVertexArray(0);

    // Vertex array 0 is bound again by now, so draw() cannot lean on the binding made above.
    glUseProgram(shader->program);
    mesh.draw();
    glUseProgram(0);
}

TEST_F(MeshTest, MissingFileOrSubMeshLeavesAnEmptyMeshThatDrawsNothing)
{
    const std::string obj = dir.write("seven.obj", kSevenVertexObj);
    // Two ways to fail: a file that does not exist, and sub-mesh 3 of a file whose three triangles
    // all sit in sub-mesh 0.
    for (const auto& [path, index] : {std::pair<std::string, unsigned>{dir.file("missing.dae"), 0}, {obj, 3}}) {
        testing::internal::CaptureStdout();
        Mesh mesh(path, shader, nullptr, index);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Import Failed!!!\n") << path;
        EXPECT_EQ(mesh.vertexCount, 0u);
        EXPECT_EQ(mesh.indexCount, 0u);
        EXPECT_EQ(mesh.vao, 0u);
        EXPECT_EQ(mesh.boundingBox[0], glm::vec4(0));
        mesh.draw();
    }
}

// A missing file is named on standard error with how to start the game; a
// file that is there, short of the sub-mesh asked for, is not.
TEST_F(MeshTest, MissingFileAloneIsExplainedOnStandardError)
{
    const std::string obj = dir.write("seven.obj", kSevenVertexObj);
    testing::internal::CaptureStderr();
    Mesh missing(dir.file("missing.dae"), shader, nullptr, 0);
    const std::string explained = testing::internal::GetCapturedStderr();
    // A backward search from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(explained.rfind("zenthra: cannot open " + dir.file("missing.dae") + "; ", 0), 0u) << explained;
    EXPECT_NE(explained.find("\"make play\""), std::string::npos) << explained;
    EXPECT_EQ(std::count(explained.begin(), explained.end(), '\n'), 1);
    testing::internal::CaptureStderr();
    Mesh tooShort(obj, shader, nullptr, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A file is imported once for every mesh made from it, until the level that
// made them is released; the next level imports it afresh.
TEST_F(MeshTest, MeshesOfOneFileShareOneImportUntilTheLevelIsReleased)
{
    const std::string obj = dir.write("seven.obj", kSevenVertexObj);
    Mesh first(obj, shader, nullptr, 0);
    Mesh second(obj, shader, nullptr, 0);
    ASSERT_NE(first.model, nullptr);
    EXPECT_EQ(first.model, second.model);
    render::modelLibrary.clear();
    Mesh third(obj, shader, nullptr, 0);
    ASSERT_NE(third.model, nullptr);
    EXPECT_NE(third.model, first.model);
    EXPECT_EQ(third.vertexCount, first.vertexCount);
}

TEST_F(MeshTest, SetTextureChangesWhatTheMeshReports)
{
    Mesh mesh(dir.write("seven.obj", kSevenVertexObj), shader, nullptr, 0);
    EXPECT_EQ(mesh.getShader(), shader);
    EXPECT_EQ(mesh.getTexture(), nullptr);
    // Stands in for a texture by its address alone, which the test compares and does not read
    // through.
    Texture* marker = reinterpret_cast<Texture*>(&mesh);
    mesh.setTexture(marker);
    EXPECT_EQ(mesh.getTexture(), marker);
}

}  // namespace
}  // namespace zenthra::scene
