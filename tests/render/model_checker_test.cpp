#include "render/model_checker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

using zenthra::render::ModelChecker;

namespace {

namespace fs = std::filesystem;
using zenthra::test::linesOf;

// One triangle the game's importer takes.
constexpr char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct MissingChecker {
    const char* name;
    // The program the checker is told to run, in the test's folder; empty:
    // the default, beside the running executable.
    const char* program;
};

void PrintTo(const MissingChecker& c, std::ostream* out) { *out << c.name; }

class ModelCheckerWithoutItsProgram : public ::testing::TestWithParam<MissingChecker> {
protected:
    zenthra::test::TempDir dir;
};

// Without its checker the game cannot tell a safe model from one that takes
// it down: it imports none, and says so once, naming where it looked.
TEST_P(ModelCheckerWithoutItsProgram, RefusesEveryModelAndSaysOnceWhereItLooked)
{
    ModelChecker checker;
    const std::string expected =
        *GetParam().program ? dir.file(GetParam().program)
                            : (fs::read_symlink("/proc/self/exe").parent_path() / "zenthra_model_check").string();
    if (*GetParam().program)
        checker.program = expected;
    const std::string first = dir.write("first.obj", kTriangle);
    const std::string second = dir.write("second.obj", kTriangle);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(checker.passed(first));
    EXPECT_FALSE(checker.passed(second));
    EXPECT_FALSE(checker.passed(first));
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "zenthra: cannot start the model checker " + expected +
                            ": No such file or directory; no model is loaded");
}

INSTANTIATE_TEST_SUITE_P(Programs, ModelCheckerWithoutItsProgram,
                         ::testing::Values(MissingChecker{"Named", "no-such-checker"},
                                           MissingChecker{"BesideTheRunningExecutable", ""}),
                         [](const ::testing::TestParamInfo<MissingChecker>& row) {
                             return std::string(row.param.name);
                         });

// The real checker behind a script that writes down each file it is asked
// to check.
class ModelCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string script = dir.write("logging-checker", "#!/bin/sh\necho \"$1\" >> '" + dir.file("log") +
                                                                    "'\nexec '" ZENTHRA_MODEL_CHECKER "' \"$1\"\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        checker.program = script;
    }

    std::vector<std::string> checked() { return linesOf(readText(dir.file("log"))); }

    zenthra::test::TempDir dir;
    ModelChecker checker;
};

TEST_F(ModelCheckerTest, ChecksAFileOnceWhileItStaysTheSameAndAgainOnceItChanges)
{
    const std::string model = dir.write("model.obj", kTriangle);
    checker.start(model);
    checker.start(model);
    EXPECT_TRUE(checker.passed(model));
    EXPECT_TRUE(checker.passed(model));
    EXPECT_EQ(checked(), std::vector<std::string>{model});

    // Rewritten with a face that names a vertex it does not have.
    dir.write("model.obj", "v 0 0 0\nf 1 2 3\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(checker.passed(model));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zenthra: " + model + ": Assimp cannot import it; the game plays without it\n");
    EXPECT_FALSE(checker.passed(model));
    EXPECT_EQ(checked(), (std::vector<std::string>{model, model}));
}

// A missing file, a folder, a pipe or a file past a model's size is refused
// as the import itself would refuse it, without a process to find that out.
TEST_F(ModelCheckerTest, NeedsNoProcessForWhatCannotBeAModelFile)
{
    const std::string folder = dir.file("folder.dae");
    fs::create_directory(folder);
    const std::string pipe = dir.file("pipe.obj");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = dir.write("huge.obj", kTriangle);
    fs::resize_file(huge, 9u << 20);
    testing::internal::CaptureStderr();
    for (const std::string& path : {dir.file("missing.obj"), folder, pipe, huge}) {
        checker.start(path);
        EXPECT_FALSE(checker.passed(path)) << path;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(checked().empty());
}

}  // namespace
