// The game binary started as a player starts it, under the test's X display.
#include <algorithm>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "audio/sound_system.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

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

// A broken install is no broken game: without the model checker beside it,
// the game says so once and imports every model in its own process, as it
// did before there were checks.
TEST(GameBinary, WithoutItsModelCheckerSaysSoOnceAndLoadsEveryModel)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n320\n240\n");
    const std::filesystem::path game = dir.path() / "bin/zenthra";
    std::filesystem::create_directories(game.parent_path());
    std::filesystem::copy_file(ZENTHRA_GAME_BINARY, game);
    test::GameProcess process(dir.path(), {}, {game.string()});
    process.start();
    ASSERT_FALSE(process.waitForWindow().empty()) << process.output();
    EXPECT_EQ(process.holdKeyUntilExit("Escape"), 0);
    const std::vector<std::string> lines = process.outputLines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   "zenthra: cannot start the model checker " + (game.parent_path() / "zenthra_model_check").string() +
                       ": No such file or directory; the models are imported without their check"),
        1)
        << process.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Import Failed!!!"), 0) << process.output();
}

// The ends that are no end from the game-over or won screen.
enum class OtherEnd { Escape, ClosedWindow, DisplayLost };

struct OtherEndCase {
    const char* name;
    OtherEnd end;
    int status;
};

void PrintTo(const OtherEndCase& c, std::ostream* out) { *out << c.name; }

class OtherEndTest : public ::testing::TestWithParam<OtherEndCase> {};

// Only the end from the game-over or won screen leaves a word for a
// launcher: after any other, the file it names is not even made.
TEST_P(OtherEndTest, WritesNoEndWord)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n320\n240\n");
    const std::string note = dir.file("end");
    test::GameProcess game(dir.path(), {{"ZENTHRA_END_FILE", note}});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    game.key("Return");
    int status = -1;
    switch (GetParam().end) {
    case OtherEnd::Escape: status = game.holdKeyUntilExit("Escape"); break;
    case OtherEnd::ClosedWindow:
        game.requestClose();
        status = game.waitForExit();
        break;
    case OtherEnd::DisplayLost:
        game.killConnection();
        status = game.waitForExit();
        break;
    }
    EXPECT_EQ(status, GetParam().status) << game.output();
    EXPECT_FALSE(std::filesystem::exists(note)) << game.output();
}

INSTANTIATE_TEST_SUITE_P(Ends, OtherEndTest,
                         ::testing::Values(OtherEndCase{"Escape", OtherEnd::Escape, 0},
                                           OtherEndCase{"ClosedWindow", OtherEnd::ClosedWindow, 0},
                                           OtherEndCase{"DisplayLost", OtherEnd::DisplayLost, 1}),
                         [](const ::testing::TestParamInfo<OtherEndCase>& row) { return std::string(row.param.name); });

TEST(GameBinary, WithoutDisplaySaysSoAndEndsWithMinusOne)
{
    test::TempDir dir;
    test::GameProcess game(dir.path(), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    game.start();
    EXPECT_EQ(game.waitForExit(), 255);
    EXPECT_EQ(game.outputLines().at(0), "Failed to init glfw");
}

// Started in a folder without its data, the game names the first file it
// misses and how to start it, beside the line it always prints.
TEST(GameBinary, InAFolderWithoutItsDataNamesTheMissingFileAndHowToStartTheGame)
{
    test::TempDir dir;
    test::GameProcess game(dir.path());
    game.start();
    EXPECT_EQ(game.waitForExit(), 255);
    const std::vector<std::string> lines = game.outputLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Failed to open ShaderFile"), 1) << game.output();
    const std::string hint = "zenthra: cannot open " + (dir.path() / "Zenthra/Shader/").string();
    const auto explained = std::find_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.rfind(hint, 0) == 0; });
    ASSERT_NE(explained, lines.end()) << game.output();
    EXPECT_NE(explained->find("the launcher \"zenthra\", or with \"make play\""), std::string::npos) << *explained;
}

// At a terminal the game waits for a key after a fatal error; its window is
// gone by then, so no empty window is left on the desktop meanwhile.
TEST(GameBinary, FatalErrorClosesTheWindowBeforeItWaitsForAKey)
{
    test::TempDir dir;
    test::copyRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n320\n240\n");
    std::filesystem::remove(dir.path() / "Textures/wall6.jpg");
    test::GameProcess game(dir.path());
    game.startAtATerminal();
    ASSERT_TRUE(game.waitForOutput("Press any key to continue")) << game.output();
    test::sleepSeconds(0.5);
    EXPECT_TRUE(game.running()) << "waiting for the key";
    EXPECT_EQ(game.visibleWindows(), 0);
    game.typeOnTerminal("x\n");
    EXPECT_EQ(game.waitForExit(), 255);
    const std::vector<std::string> lines = game.outputLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Failed to load Texture"), 1) << game.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "zenthra: cannot open " + (dir.path() / "Textures/wall6.jpg").string() +
                             "; the game reads its data from the folder it starts in: start it with the launcher "
                             "\"zenthra\", or with \"make play\" in its source folder"),
              1)
        << game.output();
}

struct SoundOutput {
    const char* name;
    const char* drivers;  // OpenAL Soft's list of drivers to try
    const char* errors;   // what the game writes on standard error
    // What M says when pressed once, and again.
    const char* firstMute;
    const char* secondMute;
};

void PrintTo(const SoundOutput& output, std::ostream* out) { *out << output.name; }

class GameBinarySoundTest : public ::testing::TestWithParam<SoundOutput> {};

// Without a sound device the game says so in one line on standard error and
// plays as with one: the same console lines, the same exit status. Only M
// says there is no sound instead of switching it off and on.
TEST_P(GameBinarySoundTest, PlaysTheSameWithOrWithoutADevice)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n800\n600\n");
    // A fixed render scale: slow frames under load would otherwise have the
    // game say on standard error that it chose another.
    dir.write("Controls.ini", "render_scale = 1\n");
    test::GameProcess game(dir.path(), {{"ALSOFT_DRIVERS", GetParam().drivers}});
    game.separateErrorOutput();
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output() << game.errorOutput();
    game.key("Return");
    test::sleepSeconds(2.5);  // the world holds for the clock's first two seconds
    game.click();
    // Each key held until the game has said what it does, so that on a busy
    // machine no press falls between two frames; the two keys take turns, so
    // that the frame that sees one pressed has seen the other let go.
    std::string said = "Resolution: 800x600, FullScreenMode: 0\n\n";
    for (const auto& [key, line] : {std::pair<const char*, std::string>{"F3", "WIREFRAME MODE - ON"},
                                    {"m", GetParam().firstMute},
                                    {"F3", "WIREFRAME MODE - OFF"},
                                    {"m", GetParam().secondMute}}) {
        said += line + "\n";
        EXPECT_TRUE(game.keyUntilOutput(key, said)) << key << "\n" << game.output();
    }
    for (const char* key : {"F1", "Return"})
        game.key(key);
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0);
    EXPECT_EQ(game.output(), said);
    EXPECT_EQ(game.errorOutput(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Outputs, GameBinarySoundTest,
                         ::testing::Values(SoundOutput{"NoDevice", "nonexistent", "No sound device: playing silently\n",
                                                       "SOUND - OFF: no sound device", "SOUND - OFF: no sound device"},
                                           SoundOutput{"NullOutput", "null", "", "SOUND - OFF", "SOUND - ON"}),
                         [](const ::testing::TestParamInfo<SoundOutput>& output) {
                             return std::string(output.param.name);
                         });

// A player recording the game with OpenAL Soft's wave-file driver whose
// disk fills up: the game says once that it now plays silently, M says there
// is no sound, and the game plays on to a normal end. Here the disk is full
// half a second into the recording, while the game starts; the level's own
// tests lose the output in play and behind the help screen.
TEST(GameBinary, SoundOutputLostIsSaidOnceAndMSaysThereIsNoSound)
{
    test::TempDir dir;
    test::linkRuntimeData(dir.path());
    dir.write("ScreenRes.ini", "0\n320\n240\n");
    const std::string recording = (dir.path() / "mix.wav").string();
    test::GameProcess game(dir.path(),
                           {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", test::waveConfig(dir.path(), recording)}});
    // The game starts with the limit, and the test goes on without it.
    test::fillTheDiskAfter(44 + 44100 * 8 / 2);
    game.start();
    test::emptyTheDisk();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    game.key("Return");
    ASSERT_TRUE(game.waitForOutput(audio::kOutputLostLine)) << game.output();
    game.key("m");
    ASSERT_TRUE(game.waitForOutput("SOUND - OFF: no sound device")) << game.output();
    game.saveScreenshot((std::filesystem::path(ZENTHRA_ARTIFACT_DIR) / "sound-output-lost.png").string());
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0);

    const std::vector<std::string> lines = game.outputLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), audio::kOutputLostLine), 1) << game.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND - OFF: no sound device"), 1) << game.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND - ON"), 0) << game.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GL ERROR DETECTED!!!"), 0) << game.output();
    EXPECT_LE(std::filesystem::file_size(recording), 44u + 44100u * 8u / 2u) << "what fitted on the disk";
}

}  // namespace
}  // namespace zenthra
