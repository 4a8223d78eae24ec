// A run won with the keyboard and recorded with --record, then shown again
// with --play at its own pace and with --timedemo as fast as the machine
// draws: the same won screen after the same time, to the step, and the
// same lines on the console. The game is the one started beside the open
// exit, so that the win takes seconds rather than minutes of play.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

namespace zenthra {
namespace {

namespace fs = std::filesystem;

// The game's own lines: what the rules and the screens said.
std::vector<std::string> gameLines(const std::vector<std::string>& lines)
{
    // rfind with position 0 can match only at the start of a line, so a line with the prefix
    // further in is kept. Prefixed lines have to go because they differ between runs: --timedemo
    // adds its frame rate in one.
    std::vector<std::string> said;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(said),
                 [](const std::string& line) { return line.rfind("zenthra: ", 0) != 0; });
    return said;
}

// Gives the first line that begins with the given text, or an empty string when none does; callers
// take empty as not found.
std::string lineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

// Each test gets a fresh folder that holds the game's settings, its end note and the recording, so
// no run can find files left by another test.
class RunRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::linkRuntimeData(folder.path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a game starts.
        std::ofstream(folder.path() / "ScreenRes.ini") << "0\n800\n600\n";
    }

    // Every run in a test gets these same values: a playback repeats the win only if its game also
    // starts at the door.
    std::map<std::string, std::string> environment() const
    {
        return {{"ZENTHRA_TEST_FINAL_SCREEN", "door"},
                {"ZENTHRA_END_FILE", folder.file("end")},
                {"XDG_DATA_HOME", folder.file("data")}};
    }

    std::vector<std::string> command(const std::string& option) const
    {
        return {ZENTHRA_FINAL_SCREEN_GAME, option, recording};
    }

    // Takes the note away as it reads it. A later run that writes none then yields an empty word
    // instead of passing on the word of the run before.
    std::string endWord() const
    {
        std::ifstream in(folder.file("end"));
        std::string word;
        in >> word;
        fs::remove(folder.file("end"));
        return word;
    }

    test::TempDir folder;
    // Has to stay below folder, since members are initialised in the order they are declared. Only
    // the path is made here; the file must not exist yet, as --record refuses one that does.
    std::string recording = folder.file("win.rec");
};

TEST_F(RunRecordingTest, AWinPlayedBackAndTimedIsTheSameWinToTheStep)
{
    test::GameProcess played(folder.path(), environment(), command("--record"));
    // Set before the start, so that what goes to standard error stays out of the lines compared
    // below.
    played.separateErrorOutput();
    played.start();
    ASSERT_FALSE(played.waitForWindow().empty()) << played.errorOutput();
    played.key("Return", 0.5);
    played.key("w", 1.5);
    // The time line shows that the run is won. Enter pressed before it would not be the Enter that
    // ends the game from the won screen.
    ASSERT_TRUE(played.waitForOutput("-Time: ")) << played.output();
    // An exit status keeps only the low eight bits, so the game's -1 arrives as 255.
    EXPECT_EQ(played.holdKeyUntilExit("Return"), 255) << "Enter ends the game from the won screen";
    EXPECT_EQ(endWord(), "won");
    const std::vector<std::string> won = gameLines(played.outputLines());
    // Without this check, runs that all lacked the time would still compare equal.
    const std::string time = lineStarting(won, "-Time: ");
    ASSERT_FALSE(time.empty()) << played.output();

    // No key is sent from here on: both playbacks get their input, the last Enter included, from
    // the file.
    test::GameProcess shown(folder.path(), environment(), command("--play"));
    shown.separateErrorOutput();
    shown.start();
    EXPECT_EQ(shown.waitForExit(60.0), 255) << shown.errorOutput();
    EXPECT_EQ(endWord(), "won") << "the recorded Enter ended it on the won screen";
    EXPECT_EQ(gameLines(shown.outputLines()), won);

    test::GameProcess timed(folder.path(), environment(), command("--timedemo"));
    timed.separateErrorOutput();
    timed.start();
    EXPECT_EQ(timed.waitForExit(60.0), 255) << timed.errorOutput();
    EXPECT_EQ(endWord(), "won");
    const std::vector<std::string> timedLines = timed.outputLines();
    EXPECT_EQ(gameLines(timedLines), won);
    // Searched in the unfiltered lines, as gameLines drops this one. If the line is missing, the
    // search runs on an empty string and fails as well.
    EXPECT_NE(lineStarting(timedLines, "zenthra: timedemo of " + recording + ": ").find(" frames a second"),
              std::string::npos)
        << timed.output();
}

// One damaged file: its whole text, and the message expected after the file's path.
struct BrokenRecording {
    const char* name;
    const char* text;
    const char* said;
};

void PrintTo(const BrokenRecording& broken, std::ostream* out) { *out << broken.name; }

class BrokenRecordingTest : public RunRecordingTest, public ::testing::WithParamInterface<BrokenRecording> {};

// Before any window opens: one line that names the file and the line at
// fault, status 1, and the file left as it was.
TEST_P(BrokenRecordingTest, IsNamedWithItsLineAndEndsWithStatusOne)
{
    std::ofstream(recording) << GetParam().text;
    // The second option reads the same file the first one left, so the text is written only once.
    for (const char* option : {"--play", "--timedemo"}) {
        test::GameProcess game(folder.path(), environment(), command(option));
        game.start();
        EXPECT_EQ(game.waitForExit(), 1) << option;
        // Compares the whole output, so one extra line fails the test too.
        EXPECT_EQ(game.output(), "zenthra: " + recording + ": " + GetParam().said + "\n") << option;
    }
    std::ifstream in(recording);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecordingTest,
    ::testing::Values(
        BrokenRecording{"Junk",
                        "\x7f"
                        "ELF\x02\x01\x01\n",
                        "line 1: expected a frame count"},
        BrokenRecording{"TestRouteWithoutHeader", "60 0.016 0 0 W\n",
                        "line 1: not a recording of a run (it has no zenthra-recording line)"},
        BrokenRecording{
            "OtherVersion", "zenthra-recording 1 game 0.8.0 mouse_sensitivity 1 invert_look 0 start 0.5\n1 0.1 0 0\n",
            "line 1: recorded by zenthra 0.8.0; this is zenthra " ZENTHRA_VERSION ", whose world may differ"},
        BrokenRecording{"OtherFormat", "# a run\nzenthra-recording 2 game 9 start 0\n",
                        "line 2: a recording of format 2; this game reads format 1"},
        BrokenRecording{"CutInAFrame",
                        "zenthra-recording 1 game " ZENTHRA_VERSION
                        " mouse_sensitivity 1 invert_look 0 start 0.5\n1 0.1 0 0 W\n1 0.0",
                        "line 3: expected the mouse movement dx dy"},
        BrokenRecording{"BadSensitivity",
                        "zenthra-recording 1 game " ZENTHRA_VERSION
                        " mouse_sensitivity 99 invert_look 0 start 0.5\n1 0.1 0 0\n",
                        "line 1: mouse_sensitivity = \"99\" is not a number from 0.05 to 20; using 1"},
        BrokenRecording{"NoStart",
                        "zenthra-recording 1 game " ZENTHRA_VERSION " mouse_sensitivity 1 invert_look 0\n1 0.1 0 0\n",
                        "line 1: the start of the clock is missing or not a number of seconds"}),
    [](const ::testing::TestParamInfo<BrokenRecording>& test) { return std::string(test.param.name); });

TEST_F(RunRecordingTest, AMissingRecordingAndAnExistingFileToRecordToAreNamed)
{
    // This half has to come first: the recording does not exist until the second half writes it.
    test::GameProcess missing(folder.path(), environment(), command("--play"));
    missing.start();
    EXPECT_EQ(missing.waitForExit(), 1);
    EXPECT_EQ(missing.output(), "zenthra: cannot open " + recording + ": missing\n");

    std::ofstream(recording) << "an earlier run\n";
    test::GameProcess over(folder.path(), environment(), command("--record"));
    over.start();
    EXPECT_EQ(over.waitForExit(), 1);
    EXPECT_EQ(over.output(), "zenthra: cannot record to " + recording + ": it exists already; name a new file\n");
}

}  // namespace
}  // namespace zenthra
