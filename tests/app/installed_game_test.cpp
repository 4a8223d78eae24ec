// The game installed as a player installs it, started from a folder that
// holds none of its data, through the launcher on the PATH's side.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace zenthra {
namespace {

namespace fs = std::filesystem;

using test::shellQuoted;
using test::shellStatus;

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

class InstalledGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::installGame(prefix.path()))
            << test::runCommand("cat " + shellQuoted(prefix.file("install.log")));
        fs::create_directories(home.path() / "config");
        fs::create_directories(home.path() / "tmp");
    }

    fs::path launcher() const { return prefix.path() / "bin" / "zenthra"; }

    // A player's environment of the test's own: no settings of the machine's
    // user can leak in, and the launcher's private folders land where the
    // test can see them.
    std::map<std::string, std::string> environment(const std::string& settings = "",
                                                   const std::string& controls = "") const
    {
        return {{"HOME", home.path().string()},
                {"XDG_CONFIG_HOME", (home.path() / "config").string()},
                {"TMPDIR", (home.path() / "tmp").string()},
                {"ZENTHRA_SETTINGS", settings},
                {"ZENTHRA_CONTROLS", controls}};
    }

    bool launcherLeftFolders() const { return !fs::is_empty(home.path() / "tmp"); }

    test::TempDir prefix;
    test::TempDir home;
    test::TempDir elsewhere;
};

TEST_F(InstalledGameTest, LaysOutLauncherBinaryDataDesktopEntryAndIcon)
{
    const fs::path root = prefix.path();
    EXPECT_TRUE(fs::exists(root / "libexec/zenthra/zenthra"));
    EXPECT_EQ(fs::status(launcher()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    for (const char* file : {"ScreenRes.ini", "Zenthra/Shader/blinnPhong.frag", "Textures/wall9.jpg",
                             "Textures/gun_textures/gun_red.tga", "Models/eve/eve_ld.dae", "Models/capsule.dae"})
        EXPECT_TRUE(fs::is_regular_file(root / "share/zenthra" / file)) << file;
    EXPECT_FALSE(fs::exists(root / "share/zenthra/Icons"));
    std::ifstream settings(root / "share/zenthra/ScreenRes.ini");
    const std::string defaults((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_EQ(defaults, "0\n800\n600\n");

    std::ifstream icon(root / "share/icons/hicolor/256x256/apps/zenthra.png", std::ios::binary);
    unsigned char header[24] = {};
    icon.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(header[18] * 256 + header[19], 256) << "width";
    EXPECT_EQ(header[22] * 256 + header[23], 256) << "height";
}

TEST_F(InstalledGameTest, DesktopEntryPassesTheValidatorAndNamesTheLauncherAndIcon)
{
    const fs::path entry = prefix.path() / "share/applications/zenthra.desktop";
    const std::string report = prefix.file("validate.log");
    EXPECT_EQ(
        shellStatus("desktop-file-validate " + shellQuoted(entry.string()) + " >" + shellQuoted(report) + " 2>&1"), 0);
    std::ifstream log(report);
    const std::string complaints((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(complaints, "");

    std::ifstream in(entry);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_TRUE(hasLine(lines, "Exec=zenthra"));
    EXPECT_TRUE(hasLine(lines, "Icon=zenthra"));
    EXPECT_TRUE(hasLine(lines, "StartupWMClass=zenthra"));
}

// What a desktop matches to the menu entry's StartupWMClass; the title stays the frame rate.
TEST_F(InstalledGameTest, WindowCarriesTheClassTheDesktopEntryNames)
{
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowClass(), std::make_pair(std::string("zenthra"), std::string("zenthra")));
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
}

TEST_F(InstalledGameTest, StartsFromAnotherFolderFindsItsDataAndLeavesThatFolderAlone)
{
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(800, 600));
    game.key("Return");
    test::sleepSeconds(1.0);
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();

    const std::vector<std::string> lines = game.outputLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Resolution: 800x600, FullScreenMode: 0") << game.output();
    for (const char* unwanted : {"Unable to open file", "Import Failed!!!", "GL ERROR DETECTED!!!"})
        EXPECT_FALSE(hasLine(lines, unwanted)) << unwanted << "\n" << game.output();
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(elsewhere.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"console.txt"});
    EXPECT_FALSE(launcherLeftFolders());
}

// Where a player's own settings file comes from.
struct SettingsCase {
    const char* name;
    bool fromEnvironment;  // else from the player's configuration folder
    const char* fileName;
};

void PrintTo(const SettingsCase& setting, std::ostream* out) { *out << setting.name; }

class PlayerSettingsTest : public InstalledGameTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PlayerSettingsTest, OpenTheWindowTheyAskForAndRunNothingInTheirPath)
{
    const SettingsCase& setting = GetParam();
    const fs::path folder = setting.fromEnvironment ? elsewhere.path() / "my settings" : home.path() / "config/zenthra";
    fs::create_directories(folder);
    const fs::path file = folder / setting.fileName;
    std::ofstream(file) << "0\n640\n480\n";

    test::GameProcess game(elsewhere.path(), environment(setting.fromEnvironment ? file.string() : ""),
                           {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(640, 480));
    EXPECT_TRUE(launcherLeftFolders()) << "the game runs in a private folder while it plays";
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
    EXPECT_EQ(game.outputLines().at(0), "Resolution: 640x480, FullScreenMode: 0") << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    for (const fs::path& place : {elsewhere.path(), folder, home.path()})
        EXPECT_FALSE(fs::exists(place / "injected")) << place;
}

INSTANTIATE_TEST_SUITE_P(Sources, PlayerSettingsTest,
                         ::testing::Values(SettingsCase{"EnvironmentPathWithShellCharacters", true,
                                                        "a b'$(touch injected)`touch injected`;.ini"},
                                           SettingsCase{"ConfigurationFolder", false, "ScreenRes.ini"}),
                         [](const ::testing::TestParamInfo<SettingsCase>& test) {
                             return std::string(test.param.name);
                         });

// The controls file reaches the game wherever the player keeps it: its bad
// line, which only the game can have printed, shows on the console.
class PlayerControlsTest : public InstalledGameTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PlayerControlsTest, ReachTheGameAndRunNothingInTheirPath)
{
    const SettingsCase& setting = GetParam();
    const fs::path folder = setting.fromEnvironment ? elsewhere.path() / "my controls" : home.path() / "config/zenthra";
    fs::create_directories(folder);
    const fs::path file = folder / setting.fileName;
    std::ofstream(file) << "invert_look = 1\nmouse_sensitivity = fast\n";

    test::GameProcess game(elsewhere.path(), environment("", setting.fromEnvironment ? file.string() : ""),
                           {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(800, 600)) << "the installed settings still apply";
    EXPECT_TRUE(launcherLeftFolders()) << "the game runs in a private folder while it plays";
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
    const std::vector<std::string> lines = game.outputLines();
    EXPECT_TRUE(hasLine(lines,
                        "zenthra: Controls.ini: line 2: mouse_sensitivity = \"fast\" is not a number from 0.05 "
                        "to 20; using 1"))
        << game.output();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("zenthra:", 0) == 0; }),
              1)
        << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    for (const fs::path& place : {elsewhere.path(), folder, home.path()})
        EXPECT_FALSE(fs::exists(place / "injected")) << place;
}

INSTANTIATE_TEST_SUITE_P(Sources, PlayerControlsTest,
                         ::testing::Values(SettingsCase{"EnvironmentPathWithShellCharacters", true,
                                                        "c d'$(touch injected)`touch injected`;.ini"},
                                           SettingsCase{"ConfigurationFolder", false, "Controls.ini"}),
                         [](const ::testing::TestParamInfo<SettingsCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(InstalledGameTest, BothFilesOfThePlayersOwnApplyTogether)
{
    fs::create_directories(home.path() / "config/zenthra");
    std::ofstream(home.path() / "config/zenthra/ScreenRes.ini") << "0\n640\n480\n";
    std::ofstream(home.path() / "config/zenthra/Controls.ini") << "volume = loud\n";
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(640, 480));
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
    EXPECT_TRUE(hasLine(game.outputLines(),
                        "zenthra: Controls.ini: line 1: volume = \"loud\" is not a number from 0 to 1; using 1"))
        << game.output();
}

// A pipe in the controls file's place would hold the launcher's copy up, a
// huge file fill the temporary folder.
TEST_F(InstalledGameTest, ControlsFromTheEnvironmentThatAreNoUsableFileEndTheLauncherWithAMessage)
{
    const fs::path missing = elsewhere.path() / "no such controls.ini";
    const fs::path pipe = elsewhere.path() / "a pipe.ini";
    ASSERT_EQ(shellStatus("mkfifo " + shellQuoted(pipe.string())), 0);
    const fs::path huge = elsewhere.path() / "huge.ini";
    std::ofstream(huge) << std::string(70 * 1024, '#');
    const std::pair<fs::path, std::string> cases[] = {
        {missing, "zenthra: cannot read the controls file " + missing.string()},
        {pipe, "zenthra: cannot read the controls file " + pipe.string()},
        {huge, "zenthra: the controls file " + huge.string() + " is too large to be one"},
    };
    for (const auto& [path, message] : cases) {
        test::GameProcess game(elsewhere.path(), environment("", path.string()), {launcher().string()});
        game.start();
        EXPECT_EQ(game.waitForExit(), 1) << path;
        EXPECT_EQ(game.output(), message + "\n");
        EXPECT_FALSE(launcherLeftFolders());
    }
}

TEST_F(InstalledGameTest, WithoutADisplayTheLauncherSaysHowToPlayInAVirtualOne)
{
    std::map<std::string, std::string> noDisplay = environment();
    noDisplay["DISPLAY"] = "";
    noDisplay["WAYLAND_DISPLAY"] = "";
    test::GameProcess game(elsewhere.path(), noDisplay, {launcher().string()});
    game.start();
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_EQ(game.output(),
              "No display found: Zenthra needs a graphical desktop. Without one, run it in a virtual "
              "display: xvfb-run -a zenthra\n");
}

struct UnusableSettings {
    const char* name;
    void (*make)(const fs::path& file);  // nothing: the file is missing
    const char* message;                 // before the path
    const char* after;                   // after the path
};

void PrintTo(const UnusableSettings& c, std::ostream* out) { *out << c.name; }

class UnusableSettingsTest : public InstalledGameTest, public ::testing::WithParamInterface<UnusableSettings> {};

// A pipe would hold the copy up for ever, a huge file fill the temporary folder.
TEST_P(UnusableSettingsTest, EndTheLauncherWithAMessageAtOnce)
{
    const UnusableSettings& c = GetParam();
    const fs::path file = elsewhere.path() / "my settings.ini";
    if (c.make)
        c.make(file);
    test::GameProcess game(elsewhere.path(), environment(file.string()), {launcher().string()});
    game.start();
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_EQ(game.output(), std::string("zenthra: ") + c.message + file.string() + c.after + "\n");
    EXPECT_FALSE(launcherLeftFolders());
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableSettingsTest,
                         ::testing::Values(UnusableSettings{"Missing", nullptr, "cannot read the settings file ", ""},
                                           UnusableSettings{"Pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0644); },
                                                            "cannot read the settings file ", ""},
                                           UnusableSettings{"Gigabyte",
                                                            [](const fs::path& f) {
                                                                std::ofstream(f) << "0\n640\n480\n";
                                                                fs::resize_file(f, 1ull << 30);
                                                            },
                                                            "the settings file ", " is too large to be one"}),
                         [](const ::testing::TestParamInfo<UnusableSettings>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace zenthra
