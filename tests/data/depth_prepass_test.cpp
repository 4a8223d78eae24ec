// The main pass lays the level's depth with the outline program and then
// draws the lit programs against it: each lit program must put every pixel at
// exactly the depth the outline program put it, or the level's surfaces lose
// to their own depth and show holes and stripes.
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/shader.h"
#include "tests/support/gl_test.h"
#include "tests/support/render_box.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uniforms.h"

using zenthra::render::Shader;

namespace zenthra::test {

using render::destroyShader;

namespace {

using render::setUniform;

struct Placement {
    const char* what;
    glm::mat4 model;
};

// Shapes of the level's transforms: unevenly scaled blocks, a far floor, and
// an enemy's piece, scaled down by the body and up again by the piece.
std::vector<Placement> placements()
{
    const glm::mat4 one(1.0f);
    return {
        {"block", glm::scale(glm::translate(one, {1.5f, 0.01f, -6.5f}), {3.0f, 1.0f, 3.0f})},
        {"wall", glm::scale(glm::translate(one, {-5.0f, 0.0f, -12.5f}), {10.0f, 10.0f, 15.0f})},
        {"floor", glm::scale(glm::translate(one, {0.0f, -5.0f, -20.0f}), {20.0f, 0.01f, 20.0f})},
        {"piece", glm::translate(glm::scale(glm::rotate(glm::translate(one, {0.4f, 0.2f, -3.0f}), glm::radians(37.0f),
                                                        glm::normalize(glm::vec3(1, 1, 0))),
                                            glm::vec3(0.003f * 100.0f)),
                                 {0.0f, 2.5f, 0.0f})},
    };
}

class DepthPrepassTest : public GlTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
        outline = new Shader("Zenthra/Shader/toonBackfaces.vert", "Zenthra/Shader/toonBackfaces.frag");
        const std::string lit = std::string("Zenthra/Shader/") + GetParam();
        litProgram = new Shader(lit + ".vert", lit + ".frag");
        box = std::make_unique<RenderBox>(glm::vec3(1.0f));
        glGenQueries(1, &query);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    void TearDown() override
    {
        glDepthFunc(GL_LESS);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDeleteQueries(1, &query);
        box.reset();
        destroyShader(outline);
        destroyShader(litProgram);
        GlTest::TearDown();
    }

    // Samples of the box that pass the depth test when drawn with `program`.
    GLuint samplesDrawn(GLuint program, const glm::mat4& model)
    {
        glUseProgram(program);
        setUniform(program, "viewMatrix", view);
        setUniform(program, "projectionMatrix", projection);
        setUniform(program, "modelMatrix", model);
        // Two samplers of different types must not share a unit, as in the game.
        setUniform(program, "cm_z_tex", 1);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        box->draw();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        return samples;
    }

    Shader* outline = nullptr;
    Shader* litProgram = nullptr;
    std::unique_ptr<RenderBox> box;
    GLuint query = 0;
    const glm::mat4 view = glm::lookAt(glm::vec3(2.0f, 3.0f, 5.0f), glm::vec3(0.0f, 0.0f, -5.0f), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
};

// Equal, not merely less or equal: a pixel one step off in either direction is a fault.
TEST_P(DepthPrepassTest, LitProgramMeetsTheOutlineProgramsDepthAtEveryPixel)
{
    for (const Placement& placement : placements()) {
        glViewport(0, 0, 800, 600);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_LESS);
        const GLuint laid = samplesDrawn(outline->program, placement.model);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_EQUAL);
        const GLuint met = samplesDrawn(litProgram->program, placement.model);
        EXPECT_GT(laid, 300u) << placement.what << " is on screen";
        EXPECT_EQ(met, laid) << placement.what;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelPrograms, DepthPrepassTest, ::testing::Values("blinnPhong", "enemyShader"));

}  // namespace
}  // namespace zenthra::test
