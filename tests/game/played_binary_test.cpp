// The real game binary played through the X server, as a person plays it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/pixel_rect.h"
#include "tests/support/game_process.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/temp_dir.h"

using zenthra::render::PixelRect;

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
    // Each toggle held until the game has said it, so that on a busy machine
    // no press falls between two frames; the two toggles take turns, so that
    // the frame that sees one pressed has seen the other let go.
    EXPECT_TRUE(game.keyUntilOutput("F3", "WIREFRAME MODE - ON\n")) << game.output();
    test::sleepSeconds(0.5);
    game.saveScreenshot((artifacts / "wireframe.png").string());
    EXPECT_TRUE(game.keyUntilOutput("F8", "VIEW FRUSTUM CULLING - OFF\n")) << game.output();
    EXPECT_TRUE(game.keyUntilOutput("F3", "WIREFRAME MODE - OFF\n")) << game.output();
    EXPECT_TRUE(game.keyUntilOutput("F8", "VIEW FRUSTUM CULLING - ON\n")) << game.output();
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
    test::RgbPicture picture(test::GameProcess& game, const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(ZENTHRA_ARTIFACT_DIR) / "fitted-window";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (std::string(GetParam().name) + "-" + name + ".png")).string();
        test::RgbPicture shown;
        game.saveWindowPicture(file);
        EXPECT_TRUE(shown.load(file)) << file;
        return shown;
    }

    // The picture once the view has stopped turning. On a loaded machine a
    // frame can take far longer than the recent frames did, and a picture
    // taken too soon shows the view before the last movement's turn: wait
    // until three pictures, each a second or some frames after the last,
    // show the same view.
    test::RgbPicture stillPicture(test::GameProcess& game, const std::string& name, const PixelRect& area)
    {
        test::RgbPicture before = picture(game, name);
        for (int tries = 0, alike = 0; tries < 10; ++tries) {
            test::sleepSeconds(std::max(1.0, 3.0 * game.frameSeconds()));
            test::RgbPicture now = picture(game, name);
            const bool same = test::shareOfCellsThatDiffer(before.shrunk(area, 80, 60), now.shrunk(area, 80, 60),
                                                           12.0f) < 0.02;
            alike = same ? alike + 1 : 0;
            before = std::move(now);
            if (alike == 2)
                return before;
        }
        ADD_FAILURE() << "the view of " << name << " never stood still";
        return before;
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
    // Held long, so that a frame of a loaded machine sees it.
    game.key("Return", 1.5);
    test::sleepSeconds(3.0);  // the world holds for the clock's first two seconds; the player lands
    ASSERT_EQ(game.windowSize(), std::make_pair(c.windowWidth, c.windowHeight));
    // A quarter turn to the left, to the painted block's wall: the enemies
    // float on while the view turns, and this one no enemy's patrol crosses
    // (the one that walks past the first view, beside the player, is behind
    // it then), so a whole turn's picture can show it again as it was.
    game.moveMouseInSteps(-314, 0);

    const PixelRect area = PixelRect::fitted(c.windowWidth, c.windowHeight, c.settingsWidth, c.settingsHeight);
    const test::RgbPicture first = stillPicture(game, "first", area);
    ASSERT_EQ(first.width, c.windowWidth);
    ASSERT_EQ(first.height, c.windowHeight);
    EXPECT_EQ(first.litOutside(area), 0) << "the bars are black";
    // Each edge of the picture: the level reaches it.
    for (const PixelRect& edge :
         {PixelRect{area.x, area.y, 4, area.height}, PixelRect{area.x + area.width - 4, area.y, 4, area.height},
          PixelRect{area.x, area.y, area.width, 4}, PixelRect{area.x, area.y + area.height - 4, area.width, 4}}) {
        const std::vector<float> mean = first.shrunk(edge, 1, 1);
        EXPECT_GT(mean[1], 20.0f) << "the level reaches the picture's edge at " << edge.x << "," << edge.y;
    }
    const double cx = area.x + area.width / 2.0, cy = area.y + area.height / 2.0;
    const test::WhiteSpot dot = test::whiteSpotAround(first, cx, cy, 20);
    ASSERT_GT(dot.pixels, 10) << "the aiming dot";
    EXPECT_NEAR(dot.x, cx, 1.5);
    EXPECT_NEAR(dot.y, cy, 1.5);

    // 0.005 radians a pixel: 628 pixels are half a turn, 1257 a whole one.
    const auto small = [&](const test::RgbPicture& shown) { return shown.shrunk(area, 80, 60); };
    game.moveMouseInSteps(628, 0);
    // Enemies may float across this view: it differs from the first either way.
    const test::RgbPicture half = picture(game, "half-turn");
    game.moveMouseInSteps(629, 0);
    const test::RgbPicture whole = stillPicture(game, "whole-turn", area);
    // The enemies float on meanwhile, and one may cross the view.
    EXPECT_GT(test::shareOfCellsThatDiffer(small(first), small(half), 12.0f), 0.4) << "half a turn shows another view";
    EXPECT_LT(test::shareOfCellsThatDiffer(small(first), small(whole), 12.0f), 0.1)
        << "a whole turn shows the first view again";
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
