#include "render/model_checker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/model_check.h"
#include "render/model_import.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

using zenthra::render::ModelChecker;
using zenthra::render::ModelSnapshot;
using Verdict = zenthra::render::ModelChecker::Verdict;

namespace {

namespace fs = std::filesystem;
using zenthra::test::linesOf;

// One triangle the game's importer takes, and a face that names a vertex
// its file does not have, which it refuses.
constexpr char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
constexpr char kBroken[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n";

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An OBJ face of `corners` corners on a circle: Assimp's triangulation of
// 100,000 of them takes minutes.
std::string polygon(int corners)
{
    std::string text;
    std::string face = "f";
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * M_PI * i / corners;
        text += "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
        face += " " + std::to_string(i + 1);
    }
    return text + face + "\n";
}

// The duck with a word for its first index: Assimp's COLLADA reader sizes
// its arrays from garbage and allocates until the memory runs out.
std::string duckThatAllocatesWithoutEnd()
{
    std::string duck = readText(ZENTHRA_RUNTIME_DIR "/Models/duck/duck.dae");
    const size_t at = duck.find("<p>0 1 2 ");
    return at == std::string::npos ? std::string() : duck.replace(at, 9, "<p>inf 1 2 ");
}

// The processes this one started, from any of its threads.
std::vector<pid_t> children()
{
    std::vector<pid_t> pids;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t pid; list >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

double residentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

// Every verdict's line, as the game shows them on standard error.
struct Verdicts {
    std::vector<Verdict> verdicts;
    std::vector<std::string> lines;
};

Verdicts takeAll(ModelChecker& checker, const std::vector<std::string>& paths)
{
    Verdicts taken;
    testing::internal::CaptureStderr();
    for (const std::string& path : paths) {
        ModelSnapshot snapshot;
        taken.verdicts.push_back(checker.take(path, snapshot));
    }
    taken.lines = linesOf(testing::internal::GetCapturedStderr());
    return taken;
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

// A broken install is no broken game: without its checker the game says so
// once, naming where it looked, and imports every model as it did before
// there were checks, in its own process.
TEST_P(ModelCheckerWithoutItsProgram, SaysOnceWhereItLookedAndLetsTheGameImportUnchecked)
{
    ModelChecker checker;
    const std::string expected =
        *GetParam().program ? dir.file(GetParam().program)
                            : (fs::read_symlink("/proc/self/exe").parent_path() / "zenthra_model_check").string();
    if (*GetParam().program)
        checker.program = expected;
    const std::string first = dir.write("first.obj", kTriangle);
    const std::string second = dir.write("second.obj", kTriangle);
    checker.start(first);
    checker.start(second);
    const Verdicts taken = takeAll(checker, {first, second});
    EXPECT_EQ(taken.verdicts, (std::vector<Verdict>{Verdict::Unchecked, Verdict::Unchecked}));
    EXPECT_EQ(taken.lines, std::vector<std::string>{"zenthra: cannot start the model checker " + expected +
                                                    ": No such file or directory; the models are imported without "
                                                    "their check"});
}

INSTANTIATE_TEST_SUITE_P(Programs, ModelCheckerWithoutItsProgram,
                         ::testing::Values(MissingChecker{"Named", "no-such-checker"},
                                           MissingChecker{"BesideTheRunningExecutable", ""}),
                         [](const ::testing::TestParamInfo<MissingChecker>& row) {
                             return std::string(row.param.name);
                         });

// The real checker, or that checker behind a script that notes each start
// and end of a check ("+" and "-") and holds each for `hold` seconds.
class ModelCheckerTest : public ::testing::Test {
protected:
    ModelCheckerTest() { checker.program = ZENTHRA_MODEL_CHECKER; }

    void useLoggingChecker(double hold = 0.0)
    {
        const std::string log = dir.file("log");
        const std::string script = dir.write(
            "logging-checker", "#!/bin/sh\necho + >> '" + log + "'\n'" ZENTHRA_MODEL_CHECKER "' \"$@\"\nstatus=$?\n" +
                                   "sleep " + std::to_string(hold) + "\necho - >> '" + log + "'\nexit $status\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        checker.program = script;
    }

    std::vector<std::string> log() { return linesOf(readText(dir.file("log"))); }

    size_t checksRun()
    {
        const std::vector<std::string> marks = log();
        return static_cast<size_t>(std::count(marks.begin(), marks.end(), "+"));
    }

    zenthra::test::TempDir dir;
    ModelChecker checker;
};

// What the game imports is the snapshot the check read, whatever was written
// in the file's place since, with its size and its time kept: a rewrite
// between the check and the import cannot slip unchecked bytes in.
TEST_F(ModelCheckerTest, HandsOverTheBytesItCheckedNotTheFileAsItIsNow)
{
    useLoggingChecker();
    ASSERT_FALSE(HasFatalFailure());
    const std::string good = dir.write("good.obj", kTriangle);
    const std::string bad = dir.write("bad.obj", kBroken);
    checker.start(good);
    checker.start(bad);
    const auto time = fs::last_write_time(good);
    dir.write("good.obj", kBroken);
    dir.write("bad.obj", kTriangle);
    fs::last_write_time(good, time);

    ModelSnapshot checkedGood, checkedBad;
    testing::internal::CaptureStderr();
    EXPECT_EQ(checker.take(good, checkedGood), Verdict::Passed);
    EXPECT_EQ(checker.take(bad, checkedBad), Verdict::Refused);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zenthra: " + bad + ": Assimp cannot import it; the game plays without it\n");
    ASSERT_NE(checkedGood.bytes(good), nullptr);
    EXPECT_EQ(*checkedGood.bytes(good), kTriangle);
    Assimp::Importer importer;
    const aiScene* scene = zenthra::render::importModel(importer, checkedGood);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->mMeshes[0]->mNumFaces, 1u);
    EXPECT_EQ(checksRun(), 2u);
}

// Once taken, a check is forgotten: started again, the file is read and
// checked afresh, as the next level does.
TEST_F(ModelCheckerTest, ChecksOnceUntilTakenAndAfreshWhenStartedAgain)
{
    useLoggingChecker();
    ASSERT_FALSE(HasFatalFailure());
    const std::string model = dir.write("model.obj", kTriangle);
    checker.start(model);
    checker.start(model);
    EXPECT_EQ(takeAll(checker, {model}).verdicts, std::vector<Verdict>{Verdict::Passed});
    EXPECT_EQ(checksRun(), 1u);
    dir.write("model.obj", kBroken);
    checker.start(model);
    EXPECT_EQ(takeAll(checker, {model}).verdicts, std::vector<Verdict>{Verdict::Refused});
    EXPECT_EQ(checksRun(), 2u);
}

// The material library an OBJ names is one more file of its snapshot: read
// once, after the first check asked for it, and checked in a second round
// with the model.
TEST_F(ModelCheckerTest, ReadsTheFilesTheImportAsksForIntoTheSnapshotAndChecksAgain)
{
    useLoggingChecker();
    ASSERT_FALSE(HasFatalFailure());
    const std::string material = "newmtl shell\nKd 1 0 0\n";
    dir.write("shell.mtl", material);
    const std::string model = dir.write("shell.obj", std::string("mtllib shell.mtl\nusemtl shell\n") + kTriangle);
    ModelSnapshot checked;
    EXPECT_EQ(checker.take(model, checked), Verdict::Passed);
    ASSERT_NE(checked.bytes(dir.file("shell.mtl")), nullptr);
    EXPECT_EQ(*checked.bytes(dir.file("shell.mtl")), material);
    EXPECT_EQ(checksRun(), 2u);
}

// A missing file, a folder, a pipe or a file past a model's size is refused
// as the import itself would refuse it, without a process to find that out.
TEST_F(ModelCheckerTest, NeedsNoProcessForWhatCannotBeAModelFile)
{
    useLoggingChecker();
    ASSERT_FALSE(HasFatalFailure());
    const std::string folder = dir.file("folder.dae");
    fs::create_directory(folder);
    const std::string pipe = dir.file("pipe.obj");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = dir.write("huge.obj", kTriangle);
    fs::resize_file(huge, 9u << 20);
    const std::vector<std::string> paths = {dir.file("missing.obj"), folder, pipe, huge};
    for (const std::string& path : paths)
        checker.start(path);
    const Verdicts taken = takeAll(checker, paths);
    EXPECT_EQ(taken.verdicts, std::vector<Verdict>(4, Verdict::Refused));
    EXPECT_TRUE(taken.lines.empty());
    EXPECT_EQ(checksRun(), 0u);
}

// The checks share one memory budget: however many models wait, no more
// than two are checked at a time, each within its half of it.
TEST_F(ModelCheckerTest, RunsAtMostTwoChecksAtOnce)
{
    useLoggingChecker(0.3);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> models;
    for (int i = 0; i < 5; ++i)
        models.push_back(dir.write("model" + std::to_string(i) + ".obj", kTriangle));
    for (const std::string& model : models)
        checker.start(model);
    EXPECT_EQ(takeAll(checker, models).verdicts, std::vector<Verdict>(5, Verdict::Passed));
    int runningNow = 0, most = 0;
    for (const std::string& mark : log()) {
        runningNow += mark == "+" ? 1 : -1;
        most = std::max(most, runningNow);
    }
    EXPECT_EQ(most, 2);
    EXPECT_EQ(checksRun(), 5u);
}

// Three models that each allocate until their limit stops them, checked at
// once, take no more together than the checks' budget.
TEST_F(ModelCheckerTest, ChecksThatAllocateWithoutEndStayWithinTheirBudgetTogether)
{
    const std::string duck = duckThatAllocatesWithoutEnd();
    ASSERT_FALSE(duck.empty());
    std::vector<std::string> models;
    for (int i = 0; i < 3; ++i)
        models.push_back(dir.write("duck" + std::to_string(i) + ".dae", duck));
    std::atomic<bool> done{false};
    double most = 0.0;
    std::thread watch([&] {
        while (!done) {
            double together = 0.0;
            for (const pid_t pid : children())
                together += residentMegabytes(pid);
            most = std::max(most, together);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (const std::string& model : models)
        checker.start(model);
    const Verdicts taken = takeAll(checker, models);
    done = true;
    watch.join();
    std::cout << "the three checks together: at most " << most << " MB" << std::endl;
    EXPECT_EQ(taken.verdicts, std::vector<Verdict>(3, Verdict::Refused));
    EXPECT_LT(most, 1200.0);
    EXPECT_GT(most, 200.0) << "the checks were not seen";
}

// A checker killed by someone else is said as such, not taken for a model
// that takes too long: the checker of a model that would take minutes,
// killed a third of a second in.
TEST_F(ModelCheckerTest, SaysACheckKilledFromOutsideWasKilled)
{
    const std::string model = dir.write("slow.obj", polygon(100000));
    checker.start(model);
    std::vector<pid_t> running;
    for (int tries = 0; tries < 500 && running.empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = children();
    }
    ASSERT_EQ(running.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(running[0], SIGKILL);
    const Verdicts taken = takeAll(checker, {model});
    EXPECT_EQ(taken.verdicts, std::vector<Verdict>{Verdict::Refused});
    EXPECT_EQ(taken.lines, std::vector<std::string>{"zenthra: " + model +
                                                    ": its check was killed from outside (signal 9, Killed); the game "
                                                    "plays without it"});
}

struct CheckerEnd {
    const char* name;
    const char* script;  // what the checker program does, in sh
    const char* says;    // the verdict's words
};

void PrintTo(const CheckerEnd& c, std::ostream* out) { *out << c.name; }

class ModelCheckerEndTest : public ::testing::TestWithParam<CheckerEnd> {};

// Each way a checker can end is named: the model's own faults, its limits,
// the clock's backstop, and a signal from outside.
TEST_P(ModelCheckerEndTest, IsNamedInTheVerdictsLine)
{
    zenthra::test::TempDir dir;
    const std::string script = dir.write("checker", std::string("#!/bin/sh\n") + GetParam().script + "\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    ModelChecker checker;
    checker.program = script;
    checker.waitSeconds = 1;
    const std::string model = dir.write("model.obj", kTriangle);
    const Verdicts taken = takeAll(checker, {model});
    EXPECT_EQ(taken.verdicts, std::vector<Verdict>{Verdict::Refused});
    EXPECT_EQ(taken.lines,
              std::vector<std::string>{"zenthra: " + model + ": " + GetParam().says + "; the game plays without it"});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ModelCheckerEndTest,
    ::testing::Values(CheckerEnd{"DidNotImport", "exit 3", "Assimp cannot import it"},
                      CheckerEnd{"OutOfMemory", "exit 4", "importing it needs more than 512 MB"},
                      CheckerEnd{"OutOfProcessorTime", "exit 6", "importing it takes more than 5 s of processor time"},
                      CheckerEnd{"Crashed", "kill -SEGV $$", "importing it crashes (signal 11, Segmentation fault)"},
                      CheckerEnd{"Aborted", "kill -ABRT $$", "importing it crashes (signal 6, Aborted)"},
                      CheckerEnd{"TerminatedFromOutside", "kill -TERM $$",
                                 "its check was killed from outside (signal 15, Terminated)"},
                      CheckerEnd{"NeverEnding", "exec sleep 30", "its check did not end within 1 s"}),
    [](const ::testing::TestParamInfo<CheckerEnd>& row) { return std::string(row.param.name); });

}  // namespace
