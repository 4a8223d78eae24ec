// The real game binary played through the X server, as a person plays it.
#include <filesystem>

#include <gtest/gtest.h>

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
                                           WindowCase{"FullScreen", "1\n1280\n1024\n"}),
                         [](const ::testing::TestParamInfo<WindowCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zenthra
