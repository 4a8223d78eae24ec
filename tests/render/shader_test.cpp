/*
 * Builds shader programs from small source files written to a temporary folder and checks the
 * linked result or the way the process ends. A failing build ends the process, so those cases run
 * in a death test's child, through one of two helpers that each let a single output stream
 * through. buildShader exposes the short line and the driver's log from standard output,
 * buildShaderExplained the explanation from standard error. The parameterised suite at the end
 * repeats the driver failures for that second stream.
 */
#include "render/shader.h"

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

using zenthra::render::destroyShader;
using zenthra::render::Shader;

namespace {

const char* kVertex = R"(#version 330 core
in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
)";
const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.25, 1.0); }
)";

class ShaderTest : public zenthra::test::GlTest {
protected:
    zenthra::test::TempDir dir;
};

// The child of a death test reports on standard error. The game prints its
// line on standard output and explains a missing file on standard error, so
// the child sends the one to be checked to standard error and drops the other.
void buildShader(const std::string& vertex, const std::string& fragment)
{
    // The order matters: standard output must take over the child's original standard error before
    // that is pointed at /dev/null. The other way round, both streams would be dropped and the
    // patterns would have nothing to match.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    // The constructor is expected to end the process. Should it return, the child does not exit
    // with 255 and the EXPECT_EXIT fails.
    Shader shader(vertex, fragment);
}

void buildShaderExplained(const std::string& vertex, const std::string& fragment)
{
    // Standard error stays as it is, since that is the stream the death test reads.
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    Shader shader(vertex, fragment);
}

TEST_F(ShaderTest, LinksTwoStagesAndBindsFragColorToColourZero)
{
    // Windows line ends in one file, Unix in the other.
    std::string vertexWithCrLf;
    // Puts a carriage return before each line feed, so "core\n" becomes "core\r\n" and the
    // #version line ends in the Windows manner.
    for (const char* c = kVertex; *c; ++c)
        vertexWithCrLf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    // Made with new because destroyShader takes a pointer; the death tests can use a local, as
    // their process ends inside the constructor.
    Shader* shader = new Shader(dir.write("a.vert", vertexWithCrLf), dir.write("a.frag", kFragment));
    EXPECT_NE(shader->program, 0u);
    EXPECT_TRUE(glIsShader(shader->vertexShader));
    EXPECT_TRUE(glIsShader(shader->fragmentShader));
    // The query gives -1 for a name that is not an output of the linked program, so 0 also shows
    // that fragColor survived linking.
    EXPECT_EQ(glGetFragDataLocation(shader->program, "fragColor"), 0);
    GLint attached = 0;
    glGetProgramiv(shader->program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 2);
    destroyShader(shader);
}

TEST_F(ShaderTest, MissingVertexFileFailsBeforeTheFragmentFileIsRead)
{
    const std::string fragment = dir.write("a.frag", kFragment);
    // 255 is how a parent process sees an exit with -1, as only the low eight bits are passed on.
    // The pattern is anchored at both ends, so any further output would fail the test.
    EXPECT_EXIT(buildShader(dir.file("missing.vert"), fragment), ::testing::ExitedWithCode(255),
                "^Failed to open ShaderFile\n$");
}

TEST_F(ShaderTest, MissingFileIsNamedInFullOnStandardErrorWithHowToStartTheGame)
{
    const std::string fragment = dir.write("a.frag", kFragment);
    // The vertex path below is relative while the pattern demands a leading slash, so the message
    // has to spell out the path from the working directory.
    zenthra::test::ScopedWorkingDirectory inDir(dir.path());
    EXPECT_EXIT(buildShaderExplained("Zenthra/Shader/missing.vert", fragment), ::testing::ExitedWithCode(255),
                "^zenthra: cannot open /.+/Zenthra/Shader/missing\\.vert; .*launcher \"zenthra\".*\"make play\".*\n$");
}

TEST_F(ShaderTest, DirectoryInPlaceOfAFileCannotBeOpened)
{
    // On Linux a directory can be opened read-only and fails only when it is read, so a check on
    // opening alone would let it through.
    std::filesystem::create_directory(dir.path() / "a.vert");
    EXPECT_EXIT(buildShader(dir.file("a.vert"), dir.write("a.frag", kFragment)), ::testing::ExitedWithCode(255),
                "^Failed to open ShaderFile\n$");
}

TEST_F(ShaderTest, FragmentShaderThatDoesNotCompilePrintsTheLog)
{
    const std::string vertex = dir.write("a.vert", kVertex);
    const std::string fragment = dir.write("a.frag", "#version 330 core\nvoid main() { undefinedCall(); }\n");
    // The wording of the log is the driver's own, so only the unknown function's name is looked
    // for, anywhere after the fixed first line.
    EXPECT_EXIT(buildShader(vertex, fragment), ::testing::ExitedWithCode(255),
                "^Failed to compile Shader\n.*undefinedCall");
}

TEST_F(ShaderTest, StagesThatDoNotLinkPrintTheLog)
{
    // Each stage compiles on its own; only the linker sees that `shade` leaves as a vec3 and
    // arrives as a vec4.
    const std::string vertex = dir.write("a.vert",
                                         "#version 330 core\nout vec3 shade;\n"
                                         "void main() { shade = vec3(1.0); gl_Position = vec4(0.0); }\n");
    const std::string fragment = dir.write("a.frag",
                                           "#version 330 core\nin vec4 shade;\nout vec4 fragColor;\n"
                                           "void main() { fragColor = shade; }\n");
    EXPECT_EXIT(buildShader(vertex, fragment), ::testing::ExitedWithCode(255), "^Failed to link shader program\n.+");
}

// Stages that fail in the driver: standard error names the files, in full,
// beside the line and the log on standard output.
struct FailingStages {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* vertex;
    const char* fragment;
    // What standard error says, as a pattern: a death test's child writes
    // its files in a folder of its own.
    const char* named;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const FailingStages& c, std::ostream* out) { *out << c.name; }

const char* kVertexHandingOnAVec3 =
    "#version 330 core\nout vec3 shade;\n"
    "void main() { shade = vec3(1.0); gl_Position = vec4(0.0); }\n";
const char* kFragmentWantingAVec4 =
    "#version 330 core\nin vec4 shade;\nout vec4 fragColor;\n"
    "void main() { fragColor = shade; }\n";

class ShaderFailureTest : public ShaderTest, public ::testing::WithParamInterface<FailingStages> {};

TEST_P(ShaderFailureTest, NamesTheFilesOnStandardError)
{
    const FailingStages& c = GetParam();
    const std::string vertex = dir.write("a.vert", c.vertex);
    const std::string fragment = dir.write("a.frag", c.fragment);
    // `named` is inserted as a regular expression, so dots in file names must already be escaped
    // in the table.
    EXPECT_EXIT(buildShaderExplained(vertex, fragment), ::testing::ExitedWithCode(255),
                "^zenthra: " + std::string(c.named) + "\n$");
}

// In the compile cases the other stage is valid, so the message must pick out the one file at
// fault; a link failure belongs to both and names both.
INSTANTIATE_TEST_SUITE_P(
    Stages, ShaderFailureTest,
    ::testing::Values(FailingStages{"VertexDoesNotCompile", "#version 330 core\nvoid main() { gl_Position = glow; }\n",
                                    kFragment, "the shader /.+/a\\.vert does not compile"},
                      FailingStages{"FragmentDoesNotCompile", kVertex,
                                    "#version 330 core\nvoid main() { undefinedCall(); }\n",
                                    "the shader /.+/a\\.frag does not compile"},
                      FailingStages{"EmptyFragment", kVertex, "", "the shader /.+/a\\.frag does not compile"},
                      FailingStages{"StagesDoNotLink", kVertexHandingOnAVec3, kFragmentWantingAVec4,
                                    "the shaders /.+/a\\.vert and /.+/a\\.frag do not link into one program"}),
    [](const ::testing::TestParamInfo<FailingStages>& param) { return std::string(param.param.name); });

}  // namespace
