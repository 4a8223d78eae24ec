/*
 * Feeds replay text to InputReplay::parse and checks the frames, header values and error messages
 * that come out, then plays frames into a ScriptedInput. A line holds a frame count, the seconds
 * per frame, the mouse movement and the inputs held, and stands for that many equal frames.
 * Well-formed text mostly goes through parsed(), while malformed lines go through two
 * parameterized suites, one with a frame before the bad line and one without. Parsing stops at the
 * first bad line, keeps the frames read so far and never holds more than kMaxFrames.
 */
#include "platform/input_replay.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace zenthra::platform {
namespace {

// A failed parse is recorded but does not stop the caller, which goes on with the frames read up
// to then; hence the callers that assert the frame count before they index.
InputReplay parsed(const std::string& text)
{
    InputReplay replay;
    std::istringstream in(text);
    std::string error;
    EXPECT_TRUE(replay.parse(in, error)) << error;
    return replay;
}

TEST(InputReplay, ExpandsEachLineIntoItsRunOfFramesSkippingCommentsAndBlankLines)
{
    // The counts 2, 1 and 3 make six frames: 0 and 1 come from the first line, 2 from the second,
    // 3 to 5 from the third.
    const InputReplay replay = parsed(
        "# a route\n"
        "\n"
        "2 0.0166667 0 0 W LSHIFT  # sprint\n"
        "1 0.02 -15 4 SPACE MOUSE_LEFT\n"
        "   \n"
        "3 0 0 0\n");
    ASSERT_EQ(replay.frameCount(), 6u);
    EXPECT_FALSE(replay.hasHeader());
    EXPECT_EQ(replay.frame(0).keys(), (std::vector<int>{KEY_W, KEY_LSHIFT}));
    EXPECT_DOUBLE_EQ(replay.frame(1).seconds, 0.0166667);
    EXPECT_EQ(replay.frame(2).mouseDx, -15);
    EXPECT_EQ(replay.frame(2).mouseDy, 4);
    EXPECT_TRUE(replay.frame(2).mouseLeft());
    // The mouse button is held apart from the keys, so MOUSE_LEFT does not show up in this list.
    EXPECT_EQ(replay.frame(2).keys(), std::vector<int>{KEY_SPACE});
    EXPECT_TRUE(replay.frame(5).keys().empty());
    EXPECT_FALSE(replay.frame(5).mouseLeft());
}

TEST(InputReplay, NamesEveryKeyTheGameReadsTheMuteAndRestartKeysAmongThem)
{
    const InputReplay replay = parsed("1 0 0 0 W A S D SPACE LSHIFT 1 2 3 4 ENTER F1 F3 F8 M ESC R\n");
    ASSERT_EQ(replay.frameCount(), 1u);
    // The keys come back in the fixed order of replayKeys(), not in the line's order: the line
    // ends in M ESC R, the list in KEY_ESC, KEY_M, KEY_R.
    EXPECT_EQ(replay.frame(0).keys(),
              (std::vector<int>{KEY_W, KEY_A, KEY_S, KEY_D, KEY_SPACE, KEY_LSHIFT, KEY_1, KEY_2, KEY_3, KEY_4,
                                KEY_ENTER, KEY_F1, KEY_F3, KEY_F8, KEY_ESC, KEY_M, KEY_R}));
    EXPECT_EQ(replay.frame(0).keys(), replayKeys());
}

// A line's input is kept once with its count, so a line asking for an hour
// of frames, each holding the same key thousands of times, costs a few bytes.
TEST(InputReplay, KeepsEachLineOnceWhateverItsCountAndHowOftenItNamesAKey)
{
    std::string line = "216000 0 0 0";
    for (int i = 0; i < 20000; ++i)
        line += " W";
    // 216000 is the most frames a replay may hold, so this one line fills it to the limit.
    const InputReplay replay = parsed(line + "\n");
    EXPECT_EQ(replay.frameCount(), 216000u);
    EXPECT_EQ(replay.frame(215999).keys(), std::vector<int>{KEY_W});
}

TEST(InputReplay, ReadsARecordingsHeaderBeforeItsFrames)
{
    const InputReplay replay = parsed(
        "# a run\n"
        "zenthra-recording 1 game 0.9.0 mouse_sensitivity 1.5 start 12.25\n"
        "1 0.5 0 0 ENTER\n");
    ASSERT_TRUE(replay.hasHeader());
    EXPECT_EQ(replay.headerLineNumber(), 2);
    // An absent name gives a null pointer, so this must hold before the value is dereferenced.
    ASSERT_NE(replay.headerValue("mouse_sensitivity"), nullptr);
    EXPECT_EQ(*replay.headerValue("mouse_sensitivity"), "1.5");
    EXPECT_EQ(*replay.headerValue("start"), "12.25");
    EXPECT_EQ(replay.headerValue("volume"), nullptr);
    EXPECT_EQ(replay.frameCount(), 1u);
}

TEST(InputReplay, AFrameDescribedReadsBackAsTheSameFrame)
{
    ReplayFrame frame;
    frame.seconds = 1.0 / 45.0;
    frame.mouseDx = -7;
    frame.mouseDy = 3;
    frame.holdKey(KEY_SPACE);
    frame.holdKey(KEY_R);
    // The right shift has no name in a replay. The frame must still equal its reread copy, and
    // that copy must not hold the key.
    frame.holdKey(KEY_RSHIFT);
    frame.holdMouseLeft();
    const InputReplay replay = parsed("1 " + frame.describe() + "\n");
    ASSERT_EQ(replay.frameCount(), 1u);
    EXPECT_TRUE(replay.frame(0) == frame) << frame.describe();
    // Compared exactly, so describe() has to write enough digits for the double to survive the
    // trip through text.
    EXPECT_EQ(replay.frame(0).seconds, 1.0 / 45.0) << "the seconds to the last bit";
    EXPECT_FALSE(replay.frame(0).holds(KEY_RSHIFT)) << "a key no replay names";
}

// A line to parse and the whole error message it must give; both rejecting suites use it.
struct BadLine {
    const char* text;
    const char* error;
};

void PrintTo(const BadLine& line, std::ostream* out) { *out << line.text; }

class InputReplayRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputReplayRejects, MalformedLineNamingItsNumberAndKeepsTheFramesBefore)
{
    InputReplay replay;
    // The bad line sits between two good ones. A count of 1 afterwards shows that the first was
    // kept and the one after the error was not read.
    std::istringstream in(std::string("1 0.1 0 0 W\n") + GetParam().text + "\n1 0.1 0 0 S\n");
    std::string error;
    EXPECT_FALSE(replay.parse(in, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(replay.frameCount(), 1u);
}

// A count of billions of frames would take hours to play.
constexpr char kSeconds[] = "line 2: expected the seconds per frame, 0 to 3600";
// 60 frames times 3600 seconds is 216000.
constexpr char kPastAnHour[] = "line 2: the replay would last more than 216000 frames, an hour at 60 frames a second";

// One frame is already read before each of these lines, so even a count of 216000 goes over the
// limit, to 216001. Counts too large for a 64-bit integer must give the same message as other
// large ones. The header row names format 2, yet it is refused for its place after a frame, not
// for its format. Input names are case-sensitive: W is known, w is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputReplayRejects,
    ::testing::Values(
        BadLine{"W 0.1 0 0", "line 2: expected a frame count"}, BadLine{"9223372036854775807 0.016 0 0", kPastAnHour},
        BadLine{"99999999999999999999 0.016 0 0", kPastAnHour}, BadLine{"100000000 0.016 0 0 W", kPastAnHour},
        BadLine{"216000 0.016 0 0", kPastAnHour}, BadLine{"1.5 0.016 0 0", "line 2: expected a frame count"},
        BadLine{"2 0.016x 0 0", kSeconds}, BadLine{"2 nan 0 0", kSeconds}, BadLine{"2 1e300 0 0", kSeconds},
        BadLine{"2 inf 0 0", kSeconds}, BadLine{"2 0.016 99999999999 0", "line 2: expected the mouse movement dx dy"},
        BadLine{"0 0.1 0 0 W", "line 2: the frame count must be at least 1"}, BadLine{"2 -0.1 0 0", kSeconds},
        BadLine{"zenthra-recording 2 game 9.9", "line 2: a recording's header comes before its frames, once"},
        BadLine{"2 0.1 5", "line 2: expected the mouse movement dx dy"},
        BadLine{"2 0.1 0 0 W RSHIFT", "line 2: unknown input RSHIFT"},
        BadLine{"2 0.1 0 0 w", "line 2: unknown input w"}));

TEST(InputReplay, HoldsAnHourOfFramesOverSeveralLinesAndNotOneMore)
{
    InputReplay replay;
    // 100000 + 116000 is exactly the limit, which is still accepted.
    std::istringstream hour("100000 0.016 0 0 W\n116000 0.016 0 0\n");
    std::string error;
    ASSERT_TRUE(replay.parse(hour, error)) << error;
    EXPECT_EQ(replay.frameCount(), InputReplay::kMaxFrames);

    InputReplay longer;
    std::istringstream pastIt("100000 0.016 0 0 W\n116000 0.016 0 0\n# the end\n1 0.016 0 0 S\n");
    EXPECT_FALSE(longer.parse(pastIt, error));
    EXPECT_EQ(error.rfind("line 4: the replay would last more than 216000 frames", 0), 0u) << error;
    EXPECT_EQ(longer.frameCount(), InputReplay::kMaxFrames);
}

// Only a comment comes before the tested line here, so a header is in its proper place and is
// judged by its content.
class InputReplayHeaderRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputReplayHeaderRejects, HeaderThatCannotBeReadNamingItsLine)
{
    InputReplay replay;
    std::istringstream in(std::string("# a run\n") + GetParam().text + "\n1 0.1 0 0 S\n");
    std::string error;
    EXPECT_FALSE(replay.parse(in, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, InputReplayHeaderRejects,
    ::testing::Values(
        BadLine{"zenthra-recording", "line 2: expected the recording's format after zenthra-recording"},
        BadLine{"zenthra-recording one", "line 2: expected the recording's format after zenthra-recording"},
        BadLine{"zenthra-recording 2 game 9.9", "line 2: a recording of format 2; this game reads format 1"},
        BadLine{"zenthra-recording 1 game", "line 2: the header's game has no value"},
        BadLine{"zenthra-recording 1\nzenthra-recording 1",
                "line 3: a recording's header comes before its frames, once"}));

TEST(InputReplay, PlaysOneFrameAtATimeThroughTheScriptedInput)
{
    InputReplay replay = parsed("1 0.25 10 -3 W MOUSE_LEFT\n1 0.5 0 2 SPACE\n");
    ScriptedInput input;
    input.setTime(3.0);
    input.setMousePosition(400, 300);
    // Held before the replay starts, to show that a frame replaces the keys that are down and does
    // not add to them.
    input.press(KEY_D);

    // The first frame moves the cursor from 400, 300 by 10, -3 and the clock from 3.0 by 0.25.
    replay.playNextFrame(input);
    EXPECT_TRUE(input.keyDown(KEY_W));
    EXPECT_FALSE(input.keyDown(KEY_D)) << "keys the frame does not hold are up";
    EXPECT_TRUE(input.mouseButtonDown(MOUSE_BUTTON_LEFT));
    int x = 0, y = 0;
    input.mousePosition(x, y);
    EXPECT_EQ(x, 410);
    EXPECT_EQ(y, 297);
    EXPECT_DOUBLE_EQ(input.time(), 3.25);

    // The game puts the cursor back at the centre after reading it.
    input.setMousePosition(400, 300);
    // The movement is added to the centred cursor, 300 + 2 = 302, and the clock goes from 3.25 to
    // 3.75.
    replay.playNextFrame(input);
    EXPECT_FALSE(input.keyDown(KEY_W));
    EXPECT_TRUE(input.keyDown(KEY_SPACE));
    EXPECT_FALSE(input.mouseButtonDown(MOUSE_BUTTON_LEFT));
    input.mousePosition(x, y);
    EXPECT_EQ(y, 302);
    EXPECT_DOUBLE_EQ(input.time(), 3.75);
    EXPECT_TRUE(replay.finished());

    // With no frame left, the clock stays and the last frame's keys remain down.
    replay.playNextFrame(input);
    EXPECT_DOUBLE_EQ(input.time(), 3.75) << "a finished replay changes nothing";
    EXPECT_TRUE(input.keyDown(KEY_SPACE));
}

}  // namespace
}  // namespace zenthra::platform
