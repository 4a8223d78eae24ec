/*
 * Tests how a run's step count reads as text, and how the best time is loaded, offered and kept in
 * its file. The file tests go through the global bestTime, so each loads a path in its own
 * temporary folder before it offers a run. They then compare the outcome, the file's exact
 * contents and what was printed. The last group checks where the file belongs for different
 * environment variables.
 */
#include "app/best_time.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scene/run_time.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace zenthra::app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files a folder holds, besides the best time: a temporary file left
// behind would be one.
int otherFiles(const fs::path& folder)
{
    // The iterator does not descend into subfolders, and it throws if the folder does not exist.
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        count += entry.path().filename() != "best-time";
    return count;
}

class BestTimeTest : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser calls it: members are initialised in the
    // order of declaration.
    test::TempDir home;
    std::string file = home.file("share/zenthra/best-time");
};

struct Stopwatch {
    long steps;
    const char* text;
};

TEST(RunTime, ReadsAsAStopwatchWithTheHundredthsCut)
{
    // The hundredths are steps * 100 / 60 rounded down: 59 steps are 98.33 hundredths and read
    // 0:00.98, and 4987 steps are 83.1167 s and read 1:23.11, where rounding would give .12.
    // Minutes run on past 59 instead of turning into hours.
    const Stopwatch table[] = {{0, "0:00.00"},    {1, "0:00.01"},       {59, "0:00.98"},
                               {60, "0:01.00"},   {4987, "1:23.11"},    {3599, "0:59.98"},
                               {3600, "1:00.00"}, {216000, "60:00.00"}, {2160000, "600:00.00"}};
    for (const Stopwatch& row : table)
        EXPECT_EQ(scene::runTimeText(row.steps), row.text) << row.steps << " steps";
}

TEST_F(BestTimeTest, TheFirstWonRunIsTheBestAndOnlyABetterOneReplacesIt)
{
    bestTime.load(file);
    // -1 stands for no best time yet, both here and in previousSteps.
    EXPECT_EQ(bestTime.steps(), -1);
    BestTime::Outcome first = bestTime.offer(5000);
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(first.previousSteps, -1);
    EXPECT_EQ(readFile(file), "1:23.33 (5000 steps of 1/60 s)\n");

    EXPECT_FALSE(bestTime.offer(5000).newBest) << "a tie is no new best";
    const BestTime::Outcome slower = bestTime.offer(6000);
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(readFile(file), "1:23.33 (5000 steps of 1/60 s)\n");
    const BestTime::Outcome faster = bestTime.offer(4000);
    EXPECT_TRUE(faster.newBest);
    EXPECT_EQ(faster.previousSteps, 5000);
    // 4000 / 60 is 66.667 s, cut to 1:06.66 in the file as well.
    EXPECT_EQ(readFile(file), "1:06.66 (4000 steps of 1/60 s)\n");
    EXPECT_TRUE(bestTime.problem().empty());

    // A fresh object has seen none of the offers, so the 4000 can only come from the file.
    BestTime later;
    later.load(file);
    EXPECT_EQ(later.steps(), 4000) << "another game reads what this one kept";
    // The unnamed stream is closed at the end of this statement, so the text is on file before
    // load reads it.
    std::ofstream(file) << "1:06.66 (4000 steps of 1/60 s)";
    later.load(file);
    EXPECT_EQ(later.steps(), 4000) << "an editor that drops the line's end changes nothing";
}

// Written whole or not at all: a new file is renamed over the old one, and
// a write that fails half way, as on a full disk, leaves the old best.
TEST_F(BestTimeTest, AFullDiskLeavesTheOldBestAndNoTemporaryFile)
{
    bestTime.load(file);
    ASSERT_TRUE(bestTime.offer(5000).newBest);
    // Writing in place would keep the inode number. A renamed file brings its own, which must
    // differ because the old file still exists while the new one is written.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(bestTime.offer(4500).newBest);
    struct stat renamed {};
    ASSERT_EQ(stat(file.c_str(), &renamed), 0);
    EXPECT_NE(renamed.st_ino, before.st_ino) << "the file was written in place";

    // Standard error is a file too, which the full disk would cut short.
    test::fillTheDiskAfter(10);
    // The text to write is 31 bytes long, more than the 10 that fit, so the write breaks off part
    // way. The checks wait until the disk is emptied again, so that their own messages are not
    // cut.
    const BestTime::Outcome outcome = bestTime.offer(4000);
    test::emptyTheDisk();
    EXPECT_TRUE(outcome.newBest) << "beaten, if not kept";
    EXPECT_EQ(readFile(file), "1:15.00 (4500 steps of 1/60 s)\n");
    EXPECT_EQ(otherFiles(fs::path(file).parent_path()), 0);
    EXPECT_EQ(bestTime.problem(), file + " cannot be written (No space left on device)");
}

// The field said is only the middle of the printed line, between the file's path and the common
// ending.
struct BadFile {
    const char* name;
    const char* contents;
    const char* said;
};

// GoogleTest finds this by the type's namespace, and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

// BestTimeTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BestTimeBadFileTest : public BestTimeTest, public ::testing::WithParamInterface<BadFile> {};

// A file the game cannot read as its own is named once, kept as it is
// however fast the run, and the game plays on.
TEST_P(BestTimeBadFileTest, IsNamedOnceAndNeverWrittenOver)
{
    // An output stream creates no folders, so the path to the file has to exist first.
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << GetParam().contents;
    // The capture spans the load and both offers, so comparing the whole text also shows that the
    // line is not repeated.
    testing::internal::CaptureStderr();
    bestTime.load(file);
    const BestTime::Outcome outcome = bestTime.offer(10);
    bestTime.offer(5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.newBest);
    EXPECT_EQ(readFile(file), GetParam().contents);
    EXPECT_EQ(said, "zenthra: the best time " + file + " " + GetParam().said +
                        "; it is kept as it is and the game plays on\n");
    EXPECT_NE(bestTime.problem().find(file), std::string::npos);
}

// In the second case 4000 steps would read 1:06.66, not 0:01.00, so a line in the right form is
// still refused when its two halves disagree. The fourth holds -1, the value that steps() uses for
// no best time.
INSTANTIATE_TEST_SUITE_P(Files, BestTimeBadFileTest,
                         ::testing::Values(BadFile{"Junk", "fast!\n", "holds no best time this game wrote"},
                                           BadFile{"StepsAndTimeDisagree", "0:01.00 (4000 steps of 1/60 s)\n",
                                                   "holds no best time this game wrote"},
                                           BadFile{"Empty", "", "holds no best time this game wrote"},
                                           BadFile{"NegativeSteps", "-0:00.01 (-1 steps of 1/60 s)\n",
                                                   "holds no best time this game wrote"}),
                         [](const ::testing::TestParamInfo<BadFile>& test) { return std::string(test.param.name); });

TEST_F(BestTimeTest, AFolderInPlaceOfTheFileIsNamedAndKept)
{
    // Makes a folder at the file's own path, not just the folders above it.
    fs::create_directories(file);
    testing::internal::CaptureStderr();
    bestTime.load(file);
    EXPECT_FALSE(bestTime.offer(10).newBest);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_NE(said.find("cannot be read (not a regular file)"), std::string::npos) << said;
}

// The folder cannot be made: a file stands where it would be. The run is
// still the best of this game, said as not kept.
TEST_F(BestTimeTest, AFolderThatCannotBeMadeIsSaidOnceAndTheGamePlaysOn)
{
    std::ofstream(home.file("share")) << "not a folder\n";
    testing::internal::CaptureStderr();
    bestTime.load(file);
    // Unlike a file that cannot be read, a failed write does not stop the comparing: 100 and then
    // 90 each count as a new best.
    EXPECT_TRUE(bestTime.offer(100).newBest);
    EXPECT_TRUE(bestTime.offer(90).newBest);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "zenthra: the best time " + file +
                        " cannot be written (Not a directory); it is kept as it is and the game plays on\n");
}

// A null variable is unset for the test, an empty string is set but empty; the two are separate
// cases.
struct Places {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* path;
};

void PrintTo(const Places& places, std::ostream* out) { *out << places.name; }

class BestTimePlaceTest : public ::testing::TestWithParam<Places> {};

TEST_P(BestTimePlaceTest, FollowsTheDataHomeOfTheXdgRules)
{
    // Copies are kept because setenv and unsetenv may invalidate what getenv returned. Afterwards
    // the old pointers are only tested for null, which tells an unset variable from an empty one.
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string keptData = savedData ? savedData : "", keptHome = savedHome ? savedHome : "";
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    set("XDG_DATA_HOME", GetParam().xdgDataHome);
    set("HOME", GetParam().home);
    // EXPECT, not ASSERT: a failure must not return before the two variables are restored for the
    // tests that follow.
    EXPECT_EQ(BestTime::defaultPath(), GetParam().path);
    set("XDG_DATA_HOME", savedData ? keptData.c_str() : nullptr);
    set("HOME", savedHome ? keptHome.c_str() : nullptr);
}

// An empty or relative XDG_DATA_HOME counts as unset and falls back to .local/share under HOME.
// With neither variable there is no place, and the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, BestTimePlaceTest,
    ::testing::Values(Places{"DataHome", "/data", "/home/p", "/data/zenthra/best-time"},
                      Places{"NoDataHome", nullptr, "/home/p", "/home/p/.local/share/zenthra/best-time"},
                      Places{"EmptyDataHome", "", "/home/p", "/home/p/.local/share/zenthra/best-time"},
                      Places{"RelativeDataHome", "data", "/home/p", "/home/p/.local/share/zenthra/best-time"},
                      Places{"NoHomeAtAll", nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<Places>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zenthra::app
