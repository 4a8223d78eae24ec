// A run won with the keyboard and recorded with --record, then shown again
// with --play at its own pace and with --timedemo as fast as the machine
// draws: the same won screen after the same time, to the step, and the
// same lines on the console. The game is the one started beside the open
// exit, so that the win takes seconds rather than minutes of play.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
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
    std::vector<std::string> said;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(said),
                 [](const std::string& line) { return line.rfind("zenthra: ", 0) != 0; });
    return said;
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

class RunRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::linkRuntimeData(folder.path());
        std::ofstream(folder.path() / "ScreenRes.ini") << "0\n800\n600\n";
    }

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

    std::string endWord() const
    {
        std::ifstream in(folder.file("end"));
        std::string word;
        in >> word;
        fs::remove(folder.file("end"));
        return word;
    }

    test::TempDir folder;
    std::string recording = folder.file("win.rec");
};

TEST_F(RunRecordingTest, AWinPlayedBackAndTimedIsTheSameWinToTheStep)
{
    test::GameProcess played(folder.path(), environment(), command("--record"));
    played.separateErrorOutput();
    played.start();
    ASSERT_FALSE(played.waitForWindow().empty()) << played.errorOutput();
    played.key("Return", 0.5);
    // Held until the door is reached: below 15 frames a second, on a loaded
    // machine, the world and the walk slow down with the frames.
    ASSERT_TRUE(played.keyUntilOutput("w", "-Time: ", 120.0)) << played.output();
    EXPECT_EQ(played.holdKeyUntilExit("Return"), 255) << "Enter ends the game from the won screen";
    EXPECT_EQ(endWord(), "won");
    const std::vector<std::string> won = gameLines(played.outputLines());
    const std::string time = lineStarting(won, "-Time: ");
    ASSERT_FALSE(time.empty()) << played.output();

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
    EXPECT_NE(lineStarting(timedLines, "zenthra: timedemo of " + recording + ": ").find(" frames a second"),
              std::string::npos)
        << timed.output();
}

struct BrokenRecording {
    const char* name;
    std::string (*contents)();
    const char* said;
};

void PrintTo(const BrokenRecording& broken, std::ostream* out) { *out << broken.name; }

// Within this much memory, whatever a file of at most 8 MiB asks for; a
// sanitizer build keeps freed memory aside and shadows all of it.
#ifdef __SANITIZE_ADDRESS__
constexpr double kMostMegabytes = 600.0;
#else
constexpr double kMostMegabytes = 200.0;
#endif

class BrokenRecordingTest : public RunRecordingTest, public ::testing::WithParamInterface<BrokenRecording> {};

// Before any window opens: one line that names the file and the line at
// fault, status 1, and the file left as it was. The answer's time and
// memory are written down with the test's results.
TEST_P(BrokenRecordingTest, IsNamedWithItsLineAndEndsWithStatusOne)
{
    const std::string contents = GetParam().contents();
    std::ofstream(recording, std::ios::binary) << contents;
    for (const char* option : {"--play", "--timedemo"}) {
        test::GameProcess game(folder.path(), environment(), command(option));
        const auto started = std::chrono::steady_clock::now();
        game.start();
        EXPECT_EQ(game.waitForExit(), 1) << option;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << GetParam().name << " " << option << ": answered in " << seconds << " s, peak memory "
                  << game.peakMegabytes() << " MB" << std::endl;
        RecordProperty(std::string("answer_seconds") + option, std::to_string(seconds));
        EXPECT_LT(game.peakMegabytes(), kMostMegabytes) << option;
        std::string said = GetParam().said;
        said.replace(said.find("{}"), 2, recording);
        EXPECT_EQ(game.output(), "zenthra: " + said + "\n") << option;
    }
    std::ifstream in(recording, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == contents) << "the file was changed";
}

const std::string kHeader = "zenthra-recording 1 game " ZENTHRA_VERSION
                            " mouse_sensitivity 1 invert_look 0 start 0.5\n";

// A line of an hour's frames, each holding W thousands of times over: once
// this took gigabytes, or ended in an abort.
std::string keysRepeated(int times)
{
    std::string line = "216000 0 0 0";
    for (int i = 0; i < times; ++i)
        line += " W";
    return line + " nonsense\n";
}

std::string eightMebibytes(const std::string& line)
{
    std::string text = kHeader;
    while (text.size() + line.size() <= (size_t{8} << 20))
        text += line;
    return text + "1 0.1 0 0 nonsense\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecordingTest,
    ::testing::Values(
        BrokenRecording{"Junk",
                        [] {
                            return std::string(
                                "\x7f"
                                "ELF\x02\x01\x01\n");
                        },
                        "{}: line 1: expected a frame count"},
        BrokenRecording{"TestRouteWithoutHeader", [] { return std::string("60 0.016 0 0 W\n"); },
                        "{}: line 1: not a recording of a run (it has no zenthra-recording line)"},
        BrokenRecording{"OtherVersion",
                        [] {
                            return std::string(
                                "zenthra-recording 1 game 0.8.0 mouse_sensitivity 1 invert_look 0 "
                                "start 0.5\n1 0.1 0 0\n");
                        },
                        "{}: line 1: recorded by zenthra 0.8.0; this is zenthra " ZENTHRA_VERSION
                        ", whose world may differ"},
        BrokenRecording{"OtherFormat", [] { return std::string("# a run\nzenthra-recording 2 game 9 start 0\n"); },
                        "{}: line 2: a recording of format 2; this game reads format 1"},
        BrokenRecording{"CutInAFrame", [] { return kHeader + "1 0.1 0 0 W\n1 0.0"; },
                        "{}: line 3: expected the mouse movement dx dy"},
        BrokenRecording{"BadSensitivity",
                        [] {
                            return std::string("zenthra-recording 1 game " ZENTHRA_VERSION
                                               " mouse_sensitivity 99 invert_look 0 start 0.5\n1 0.1 0 0\n");
                        },
                        "{}: line 1: mouse_sensitivity = \"99\" is not a number from 0.05 to 20; using 1"},
        BrokenRecording{"NoStart",
                        [] {
                            return std::string("zenthra-recording 1 game " ZENTHRA_VERSION
                                               " mouse_sensitivity 1 invert_look 0\n1 0.1 0 0\n");
                        },
                        "{}: line 1: the start of the clock is missing or not a number of seconds"},
        BrokenRecording{"TwoThousandKeysOnAnHoursLine", [] { return kHeader + keysRepeated(2000); },
                        "{}: line 2: unknown input nonsense"},
        BrokenRecording{"TwentyThousandKeysOnAnHoursLine", [] { return kHeader + keysRepeated(20000); },
                        "{}: line 2: unknown input nonsense"},
        BrokenRecording{"EightMebibytesOfOneLine", [] { return kHeader + keysRepeated((4 << 20) - 100); },
                        "{}: line 2: unknown input nonsense"},
        BrokenRecording{
            "EightMebibytesOfFrames", [] { return eightMebibytes("1 0.016 3 -2 W A SPACE MOUSE_LEFT\n"); },
            "{}: line 216002: the replay would last more than 216000 frames, an hour at 60 frames a second"},
        BrokenRecording{"LargerThanEightMebibytes", [] { return std::string((8 << 20) + 1, '#'); },
                        "cannot open {}: larger than 8388608 bytes"}),
    [](const ::testing::TestParamInfo<BrokenRecording>& test) { return std::string(test.param.name); });

TEST_F(RunRecordingTest, AMissingRecordingAndAnExistingFileToRecordToAreNamed)
{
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
