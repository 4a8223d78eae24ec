/*
 * Tests how the controls file is read. readControls returns nothing that is used here: its results
 * are the global settings and what it prints on standard error, so each test reads a file under
 * capture and then checks both. Before each test the fixture moves the settings away from their
 * defaults. A table of file contents covers good and bad lines, and two further tests cover a
 * missing file and things that are not small regular files.
 */
#include "app/controls.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

using zenthra::app::autoRenderScale;
using zenthra::app::fixedRenderScale;
using zenthra::app::invertLook;
using zenthra::app::lowestAutoRenderScale;
using zenthra::app::mouseSensitivity;
using zenthra::app::readControls;
using zenthra::app::soundVolume;

namespace {

struct ControlsCase {
    const char* name;
    // A std::string, not a const char*, so that a case can hold a NUL byte.
    std::string contents;
    float sensitivity;
    bool inverted;
    float volume;
    // Words the one line on standard error holds; empty: nothing is printed.
    std::vector<std::string> complaint;
    // The last three members default to what a file without a render_scale line gives, so only the
    // cases that change them need to spell them out.
    bool autoScale = true;
    float fixedScale = 1.0f;
    float lowestAutoScale = 0.75f;
};

// Has GoogleTest show the case's name in place of the struct's bytes.
void PrintTo(const ControlsCase& c, std::ostream* out) { *out << c.name; }

using zenthra::test::linesOf;

class ControlsFileTest : public ::testing::TestWithParam<ControlsCase> {
protected:
    // A file the previous read set everything in, so that a value left at
    // its default shows it was reset, not merely untouched.
    void SetUp() override
    {
        // GoogleTest allows one capture of standard error at a time, so this one must end before
        // readAndCapture begins its own.
        testing::internal::CaptureStderr();
        readControls(
            dir.write("Earlier.ini", "mouse_sensitivity = 3\ninvert_look = 1\nvolume = 0.5\nrender_scale = 0.6\n"));
        testing::internal::GetCapturedStderr();
        // Set by hand because the file above names no lowest scale for auto. 0.6 differs from the
        // default 0.75, so a missing reset shows.
        lowestAutoRenderScale = 0.6f;
    }

    // Reads the file and returns all that was printed meanwhile, an empty string if nothing was.
    // The settings stay in the globals for the caller to check.
    std::string readAndCapture(const std::string& path)
    {
        testing::internal::CaptureStderr();
        readControls(path);
        return testing::internal::GetCapturedStderr();
    }

    zenthra::test::TempDir dir;
};

TEST_P(ControlsFileTest, TakesGoodValuesAndGivesOneLineAndTheDefaultForEachBadOne)
{
    const ControlsCase& c = GetParam();
    const std::string printed = readAndCapture(dir.write("Controls.ini", c.contents));
    // The float comparisons allow a few units in the last place, so the way a decimal such as 0.9
    // is converted does not decide the result.
    EXPECT_FLOAT_EQ(mouseSensitivity, c.sensitivity);
    EXPECT_EQ(invertLook, c.inverted);
    EXPECT_FLOAT_EQ(soundVolume, c.volume);
    EXPECT_EQ(autoRenderScale, c.autoScale);
    EXPECT_FLOAT_EQ(fixedRenderScale, c.fixedScale);
    EXPECT_FLOAT_EQ(lowestAutoRenderScale, c.lowestAutoScale);
    const std::vector<std::string> lines = linesOf(printed);
    // A good file is compared with the empty string, not by its number of lines, so that even a
    // lone line end would fail.
    if (c.complaint.empty()) {
        EXPECT_EQ(printed, "");
        return;
    }
    // ASSERT, because the checks below index lines[0]. It also holds a file with one bad line to
    // one message.
    ASSERT_EQ(lines.size(), 1u) << printed;
    // rfind with position 0 can only match at the start, so this checks the prefix: the program,
    // the file's full path and then the line number.
    EXPECT_EQ(lines[0].rfind("zenthra: " + dir.file("Controls.ini") + ": line ", 0), 0u) << lines[0];
    for (const std::string& word : c.complaint)
        EXPECT_NE(lines[0].find(word), std::string::npos) << word << " in: " << lines[0];
    // The range from space to tilde leaves out control characters and also bytes above 127,
    // whether char is signed or not. The cases with an escape character, a NUL or a misplaced byte
    // order mark rely on this: such bytes must come out as question marks.
    EXPECT_TRUE(std::all_of(lines[0].begin(), lines[0].end(), [](char ch) { return ch >= ' ' && ch <= '~'; }))
        << "only printable text reaches the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ControlsFileTest,
    ::testing::Values(
        ControlsCase{"Empty", "", 1.0f, false, 1.0f, {}},
        ControlsCase{"AllThree", "mouse_sensitivity = 2.5\ninvert_look = 1\nvolume = 0.25\n", 2.5f, true, 0.25f, {}},
        ControlsCase{
            "CommentsBlanksAndWindowsLineEnds",
            "# slower, and the other way round\r\n\r\n  mouse_sensitivity=0.5   # half\r\n\tinvert_look =1\r\n",
            0.5f,
            true,
            1.0f,
            {}},
        ControlsCase{"ByteOrderMark", "\xEF\xBB\xBFvolume = 0.5\n", 1.0f, false, 0.5f, {}},
        ControlsCase{"ByteOrderMarkAndWindowsLineEnds",
                     "\xEF\xBB\xBFmouse_sensitivity = 2\r\ninvert_look = 1\r\n",
                     2.0f,
                     true,
                     1.0f,
                     {}},
        ControlsCase{
            "OldMacLineEnds", "mouse_sensitivity = 2\rinvert_look = 1\rvolume = 0.25\r", 2.0f, true, 0.25f, {}},
        // Lines are counted the same whichever ends they have.
        ControlsCase{"MixedLineEndsCountedAsTheyShow",
                     "volume = 0.5\r\n\rinvert_look = 1\nmouse_sensitivity = x\rvolume = 0.25",
                     1.0f,
                     true,
                     0.25f,
                     {"line 4", "mouse_sensitivity"}},
        // Only the file's first bytes can be a mark; elsewhere it is text.
        ControlsCase{"ByteOrderMarkInsideTheFile",
                     "volume = 0.5\n\xEF\xBB\xBFvolume = 0.25\n",
                     1.0f,
                     false,
                     0.5f,
                     {"line 2", "\"???volume\""}},
        ControlsCase{"SilentVolume", "volume = 0\n", 1.0f, false, 0.0f, {}},
        ControlsCase{"LastLineWithoutAnEnd", "mouse_sensitivity = 4", 4.0f, false, 1.0f, {}},
        ControlsCase{"WordForANumber",
                     "mouse_sensitivity = fast\n",
                     1.0f,
                     false,
                     1.0f,
                     {"line 1", "mouse_sensitivity", "\"fast\"", "0.05 to 20", "using 1"}},
        ControlsCase{"NumberWithAUnit", "mouse_sensitivity = 2x\n", 1.0f, false, 1.0f, {"\"2x\""}},
        ControlsCase{"ZeroSensitivity", "mouse_sensitivity = 0\n", 1.0f, false, 1.0f, {"0.05 to 20"}},
        ControlsCase{"NegativeSensitivity", "mouse_sensitivity = -2\n", 1.0f, false, 1.0f, {"\"-2\""}},
        ControlsCase{"HugeSensitivity", "mouse_sensitivity = 1e30\n", 1.0f, false, 1.0f, {"\"1e30\""}},
        ControlsCase{"NotANumber", "mouse_sensitivity = nan\n", 1.0f, false, 1.0f, {"\"nan\""}},
        ControlsCase{"Infinite", "volume = inf\n", 1.0f, false, 1.0f, {"volume", "0 to 1"}},
        ControlsCase{"MissingValue", "volume =\n", 1.0f, false, 1.0f, {"volume = \"\""}},
        ControlsCase{"LoudVolume", "volume = 1.5\n", 1.0f, false, 1.0f, {"volume", "\"1.5\"", "0 to 1"}},
        ControlsCase{"SwitchOfTwo", "invert_look = 2\n", 1.0f, false, 1.0f, {"invert_look", "0 or 1", "using 0"}},
        ControlsCase{"SwitchInWords", "invert_look = yes\n", 1.0f, false, 1.0f, {"\"yes\"", "0 or 1"}},
        ControlsCase{"BadValueAfterAGoodOne", "volume = 0.5\nvolume = loud\n", 1.0f, false, 1.0f, {"line 2"}},
        ControlsCase{"BadLineAmongGoodOnes",
                     "mouse_sensitivity = 2\ninvert_look = maybe\nvolume = 0.5\n",
                     2.0f,
                     false,
                     0.5f,
                     {"line 2", "invert_look"}},
        ControlsCase{"UnknownName",
                     "mouse_speed = 3\n",
                     1.0f,
                     false,
                     1.0f,
                     {"\"mouse_speed\"", "mouse_sensitivity, invert_look, volume, render_scale"}},
        ControlsCase{
            "NoEqualsSign", "mouse_sensitivity 2\n", 1.0f, false, 1.0f, {"\"mouse_sensitivity 2\"", "name = value"}},
        ControlsCase{"NulInAValue", std::string("volume = 0.5\0junk\n", 18), 1.0f, false, 1.0f, {"volume", "?junk"}},
        ControlsCase{
            "ControlCharactersAndALongName", std::string(80, '\x1b') + " = 1\n", 1.0f, false, 1.0f, {"????", "...\""}},
        ControlsCase{"RenderScaleAuto", "render_scale = auto\n", 1.0f, false, 1.0f, {}},
        ControlsCase{"RenderScaleFixed", "render_scale = 0.75\n", 1.0f, false, 1.0f, {}, false, 0.75f},
        ControlsCase{"RenderScaleLowest", "render_scale=0.5 # half\n", 1.0f, false, 1.0f, {}, false, 0.5f},
        ControlsCase{"RenderScaleFull", "render_scale = 1\n", 1.0f, false, 1.0f, {}, false, 1.0f},
        ControlsCase{"RenderScaleFixedThenAuto", "render_scale = 0.6\nrender_scale = auto\n", 1.0f, false, 1.0f, {}},
        ControlsCase{"RenderScaleTooSmall",
                     "render_scale = 0.4\n",
                     1.0f,
                     false,
                     1.0f,
                     {"render_scale = \"0.4\"",
                      "is not auto, auto and its lowest scale from 0.5 to 1, or a number from 0.5 to 1; using auto"}},
        ControlsCase{"RenderScaleAboveFull", "render_scale = 1.5\n", 1.0f, false, 1.0f, {"\"1.5\"", "using auto"}},
        ControlsCase{"RenderScaleOtherWord", "render_scale = fast\n", 1.0f, false, 1.0f, {"\"fast\"", "using auto"}},
        ControlsCase{"RenderScaleBadAfterAFixedOne",
                     "render_scale = 0.7\nrender_scale = auto please\n",
                     1.0f,
                     false,
                     1.0f,
                     {"line 2", "\"auto please\""}},
        ControlsCase{
            "RenderScaleAutoGoingAsLowAsAsked", "render_scale = auto 0.5\n", 1.0f, false, 1.0f, {}, true, 1.0f, 0.5f},
        ControlsCase{"RenderScaleAutoKeptSharper",
                     "render_scale =auto\t0.9 # sharper\n",
                     1.0f,
                     false,
                     1.0f,
                     {},
                     true,
                     1.0f,
                     0.9f},
        ControlsCase{"RenderScaleAutoFullOnly", "render_scale = auto 1\n", 1.0f, false, 1.0f, {}, true, 1.0f, 1.0f},
        ControlsCase{"RenderScaleAutoLowestTooSmall",
                     "render_scale = auto 0.4\n",
                     1.0f,
                     false,
                     1.0f,
                     {"\"auto 0.4\"", "auto and its lowest scale from 0.5 to 1", "using auto"}},
        ControlsCase{"RenderScaleAutoLowestAboveFull",
                     "render_scale = auto 1.25\n",
                     1.0f,
                     false,
                     1.0f,
                     {"\"auto 1.25\"", "using auto"}},
        ControlsCase{"RenderScaleAutoGluedToItsLowest",
                     "render_scale = auto0.5\n",
                     1.0f,
                     false,
                     1.0f,
                     {"\"auto0.5\"", "using auto"}},
        ControlsCase{"RenderScaleAutoLowestThenPlainAuto",
                     "render_scale = auto 0.5\nrender_scale = auto\n",
                     1.0f,
                     false,
                     1.0f,
                     {}}),
    [](const ::testing::TestParamInfo<ControlsCase>& row) { return std::string(row.param.name); });

// TEST_F on a fixture with parameters runs once, outside the table, and so must not call GetParam.
TEST_F(ControlsFileTest, MissingFileSaysNothingAndKeepsTheDefaults)
{
    // SetUp wrote only Earlier.ini, so this name does not exist in the folder.
    EXPECT_EQ(readAndCapture(dir.file("Controls.ini")), "");
    // The earlier file had set 3, inverted, 0.5 and a fixed scale, so these values show that a
    // missing file resets the settings too.
    EXPECT_FLOAT_EQ(mouseSensitivity, 1.0f);
    EXPECT_FALSE(invertLook);
    EXPECT_FLOAT_EQ(soundVolume, 1.0f);
    EXPECT_TRUE(autoRenderScale);
}

// Something that is not a small regular file is not read at all: one line,
// the defaults, and no wait, even for a pipe nobody writes to.
TEST_F(ControlsFileTest, FolderPipeOrHugeFileIsNotReadAndSaysSoOnce)
{
    const std::string folder = dir.file("AFolder.ini");
    std::filesystem::create_directory(folder);
    const std::string pipe = dir.file("APipe.ini");
    // Mode 0600 lets the test's own user open the pipe, so permissions are not what keeps it from
    // being read. Opening a pipe for reading normally blocks until someone opens it for writing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Its first line is valid and the rest is one long comment of 71680 characters. Had even the
    // start of the file been used, the sensitivity would be 2 and the check for 1 below would
    // fail.
    const std::string huge = dir.write("Huge.ini", "mouse_sensitivity = 2\n" + std::string(70 * 1024, '#') + "\n");
    for (const std::string& path : {folder, pipe, huge}) {
        // steady_clock never jumps when the system's time is set, so the measured wait is real.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> lines = linesOf(readAndCapture(path));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << path;
        // The path names the failing kind of file, and the ASSERT guards the use of lines[0]
        // below.
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0].rfind("zenthra: " + path + ": ", 0), 0u) << lines[0];
        // The message has to say that the defaults apply; the rest of its wording is left open
        // here.
        EXPECT_NE(lines[0].find("defaults"), std::string::npos) << lines[0];
        EXPECT_FLOAT_EQ(mouseSensitivity, 1.0f) << path;
        EXPECT_FALSE(invertLook) << path;
        EXPECT_FLOAT_EQ(soundVolume, 1.0f) << path;
        EXPECT_TRUE(autoRenderScale) << path;
    }
}

}  // namespace
