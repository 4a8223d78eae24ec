/*
 * Builds the game's shader programs from their source files and compares what the linked result
 * exposes with what the C++ side sets and binds. A table of expected uniforms and attributes
 * drives one parameterised test per vertex and fragment pair. Two further tests cover what the
 * table cannot express: the sampler and light limits of blinnPhong, and the shadow program with
 * its geometry stage. The checks query the linked program and draw nothing.
 */
#include <map>
#include <string>
#include <vector>

#include "render/shader.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

using render::checkLinkStatus;
using render::compileShader;
using render::destroyShader;
using render::Shader;

namespace {

struct Program {
    const char* name;
    // Uniforms the game sets on it that the program must use, with their GLSL types.
    std::map<std::string, GLenum> uniforms;
    // Attributes it reads, at the locations shared by every program.
    std::vector<std::string> attributes;
};

// The table is a function-local static, built on the first call, so it is ready when the suite is
// instantiated during static initialisation. A uniform array is listed under the name GL reports
// for it, with "[0]" at the end.
const std::vector<Program>& programs()
{
    static const std::vector<Program> all = {
        {"blinnPhong",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"cameraPosition", GL_FLOAT_VEC3},
          {"lightPositions[0]", GL_FLOAT_VEC3},
          {"objectColor", GL_FLOAT_VEC3},
          {"colorTexture", GL_SAMPLER_2D},
          {"cm_z_tex", GL_SAMPLER_CUBE_SHADOW},
          {"near_far", GL_FLOAT_VEC2}},
         {"position", "normal", "uv"}},
        {"toon2",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"cameraPosition", GL_FLOAT_VEC3},
          {"lightPositions[0]", GL_FLOAT_VEC3},
          {"objectColor", GL_FLOAT_VEC3},
          {"colorTexture", GL_SAMPLER_2D}},
         {"position", "normal", "uv"}},
        {"toonBackfaces",
         {{"modelMatrix", GL_FLOAT_MAT4}, {"viewMatrix", GL_FLOAT_MAT4}, {"projectionMatrix", GL_FLOAT_MAT4}},
         {"position"}},
        {"lightShader",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"colorTexture", GL_SAMPLER_2D}},
         {"position"}},
        {"gunShader",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"lightPositions[0]", GL_FLOAT_VEC3},
          {"colorTexture", GL_SAMPLER_2D},
          {"normalMap", GL_SAMPLER_2D}},
         {"position", "normal", "uv", "tangent", "bi_tangent"}},
        {"HUD", {{"hud_color", GL_FLOAT_VEC3}, {"hud_modelMatrix", GL_FLOAT_MAT4}}, {"position"}},
        {"itemShader",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"cameraPosition", GL_FLOAT_VEC3},
          {"lightPositions[0]", GL_FLOAT_VEC3},
          {"colorTexture", GL_SAMPLER_2D},
          {"transparency", GL_FLOAT},
          {"item_color", GL_FLOAT_VEC3}},
         {"position", "normal", "uv"}},
        {"enemyShader",
         {{"modelMatrix", GL_FLOAT_MAT4},
          {"viewMatrix", GL_FLOAT_MAT4},
          {"projectionMatrix", GL_FLOAT_MAT4},
          {"cameraPosition", GL_FLOAT_VEC3},
          {"lightPositions[0]", GL_FLOAT_VEC3},
          {"colorTexture", GL_SAMPLER_2D},
          {"normalMap", GL_SAMPLER_2D}},
         {"position", "normal", "uv", "tangent", "bi_tangent"}},
        {"text",
         {{"screenSize", GL_FLOAT_VEC2},
          {"tint", GL_FLOAT_VEC4},
          {"coverageChannel", GL_INT},
          {"colorTexture", GL_SAMPLER_2D}},
         {"position", "uv"}},
        {"gameInfo",
         {{"modelMatrix", GL_FLOAT_MAT4}, {"projectionMatrix", GL_FLOAT_MAT4}, {"colorTexture", GL_SAMPLER_2D}},
         {"position", "uv"}},
    };
    return all;
}

// Looked up with at(), which throws for an unknown name, so a new attribute in the table above
// needs an entry here too.
const std::map<std::string, GLint> kLocations = {
    {"position", 0}, {"normal", 1}, {"uv", 2}, {"tangent", 3}, {"bi_tangent", 4}};

// Maps each active uniform of a linked program to its GLSL type. GL lists only uniforms that can
// affect the result, so one that is declared but never used is absent from the map, and the
// callers can treat a missing name as unused.
std::map<std::string, GLenum> activeUniforms(GLuint program)
{
    std::map<std::string, GLenum> uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        // Room for 127 characters and the terminator; GL would cut a longer name short, and the
        // lookup by name would then miss it.
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        uniforms[name] = type;
    }
    return uniforms;
}

std::string shaderPath(const std::string& file) { return std::string(ZENTHRA_RUNTIME_DIR) + "/Zenthra/Shader/" + file; }

// GlTest supplies the fixture, and WithParamInterface adds GetParam() without bringing in a second
// test base class.
class ShaderProgramTest : public GlTest, public ::testing::WithParamInterface<Program> {};

TEST_P(ShaderProgramTest, CompilesLinksAndUsesTheGamesNamesTypesAndLocations)
{
    const Program& expected = GetParam();
    Shader* shader = new Shader(shaderPath(std::string(expected.name) + ".vert"),
                                shaderPath(std::string(expected.name) + ".frag"));
    // The query gives -1 when the program has no such output, so this checks both that fragColor
    // exists and that it writes to colour number 0.
    EXPECT_EQ(glGetFragDataLocation(shader->program, "fragColor"), 0);
    const std::map<std::string, GLenum> active = activeUniforms(shader->program);
    for (const auto& [name, type] : expected.uniforms) {
        const auto found = active.find(name);
        // Must be an ASSERT: the next line dereferences the iterator, which is not allowed for
        // end().
        ASSERT_NE(found, active.end()) << name << " is not used";
        EXPECT_EQ(found->second, type) << name;
    }
    // An attribute that the linked program does not use has location -1, so this fails for unused
    // attributes as well as for misplaced ones.
    for (const std::string& attribute : expected.attributes)
        EXPECT_EQ(glGetAttribLocation(shader->program, attribute.c_str()), kLocations.at(attribute)) << attribute;
    destroyShader(shader);
}

// The program name becomes the last part of the test name, as in ".../blinnPhong". GoogleTest
// accepts only letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(EveryTwoStageProgram, ShaderProgramTest, ::testing::ValuesIn(programs()),
                         [](const ::testing::TestParamInfo<Program>& test) { return std::string(test.param.name); });

class ProgramContractTest : public GlTest {};

// Unit 1 carries the shadow cube map for the lit programs; a 2D sampler there
// would make the draw call invalid. The level has exactly one light.
TEST_F(ProgramContractTest, BlinnPhongSamplesOnlyTheColourTextureIn2DAndTakesOneLight)
{
    Shader* shader = new Shader(shaderPath("blinnPhong.vert"), shaderPath("blinnPhong.frag"));
    GLint count = 0;
    glGetProgramiv(shader->program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(shader->program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        // Goes by type and not by name, so a 2D sampler added later under another name fails here.
        if (type == GL_SAMPLER_2D) {
            EXPECT_STREQ(name, "colorTexture");
        }
        // For an array GL reports a single entry with the element count in size, so 1 means room
        // for one light. That the uniform is present at all is checked by the parameterised test
        // above.
        if (std::string(name) == "lightPositions[0]") {
            EXPECT_EQ(size, 1);
        }
    }
    destroyShader(shader);
}

// Built the way the shadow map builds its program: three stages, no output bound.
TEST_F(ProgramContractTest, ShadowProgramLinksWithItsGeometryStage)
{
    const GLuint program = glCreateProgram();
    GLuint vertex = 0, geometry = 0, fragment = 0;
    // Each call hands back the shader's name through its last argument; the three must be compiled
    // before they are attached and linked.
    compileShader(shaderPath("shadowMapping.vert"), GL_VERTEX_SHADER, vertex);
    compileShader(shaderPath("shadowMapping.frag"), GL_FRAGMENT_SHADER, fragment);
    compileShader(shaderPath("shadowMapping.geom"), GL_GEOMETRY_SHADER, geometry);
    glAttachShader(program, vertex);
    glAttachShader(program, geometry);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    checkLinkStatus(program, {"shadowMapping.vert", "shadowMapping.geom", "shadowMapping.frag"});
    const std::map<std::string, GLenum> active = activeUniforms(program);
    // at() throws if the uniform is not active, which fails the test just as a wrong type does.
    EXPECT_EQ(active.at("modelMatrix"), static_cast<GLenum>(GL_FLOAT_MAT4));
    EXPECT_EQ(active.at("cm_mat[0]"), static_cast<GLenum>(GL_FLOAT_MAT4));
    EXPECT_EQ(glGetAttribLocation(program, "position"), 0);
    GLint outputVertices = 0;
    glGetProgramiv(program, GL_GEOMETRY_VERTICES_OUT, &outputVertices);
    // The geometry stage's declared maximum output: one triangle sent to all six cube faces takes
    // 6 * 3 = 18 vertices. A lower limit would cut off the last faces.
    EXPECT_EQ(outputVertices, 18);
    // Deleting the program first detaches the shaders, so the calls after it free them at once
    // instead of only marking them for deletion.
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(geometry);
    glDeleteShader(fragment);
}

}  // namespace
}  // namespace zenthra::test
