#include "app/screen_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using zenthra::app::readScreenSettings;
using zenthra::platform::fullScreen;
using zenthra::platform::screenHeight;
using zenthra::platform::screenWidth;

namespace {

struct SettingsCase {
    const char* name;
    const char* contents;  // null: no file at all
    bool fullScreen;
    int width;
    int height;
    size_t paddedTo = 0;     // the file goes on with blanks to this size
    const char* after = "";  // and then with this
};

// More than the reader takes in: only a file's start is read.
constexpr size_t kLarge = 64 * 1024 + 1;
constexpr size_t kMegabyte = 1 << 20;

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class ScreenSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ScreenSettingsTest, ReadsTheThreeLinesWithAtoiRules)
{
    const SettingsCase& c = GetParam();
    zenthra::test::TempDir dir;
    std::string text = c.contents ? c.contents : "";
    if (text.size() < c.paddedTo)
        text.resize(c.paddedTo, ' ');
    text += c.after;
    const std::string path = c.contents ? dir.write("ScreenRes.ini", text) : dir.file("ScreenRes.ini");
    fullScreen = false;
    testing::internal::CaptureStdout();
    readScreenSettings(path);
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(fullScreen, c.fullScreen);
    EXPECT_EQ(screenWidth, c.width);
    EXPECT_EQ(screenHeight, c.height);
    const std::string resolution = "Resolution: " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                   ", FullScreenMode: " + (c.fullScreen ? "1" : "0") + "\n\n";
    EXPECT_EQ(printed, (c.contents ? "" : "Unable to open file\n") + resolution);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScreenSettingsTest,
    ::testing::Values(
        SettingsCase{"Missing", nullptr, false, 800, 600}, SettingsCase{"Defaults", "0\n800\n600\n", false, 800, 600},
        SettingsCase{"FullScreen1280", "1\n1280\n1024\n", true, 1280, 1024},
        SettingsCase{"WindowsLineEnds", "0\r\n1024\r\n768\r\n", false, 1024, 768},
        // Lines end as in the controls file: CR alone, mixed, a byte-order mark first.
        SettingsCase{"OldMacLineEnds", "1\r1280\r720\r", true, 1280, 720},
        SettingsCase{"MixedLineEnds", "0\r\n1024\r768\n", false, 1024, 768},
        SettingsCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "1\n640\n480\n",
                     true, 640, 480},
        SettingsCase{"OldMacTwoLinesWithoutFinalLineEnd", "0\r1024", false, 1024, 1024},
        SettingsCase{"TextAfterNumber", "0\n1024 pixels wide\n768\n", false, 1024, 768},
        SettingsCase{"FullScreenTwo", "2\n640\n480\n", true, 640, 480},
        SettingsCase{"FullScreenMinusOne", "-1\n640\n480\n", true, 640, 480},
        SettingsCase{"WordMeansWindowed", "yes\n640\n480\n", false, 640, 480},
        SettingsCase{"LinesAfterTheThirdIgnored", "0\n640\n480\n1\n9999\n", false, 640, 480},
        // A short file: a read that starts at the end empties the line, one that
        // starts after the stream has failed keeps the last line read.
        SettingsCase{"TwoLines", "0\n1024\n", false, 1024, 600},
        SettingsCase{"TwoLinesWithoutFinalLineEnd", "0\n1024", false, 1024, 1024},
        SettingsCase{"OneLine", "1\n", true, 800, 600},
        // Sizes below 1 give no usable window; the defaults stand in for them.
        SettingsCase{"Empty", "", false, 800, 600}, SettingsCase{"ZeroAndNegative", "0\n0\n-5\n", false, 800, 600},
        SettingsCase{"NotNumbers", "0\nwide\nhigh\n", false, 800, 600},
        // Past the range of int a number is the nearest int; atoi's result would be undefined.
        SettingsCase{"PastTheRangeOfInt", "99999999999999999999\n99999999999999999999\n-99999999999999999999\n", true,
                     2147483647, 600},
        // A file of any size counts by its first lines, as long as they come
        // within what is read of it.
        SettingsCase{"LargeFile", "0\n1024\n768\n", false, 1024, 768, kLarge},
        SettingsCase{"MegabyteFile", "1\n1024\n768\n", true, 1024, 768, kMegabyte},
        // Read whole, its third line would give the height 1024.
        SettingsCase{"LinesPastTheStartRead", "0\n", false, 800, 600, kLarge, "\n1024\n768\n"}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) { return std::string(param.param.name); });

TEST(ScreenSettings, DirectoryOfThatNameCountsAsMissing)
{
    zenthra::test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "ScreenRes.ini");
    testing::internal::CaptureStdout();
    readScreenSettings(dir.file("ScreenRes.ini"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unable to open file\nResolution: 800x600, FullScreenMode: 0\n\n");
}

}  // namespace
