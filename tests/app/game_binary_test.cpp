// The game binary started as a player starts it, under the test's X display.
#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace zenthra {
namespace {

TEST(GameBinary, WithoutSettingsFileOpensDefaultWindowAndEscapeEndsWithZero)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    test::GameProcess game(dir.path());
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(800, 600));
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0);
    EXPECT_EQ(game.output().rfind("Unable to open file\nResolution: 800x600, FullScreenMode: 0\n\n", 0), 0u)
        << game.output();
    EXPECT_EQ(game.output().find("GL ERROR DETECTED!!!"), std::string::npos);
}

TEST(GameBinary, OpensTheWindowSizeOfTheSettingsFile)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n1024\n768\n");
    test::GameProcess game(dir.path());
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(1024, 768));
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0);
    EXPECT_EQ(game.output().rfind("Resolution: 1024x768, FullScreenMode: 0\n\n", 0), 0u) << game.output();
}

TEST(GameBinary, WithoutDisplaySaysSoAndEndsWithMinusOne)
{
    test::TempDir dir;
    test::GameProcess game(dir.path(), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    game.start();
    EXPECT_EQ(game.waitForExit(), 255);
    EXPECT_EQ(game.outputLines().at(0), "Failed to init glfw");
}

}  // namespace
}  // namespace zenthra
