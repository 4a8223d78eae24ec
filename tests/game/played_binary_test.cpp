// The real game binary played through the X server, as a person plays it.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/image.h"
#include "render/pixel_rect.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace zenthra {
namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

struct WindowCase {
    const char* name;
    const char* settings;
    bool windowManager = false;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class PlayedBinaryTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlayedBinaryTest, StartLevelHelpTogglesAndEscapeWithoutAnOpenGlError)
{
    const std::filesystem::path artifacts = std::filesystem::path(ZENTHRA_ARTIFACT_DIR) / GetParam().name;
    std::filesystem::create_directories(artifacts);
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", GetParam().settings);
    test::GameProcess game(dir.path());
    if (GetParam().windowManager) {
        ASSERT_TRUE(game.runWindowManager());
    }
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    test::sleepSeconds(1.0);
    game.saveScreenshot((artifacts / "start.png").string());
    game.key("Return");
    test::sleepSeconds(2.5);  // the world holds for the clock's first two seconds
    game.saveScreenshot((artifacts / "level.png").string());
    game.moveMouse(-60, 0);
    game.click();
    game.key("F3");
    test::sleepSeconds(0.5);
    game.saveScreenshot((artifacts / "wireframe.png").string());
    game.key("F3");
    game.key("F8");
    game.key("F8");
    game.key("F1");
    test::sleepSeconds(0.5);
    game.saveScreenshot((artifacts / "help.png").string());
    game.key("Return");
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();

    const std::vector<std::string> lines = game.outputLines();
    for (const char* wanted :
         {"WIREFRAME MODE - ON", "WIREFRAME MODE - OFF", "VIEW FRUSTUM CULLING - OFF", "VIEW FRUSTUM CULLING - ON"})
        EXPECT_TRUE(hasLine(lines, wanted)) << wanted << "\n" << game.output();
    EXPECT_FALSE(hasLine(lines, "GL ERROR DETECTED!!!")) << game.output();
}

INSTANTIATE_TEST_SUITE_P(Windows, PlayedBinaryTest,
                         ::testing::Values(WindowCase{"Window800x600", "0\n800\n600\n"},
                                           WindowCase{"Window1280x720", "0\n1280\n720\n"},
                                           WindowCase{"FullScreen", "1\n1280\n1024\n"},
                                           WindowCase{"FullScreenUnderAWindowManager", "1\n1280\n720\n", true}),
                         [](const ::testing::TestParamInfo<WindowCase>& param) {
                             return std::string(param.param.name);
                         });

// A picture as the X server shows the game's window.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bgr;  // rows from the bottom, as FreeImage has them

    bool load(const std::string& file)
    {
        Image image;
        if (!image.load(file))
            return false;
        width = static_cast<int>(image.width());
        height = static_cast<int>(image.height());
        for (unsigned y = 0; y < image.height(); ++y)
            bgr.insert(bgr.end(), image.pixels() + y * image.pitch(), image.pixels() + y * image.pitch() + width * 3);
        return true;
    }
    // x from the left, y from the bottom, as PixelRect counts: red, green, blue.
    std::vector<int> at(int x, int y) const
    {
        const unsigned char* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
        return {p[2], p[1], p[0]};
    }
};

// Mean difference per channel between the parts in `area` of two pictures,
// each brought to 80 x 60 by averaging.
double difference(const WindowPicture& a, const WindowPicture& b, const PixelRect& area)
{
    constexpr int kColumns = 80, kRows = 60;
    auto shrink = [&](const WindowPicture& picture) {
        std::vector<double> small(kColumns * kRows * 3, 0.0);
        std::vector<int> counts(kColumns * kRows, 0);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const int cell = (y * kRows / area.height) * kColumns + x * kColumns / area.width;
                const std::vector<int> rgb = picture.at(area.x + x, area.y + y);
                for (int c = 0; c < 3; ++c)
                    small[cell * 3 + c] += rgb[c];
                ++counts[cell];
            }
        for (int cell = 0; cell < kColumns * kRows; ++cell)
            for (int c = 0; c < 3; ++c)
                small[cell * 3 + c] /= std::max(counts[cell], 1);
        return small;
    };
    const std::vector<double> smallA = shrink(a), smallB = shrink(b);
    double sum = 0.0;
    for (size_t i = 0; i < smallA.size(); ++i)
        sum += std::abs(smallA[i] - smallB[i]);
    return sum / static_cast<double>(smallA.size());
}

struct FitCase {
    const char* name;
    const char* settings;
    int settingsWidth, settingsHeight;
    // The player's new size for the window; 0: as the game opened it.
    int resizeWidth, resizeHeight;
    // What the window then is.
    int windowWidth, windowHeight;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// Under a window manager, as on a desktop: the window resized by the player,
// or full screen asked at a size the screen does not switch to. The picture
// fills the window as far as its shape allows, centred, black bars beside
// it, the aiming dot at its centre; and the mouse turns the view as in a
// window of the settings' size: half a turn's worth of movement shows
// another view, a whole turn's the first one again.
class FittedWindowTest : public ::testing::TestWithParam<FitCase> {
protected:
    WindowPicture picture(test::GameProcess& game, const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(ZENTHRA_ARTIFACT_DIR) / "fitted-window";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (std::string(GetParam().name) + "-" + name + ".png")).string();
        WindowPicture shown;
        game.saveWindowPicture(file);
        EXPECT_TRUE(shown.load(file)) << file;
        return shown;
    }
};

TEST_P(FittedWindowTest, PictureFillsTheWindowCentredAndTheMouseTurnsTheView)
{
    const FitCase& c = GetParam();
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", c.settings);
    // Pictures compared at full scale, however slow the frames under load.
    dir.write("Controls.ini", "render_scale = 1\n");
    test::GameProcess game(dir.path());
    ASSERT_TRUE(game.runWindowManager());
    game.start();
    ASSERT_FALSE(game.waitForWindow(60.0).empty()) << game.output();
    if (c.resizeWidth > 0) {
        ASSERT_TRUE(game.resizeWindow(c.resizeWidth, c.resizeHeight));
    }
    game.key("Return");
    test::sleepSeconds(3.0);  // the world holds for the clock's first two seconds; the player lands
    ASSERT_EQ(game.windowSize(), std::make_pair(c.windowWidth, c.windowHeight));

    const WindowPicture first = picture(game, "first");
    ASSERT_EQ(first.width, c.windowWidth);
    ASSERT_EQ(first.height, c.windowHeight);
    const PixelRect area = PixelRect::fitted(c.windowWidth, c.windowHeight, c.settingsWidth, c.settingsHeight);
    int litBeside = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            const std::vector<int> rgb = first.at(x, y);
            litBeside += !inside && (rgb[0] || rgb[1] || rgb[2]) ? 1 : 0;
        }
    EXPECT_EQ(litBeside, 0) << "the bars are black";
    for (const auto& [x0, y0, x1, y1] :
         {std::array<int, 4>{area.x, area.y, area.x + 4, area.y + area.height},
          {area.x + area.width - 4, area.y, area.x + area.width, area.y + area.height},
          {area.x, area.y, area.x + area.width, area.y + 4},
          {area.x, area.y + area.height - 4, area.x + area.width, area.y + area.height}}) {
        double light = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                light += first.at(x, y)[1];
        EXPECT_GT(light / ((x1 - x0) * (y1 - y0)), 20.0)
            << "the level reaches the picture's edge at " << x0 << "," << y0;
    }
    const double cx = area.x + area.width / 2.0, cy = area.y + area.height / 2.0;
    double sumX = 0.0, sumY = 0.0;
    int white = 0;
    for (int y = static_cast<int>(cy) - 20; y <= static_cast<int>(cy) + 20; ++y)
        for (int x = static_cast<int>(cx) - 20; x <= static_cast<int>(cx) + 20; ++x) {
            const std::vector<int> rgb = first.at(x, y);
            if (std::min({rgb[0], rgb[1], rgb[2]}) > 200) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++white;
            }
        }
    ASSERT_GT(white, 10) << "the aiming dot";
    EXPECT_NEAR(sumX / white, cx, 1.5);
    EXPECT_NEAR(sumY / white, cy, 1.5);

    // 0.005 radians a pixel: 628 pixels are half a turn, 1257 a whole one.
    game.moveMouseInSteps(628, 0);
    const WindowPicture half = picture(game, "half-turn");
    game.moveMouseInSteps(629, 0);
    const WindowPicture whole = picture(game, "whole-turn");
    EXPECT_GT(difference(first, half, area), 10.0) << "half a turn shows another view";
    EXPECT_LT(difference(first, whole, area), 3.0) << "a whole turn shows the first view again";
    EXPECT_EQ(game.holdKeyUntilExit("Escape", 60.0), 0) << game.output();
    EXPECT_EQ(game.output().find("GL ERROR DETECTED!!!"), std::string::npos) << game.output();
}

INSTANTIATE_TEST_SUITE_P(
    WindowManaged, FittedWindowTest,
    ::testing::Values(FitCase{"WindowMadeWider", "0\n800\n600\n", 800, 600, 1000, 560, 1000, 560},
                      FitCase{"WindowMadeTaller", "0\n800\n600\n", 800, 600, 600, 800, 600, 800},
                      FitCase{"FullScreenAskedSmaller", "1\n1280\n720\n", 1280, 720, 0, 0, 1920, 1200},
                      FitCase{"FullScreenOfAnotherShape", "1\n1280\n1024\n", 1280, 1024, 0, 0, 1920, 1200}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zenthra
