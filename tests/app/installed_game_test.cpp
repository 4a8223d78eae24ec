// The game installed as a player installs it, started from a folder that
// holds none of its data, through the launcher on the PATH's side.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "app/run_options.h"
#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

namespace zenthra {
namespace {

namespace fs = std::filesystem;

using test::shellQuoted;
using test::shellStatus;

// Matches a whole line, character for character. Where a test knows just part of a line, such as a
// path inside a longer message, it searches the full text with find instead.
bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Reads in binary so that texts compare byte for byte. A file that cannot be opened gives an empty
// string, because the iterator over a failed stream equals the end iterator at once.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// GoogleTest builds a new fixture for each test, so every test has its own install, home and
// working folder. That is what lets a test delete a texture, replace the game's binary or
// overwrite installed files without touching another test. The parameterised suites below derive
// from this class for the same setup.
class InstalledGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // half-made install. The install's log lies inside the prefix and is printed as the
        // reason.
        ASSERT_TRUE(test::installGame(prefix.path()))
            << test::runCommand("cat " + shellQuoted(prefix.file("install.log")));
        fs::create_directories(home.path() / "config");
        // This folder has to exist before launcherLeftFolders() is called, since fs::is_empty
        // throws on a missing path.
        fs::create_directories(home.path() / "tmp");
        // A test that expects no dialog needs this as much as one that expects it: with a
        // recording zenity in place, an unwanted dialog leaves a trace in dialogFile().
        addDialogTool("zenity");
    }

    fs::path launcher() const { return prefix.path() / "bin" / "zenthra"; }

    // A player's environment of the test's own: no settings of the machine's
    // user can leak in, the launcher's private folders land where the test
    // can see them, and its dialogs are the test's.
    std::map<std::string, std::string> environment(const std::string& settings = "",
                                                   const std::string& controls = "") const
    {
        // Empty settings and controls are handed over as empty variables. The tests that keep
        // their files in the configuration folder do just that and expect those files to apply, so
        // empty has to count as not set. The test's bin folder stands first on PATH, so its dialog
        // tool is found ahead of the machine's. Callers change the returned map freely, as it is a
        // copy.
        return {{"HOME", home.path().string()},
                {"XDG_CONFIG_HOME", (home.path() / "config").string()},
                {"TMPDIR", (home.path() / "tmp").string()},
                {"ZENTHRA_SETTINGS", settings},
                {"ZENTHRA_CONTROLS", controls},
                {"PATH", (home.path() / "bin").string() + ":" + std::getenv("PATH")}};
    }

    // True for whatever lies in the launcher's temporary folder. Tests use it in both directions:
    // true while a game is running, false once its launcher has ended.
    bool launcherLeftFolders() const { return !fs::is_empty(home.path() / "tmp"); }

    // A dialog program on the launcher's PATH that shows nothing and keeps
    // what it was asked to show: zenity its arguments, one a line, xmessage
    // its standard input.
    void addDialogTool(const std::string& name)
    {
        fs::create_directories(home.path() / "bin");
        const fs::path tool = home.path() / "bin" / name;
        // The shell's printf uses its format again for each argument, so every argument ends up on
        // a line of its own. A name other than zenity gets the script that copies standard input.
        const std::string keep = name == "zenity" ? "printf '%s\\n' \"$@\"" : "cat";
        // The script appends, so a second dialog adds to the first instead of hiding it. The
        // temporary stream is closed at the end of this statement, so the file is complete before
        // it is made executable and run. Calling this twice for the same tool just writes the same
        // script again.
        std::ofstream(tool) << "#!/bin/sh\n" << keep << " >>" << shellQuoted(dialogFile().string()) << "\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
    void removeDialogTool(const std::string& name) { fs::remove(home.path() / "bin" / name); }
    fs::path dialogFile() const { return home.path() / "dialog.txt"; }
    // What the launcher's dialogs showed; empty when none was shown.
    std::string dialogShown() const { return fs::exists(dialogFile()) ? readFile(dialogFile()) : ""; }

    // Three separate folders, so that a stray file shows where it was left: the install, the
    // player's home with its configuration and temporary folders, and the folder the game is
    // started from.
    test::TempDir prefix;
    test::TempDir home;
    test::TempDir elsewhere;
};

TEST_F(InstalledGameTest, LaysOutLauncherBinaryDataDesktopEntryAndIcon)
{
    const fs::path root = prefix.path();
    EXPECT_TRUE(fs::exists(root / "libexec/zenthra/zenthra"));
    // The mask leaves the owner's execute bit alone to be compared, so the launcher's other
    // permission bits may be anything.
    EXPECT_EQ(fs::status(launcher()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    // A sample from each kind of data, with files at different depths, so that a subfolder left
    // out of the install shows up.
    for (const char* file : {"ScreenRes.ini", "Zenthra/Shader/blinnPhong.frag", "Textures/wall9.jpg",
                             "Textures/gun_textures/gun_red.tga", "Models/eve/eve_ld.dae", "Models/capsule.dae"})
        EXPECT_TRUE(fs::is_regular_file(root / "share/zenthra" / file)) << file;
    // The icons belong under share/icons, checked below, and are not to be installed a second time
    // with the game's data.
    EXPECT_FALSE(fs::exists(root / "share/zenthra/Icons"));
    std::ifstream settings(root / "share/zenthra/ScreenRes.ini");
    const std::string defaults((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // The lines are the full-screen mode, the width and the height: 0, 800, 600 is what the game
    // later reports as "Resolution: 800x600, FullScreenMode: 0". Tests that give no settings of
    // their own rely on these values.
    EXPECT_EQ(defaults, "0\n800\n600\n");

    for (const char* file : {"share/applications/io.github.zenthra.Zenthra.desktop",
                             "share/metainfo/io.github.zenthra.Zenthra.metainfo.xml", "share/man/man6/zenthra.6.gz",
                             "share/doc/zenthra/copyright", "share/doc/zenthra/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;

    for (int size : {48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        std::ifstream icon(root / ("share/icons/hicolor/" + side + "x" + side + "/apps/zenthra.png"), std::ios::binary);
        // The first 24 bytes of a PNG hold its signature and the start of its header chunk: the
        // letters PNG at bytes 1 to 3, the width at 16 to 19 and the height at 20 to 23. The zeros
        // stay in place if the file is missing, and the check for the letters then fails.
        unsigned char header[24] = {};
        icon.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG") << size;
        // PNG stores numbers with the highest byte first, and the two low bytes are enough for
        // these sizes. For 256 they are 1 and 0, and 1 * 256 + 0 = 256; for 48 they are 0 and 48.
        EXPECT_EQ(header[18] * 256 + header[19], size) << "width";
        EXPECT_EQ(header[22] * 256 + header[23], size) << "height";
    }
    EXPECT_FALSE(fs::exists(root / "etc")) << "the machine's settings file is the package's, not the install's";
}

TEST_F(InstalledGameTest, DesktopEntryPassesTheValidatorAndNamesTheLauncherAndIcon)
{
    const fs::path entry = prefix.path() / "share/applications/io.github.zenthra.Zenthra.desktop";
    const std::string report = prefix.file("validate.log");
    // Standard error goes into the same report, and the report must be empty as well. A remark
    // from the validator that leaves its status at 0 therefore still fails the test.
    EXPECT_EQ(
        shellStatus("desktop-file-validate " + shellQuoted(entry.string()) + " >" + shellQuoted(report) + " 2>&1"), 0);
    EXPECT_EQ(readFile(report), "");

    std::ifstream in(entry);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The whole line is compared, so an Exec with a path or further arguments would not pass. The
    // bare name leaves it to the desktop to find the launcher on its PATH.
    EXPECT_TRUE(hasLine(lines, "Exec=zenthra"));
    EXPECT_TRUE(hasLine(lines, "Icon=zenthra"));
    EXPECT_TRUE(hasLine(lines, "StartupWMClass=zenthra"));
    EXPECT_TRUE(hasLine(lines, "Terminal=false")) << "the menu opens no terminal beside the game";
}

// A software centre lists the game by its metainfo, and starts it through
// the desktop entry the metainfo names.
TEST_F(InstalledGameTest, MetainfoPassesTheValidatorAndNamesTheInstalledDesktopEntry)
{
    const fs::path metainfo = prefix.path() / "share/metainfo/io.github.zenthra.Zenthra.metainfo.xml";
    const std::string report = prefix.file("appstream.log");
    // Without network access the result does not depend on whether the addresses named in the
    // metainfo can be reached from the machine that runs the tests.
    EXPECT_EQ(shellStatus("appstreamcli validate --no-net " + shellQuoted(metainfo.string()) + " >" +
                          shellQuoted(report) + " 2>&1"),
              0)
        << readFile(report);
    const std::string text = readFile(metainfo);
    const std::string open = "<launchable type=\"desktop-id\">";
    const size_t start = text.find(open);
    // The test has to stop here if the element is missing: npos plus the tag's length would wrap
    // round to a small number, and the search below would pick up unrelated text.
    ASSERT_NE(start, std::string::npos) << text;
    const size_t end = text.find('<', start + open.size());
    // The id runs from the end of the opening tag to the next '<'. The tag is 30 characters long,
    // so with start at 100 the id begins at 130; if the next '<' is at 163, the length is 163 -
    // 100 - 30 = 33.
    const std::string desktopId = text.substr(start + open.size(), end - start - open.size());
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/applications" / desktopId)) << desktopId;
    // ZENTHRA_VERSION is a string literal that the compiler joins to its neighbours, so the
    // metainfo must list a release with exactly the version this test was built with.
    EXPECT_NE(text.find("<release version=\"" ZENTHRA_VERSION "\""), std::string::npos) << text;
}

TEST_F(InstalledGameTest, ManualPageRendersWithoutAWarning)
{
    const fs::path page = prefix.path() / "share/man/man6/zenthra.6.gz";
    const std::string warnings = prefix.file("man.log");
    const std::string rendered = prefix.file("man.txt");
    // The locale and the width are fixed so that the rendered text is the same on every machine.
    // The page and the warnings go to separate files, because the warnings must be empty while the
    // page is searched for the version.
    EXPECT_EQ(shellStatus("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l " + shellQuoted(page.string()) + " >" +
                          shellQuoted(rendered) + " 2>" + shellQuoted(warnings)),
              0);
    EXPECT_EQ(readFile(warnings), "");
    EXPECT_NE(readFile(rendered).find("zenthra " ZENTHRA_VERSION), std::string::npos) << readFile(rendered);
}

// An install run again may not undo what a player wrote in the installed
// data folder; the game's own files it replaces.
TEST_F(InstalledGameTest, InstallingAgainKeepsThePlayersFilesAndReplacesTheGamesOwn)
{
    const fs::path data = prefix.path() / "share/zenthra";
    const fs::path shader = data / "Zenthra/Shader/blinnPhong.frag";
    // Read before the shader is overwritten below, as this is the text the second install has to
    // bring back.
    const std::string shipped = readFile(shader);
    std::ofstream(data / "ScreenRes.ini") << "1\n1920\n1080\n";
    std::ofstream(data / "Controls.ini") << "volume = 0.5\n";
    std::ofstream(shader) << "not a shader";
    const fs::path oldEntry = prefix.path() / "share/applications/zenthra.desktop";
    // A copy of the present entry under the earlier name plays the part of what an older install
    // left behind.
    fs::copy_file(prefix.path() / "share/applications/io.github.zenthra.Zenthra.desktop", oldEntry);

    // Installs into the same prefix a second time. If this fails the test stops, because the
    // comparisons below would then say nothing about what a completed install keeps or replaces.
    ASSERT_TRUE(test::installGame(prefix.path())) << readFile(prefix.file("install.log"));
    EXPECT_EQ(readFile(data / "ScreenRes.ini"), "1\n1920\n1080\n");
    EXPECT_EQ(readFile(data / "Controls.ini"), "volume = 0.5\n");
    EXPECT_EQ(readFile(shader), shipped);
    EXPECT_FALSE(fs::exists(oldEntry)) << "the entry under its earlier name would show the game twice";
}

// One command line with its complete expected output and exit status. The output is compared as a
// whole, so one extra line from the launcher fails the case.
struct LauncherArguments {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
    int status;
};

// GoogleTest finds PrintTo through the type's namespace, so it has to stay beside the struct.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const LauncherArguments& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would not do here, as it brings in
// ::testing::Test a second time beside the one from InstalledGameTest.
class LauncherArgumentsTest : public InstalledGameTest, public ::testing::WithParamInterface<LauncherArguments> {};

// Without a display: the version needs none, and anything else is answered
// before the launcher looks for one.
TEST_P(LauncherArgumentsTest, AreAnsweredWithoutADisplayOrTheGame)
{
    std::map<std::string, std::string> noDisplay = environment();
    // environment() names no display, yet the tests that wait for a window get one. Leaving these
    // variables out would therefore not take the display away; they have to be set to empty.
    noDisplay["DISPLAY"] = "";
    noDisplay["WAYLAND_DISPLAY"] = "";
    std::vector<std::string> command = {launcher().string()};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    test::GameProcess game(elsewhere.path(), noDisplay, command);
    game.start();
    EXPECT_EQ(game.waitForExit(), GetParam().status);
    EXPECT_EQ(game.output(), GetParam().output);
    EXPECT_FALSE(launcherLeftFolders());
}

// The usage's first line, for a command line the launcher does not take.
const std::string kUsageLine = std::string(app::kUsage).substr(0, std::string(app::kUsage).find('\n') + 1);

// Status 0 goes with a request that was answered, 2 with a command line that was refused. "Empty"
// passes one argument of no length, which is not the same as passing none: without arguments the
// launcher starts the game. The names become part of the test names, so they may hold letters,
// digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LauncherArgumentsTest,
    ::testing::Values(LauncherArguments{"Version", {"--version"}, "zenthra " ZENTHRA_VERSION "\n", 0},
                      LauncherArguments{"Help", {"--help"}, app::kUsage, 0},
                      LauncherArguments{"Unknown", {"--bogus"}, kUsageLine, 2},
                      LauncherArguments{"VersionAndMore", {"--version", "now"}, kUsageLine, 2},
                      LauncherArguments{"RecordWithoutAFile", {"--record"}, kUsageLine, 2},
                      LauncherArguments{"PlayTwoFiles", {"--play", "a.rec", "b.rec"}, kUsageLine, 2},
                      LauncherArguments{"Empty", {""}, kUsageLine, 2}),
    [](const ::testing::TestParamInfo<LauncherArguments>& test) { return std::string(test.param.name); });

// A recording named from the player's folder lands there, though the game
// runs in its own; the installed game plays it back.
TEST_F(InstalledGameTest, RecordsARunWhereThePlayerNamesItAndPlaysItBack)
{
    // The space in the file name checks that the launcher hands the name on as one argument.
    test::GameProcess recording(elsewhere.path(), environment(), {launcher().string(), "--record", "my run.rec"});
    recording.start();
    ASSERT_FALSE(recording.waitForWindow().empty()) << recording.output();
    recording.key("Return", 0.5);
    EXPECT_EQ(recording.holdKeyUntilExit("Escape"), 0) << recording.output();
    const std::string recorded = readFile(elsewhere.path() / "my run.rec");
    // rfind with position 0 tries the start of the text and nothing further, so this asks whether
    // the recording begins with that header.
    EXPECT_EQ(recorded.rfind("zenthra-recording 1 game " ZENTHRA_VERSION " ", 0), 0u) << recorded;
    // The Return pressed above must have reached the file, at the end of one of its lines. A
    // header alone would not pass.
    EXPECT_NE(recorded.find(" ENTER\n"), std::string::npos) << recorded;

    test::GameProcess playback(elsewhere.path(), environment(), {launcher().string(), "--timedemo", "my run.rec"});
    playback.start();
    EXPECT_EQ(playback.waitForExit(60.0), 0) << playback.output();
    EXPECT_TRUE(hasLine(playback.outputLines(), "Resolution: 800x600, FullScreenMode: 0")) << playback.output();
    // The name was given relative to the player's folder, but the report shows the full path, so
    // it was resolved against that folder and not against the one the game runs in.
    EXPECT_NE(playback.output().find("zenthra: timedemo of " + (elsewhere.path() / "my run.rec").string() + ": "),
              std::string::npos)
        << playback.output();
    EXPECT_FALSE(launcherLeftFolders());
}

// What starts the game: the installed launcher, or `make play`'s script in
// a build folder of the test's own.
enum class Starter { Launcher, MakePlay };

// How the game ends: Enter on the final screen it was started on, a fatal
// error at its start (a texture missing), or its display going away.
enum class Ending { EnterOnAFinalScreen, FatalStartUpError, DisplayLost };

// One row holds for both starters: the launcher and the script must give the same status and the
// same last line for the same end. A finalScreen that is not null also decides which binary is
// used.
struct GameEnd {
    const char* name;
    Ending ending;
    const char* finalScreen;  // for EnterOnAFinalScreen: the screen the game starts on
    int status;
    const char* lastLine;
};

// The parameter of GameEndTest is a tuple, which GoogleTest prints element by element, so each of
// the two element types needs its own PrintTo.
void PrintTo(Starter starter, std::ostream* out) { *out << (starter == Starter::Launcher ? "launcher" : "make play"); }
void PrintTo(const GameEnd& end, std::ostream* out) { *out << end.name; }

// Relative to the data folder, so that the same name serves the installed data and the build
// folder's copy.
constexpr char kMissingTexture[] = "Textures/wall6.jpg";

class GameEndTest : public InstalledGameTest, public ::testing::WithParamInterface<std::tuple<Starter, GameEnd>> {
protected:
    // The game the starter runs: the installed one, or the one started on
    // a final screen in its place, with its data.
    std::vector<std::string> starter(const GameEnd& end)
    {
        // This function does more than return a command: it puts the binary and the data in place,
        // so it has to run before the game is started. The test calls it while it builds the
        // GameProcess.
        const bool launcherStarts = std::get<0>(GetParam()) == Starter::Launcher;
        const fs::path game = launcherStarts ? prefix.path() / "libexec/zenthra/zenthra"
                                             : buildFolder.path() / "zenthra";
        // The launcher's case replaces the installed binary, and copy_file would report an error
        // for an existing target without overwrite_existing. A null finalScreen selects the
        // ordinary game.
        fs::copy_file(end.finalScreen ? ZENTHRA_FINAL_SCREEN_GAME : ZENTHRA_GAME_BINARY, game,
                      fs::copy_options::overwrite_existing);
        const fs::path data = launcherStarts ? prefix.path() / "share/zenthra" : buildFolder.path() / "run";
        if (!launcherStarts) {
            fs::create_directories(data);
            test::copyRuntimeData(data);
        }
        // Comes after the copy of the data above, which would otherwise put the texture back into
        // the build folder.
        if (end.ending == Ending::FatalStartUpError)
            fs::remove(data / kMissingTexture);
        if (launcherStarts)
            return {launcher().string()};
        // Gives the script's run the same small window that the launcher is told of through
        // ZENTHRA_SETTINGS. Written after the data is copied, so that a shipped ScreenRes.ini
        // cannot take its place.
        std::ofstream(data / "ScreenRes.ini") << kSettings;
        return {"/bin/bash", ZENTHRA_SOURCE_DIR "/scripts/play.sh", buildFolder.path().string()};
    }

    static constexpr char kSettings[] = "0\n640\n480\n";
    test::TempDir buildFolder;
};

// The end from the game-over or won screen has the status of a fatal
// error; the starter reports it as the normal end it is, and a fatal error
// still as the failure it is, with the game's message. A display that went
// away is neither: the game's line, and Xlib's status for it.
TEST_P(GameEndTest, IsReportedAsTheGameEnded)
{
    const GameEnd& end = std::get<1>(GetParam());
    const fs::path settings = elsewhere.path() / "settings.ini";
    std::ofstream(settings) << kSettings;
    std::map<std::string, std::string> variables = environment(settings.string());
    // The variable is set just for the rows that use the final-screen binary, and its value names
    // the screen to start on.
    if (end.finalScreen)
        variables["ZENTHRA_TEST_FINAL_SCREEN"] = end.finalScreen;
    test::GameProcess game(elsewhere.path(), variables, starter(end));
    game.start();
    switch (end.ending) {
    case Ending::EnterOnAFinalScreen:
        ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
        EXPECT_EQ(game.holdKeyUntilExit("Return"), end.status) << game.output();
        break;
    // No window is waited for here, as the game is expected to stop while it is still starting.
    case Ending::FatalStartUpError: EXPECT_EQ(game.waitForExit(), end.status) << game.output(); break;
    case Ending::DisplayLost:
        ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
        // The window has to be there first. Cutting the connection earlier would test a start
        // without a display instead of a game that loses its display while it runs.
        game.killConnection();
        EXPECT_EQ(game.waitForExit(), end.status) << game.output();
        break;
    }
    const std::vector<std::string> lines = game.outputLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), end.lastLine) << game.output();
    // The message must appear exactly once for an end with status 0 and not at all otherwise. So
    // GameOverScreen expects one such line, while FatalStartUpError with 255 and DisplayLost with
    // 1 expect none.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("ended normally") != std::string::npos; }),
              end.status == 0 ? 1 : 0)
        << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    // Started with no terminal, as from the menu: the launcher shows a failure in a dialog.
    const bool dialog = std::get<0>(GetParam()) == Starter::Launcher && end.status != 0;
    // Compares two truth values, so it checks both sides: a failure under the launcher must show
    // the last line in a dialog, and neither a normal end nor the script may show it.
    EXPECT_EQ(dialogShown().find(end.lastLine) != std::string::npos, dialog) << dialogShown();
}

const GameEnd kGameEnds[] = {
    {"GameOverScreen", Ending::EnterOnAFinalScreen, "game-over", 0, "zenthra: game over; the game ended normally"},
    {"WonScreen", Ending::EnterOnAFinalScreen, "won", 0, "zenthra: you won; the game ended normally"},
    {"FatalStartUpError", Ending::FatalStartUpError, nullptr, 255, "Failed to load Texture"},
    {"DisplayLost", Ending::DisplayLost, nullptr, 1, "zenthra: the display connection was lost"},
};

// Two starters times four ends make eight tests, with names such as LauncherGameOverScreen and
// MakePlayDisplayLost.
INSTANTIATE_TEST_SUITE_P(Ends, GameEndTest,
                         ::testing::Combine(::testing::Values(Starter::Launcher, Starter::MakePlay),
                                            ::testing::ValuesIn(kGameEnds)),
                         [](const ::testing::TestParamInfo<std::tuple<Starter, GameEnd>>& test) {
                             // The first part has to be a std::string, because two plain character
                             // pointers cannot be joined with +.
                             return std::string(std::get<0>(test.param) == Starter::Launcher ? "Launcher"
                                                                                             : "MakePlay") +
                                    std::get<1>(test.param).name;
                         });

// The launcher waits for the game as its child; the terminal it was started
// at is still where the game's fatal error waits for a key.
TEST_F(InstalledGameTest, AFatalErrorStillWaitsForAKeyAtTheLaunchersTerminal)
{
    fs::remove(prefix.path() / "share/zenthra/Textures/wall6.jpg");
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.startAtATerminal();
    ASSERT_TRUE(game.waitForOutput("Press any key to continue")) << game.output();
    // A game that prints the prompt and then exits could still be seen running for a moment. After
    // half a second it must really be waiting.
    test::sleepSeconds(0.5);
    EXPECT_TRUE(game.running()) << "waiting for the key";
    // The newline completes the line, so that a terminal still in line mode hands the key over to
    // the reader.
    game.typeOnTerminal("x\n");
    EXPECT_EQ(game.waitForExit(), 255);
    EXPECT_TRUE(hasLine(game.outputLines(), "Failed to load Texture")) << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    EXPECT_EQ(dialogShown(), "") << "the terminal shows it";
}

class MenuFailureTest : public InstalledGameTest, public ::testing::WithParamInterface<const char*> {};

// From the desktop's menu nothing shows the console: a fatal error is shown
// in the dialog of the first program there is, with the line that says
// which file is missing, and nothing waits for a key no one can press.
TEST_P(MenuFailureTest, ShowsTheGamesLastLinesInADialogAndKeepsTheConsole)
{
    const std::string tool = GetParam();
    // SetUp has already placed a zenity, which must go before the launcher can fall back to
    // xmessage. The shell command that follows searches the test program's own PATH, where the
    // test's bin folder does not stand, so it finds a zenity of the machine's alone.
    if (tool == "xmessage") {
        removeDialogTool("zenity");
        if (shellStatus("command -v zenity >/dev/null") == 0)
            GTEST_SKIP() << "this machine has a zenity of its own, which the launcher would take first";
    }
    // For zenity this writes the script from SetUp again; for xmessage it adds the one tool the
    // launcher is meant to find.
    addDialogTool(tool);
    const fs::path missing = prefix.path() / "share/zenthra/Textures/wall6.jpg";
    fs::remove(missing);
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.start();
    EXPECT_EQ(game.waitForExit(), 255) << game.output();
    const std::string shown = dialogShown();
    EXPECT_NE(shown.find("Zenthra stopped on an error:"), std::string::npos) << shown;
    // The full path is expected, so a player can tell which file of the install is missing.
    EXPECT_NE(shown.find("zenthra: cannot open " + missing.string()), std::string::npos) << shown;
    EXPECT_NE(shown.find("Failed to load Texture"), std::string::npos) << shown;
    // The resolution is printed on an ordinary start too and says nothing about the error, so it
    // must not take up room in the dialog.
    EXPECT_EQ(shown.find("Resolution:"), std::string::npos) << shown;
    // Only the zenity script keeps its arguments. The one for xmessage keeps standard input, where
    // an option would never show.
    if (tool == "zenity") {
        EXPECT_NE(shown.find("--no-markup"), std::string::npos) << "a path is shown as it is, never as markup";
    }
    const std::vector<std::string> lines = game.outputLines();
    EXPECT_TRUE(hasLine(lines, "Failed to load Texture")) << "the console still reaches the launcher's output";
    EXPECT_EQ(game.output().find("Press any key"), std::string::npos) << game.output();
    EXPECT_FALSE(launcherLeftFolders());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MenuFailureTest, ::testing::Values("zenity", "xmessage"),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

struct StopSignal {
    const char* name;
    int number;
};

void PrintTo(const StopSignal& stop, std::ostream* out) { *out << stop.name; }

class LauncherSignalTest : public InstalledGameTest, public ::testing::WithParamInterface<StopSignal> {};

// A desktop's logout, a terminal's Ctrl-C or a kill reach the launcher
// alone; the game it started goes with it, and so does its private folder.
TEST_P(LauncherSignalTest, EndsTheGameRemovesThePrivateFolderAndEndsByTheSameSignal)
{
    const fs::path settings = elsewhere.path() / "settings.ini";
    std::ofstream(settings) << "0\n640\n480\n";
    test::GameProcess game(elsewhere.path(), environment(settings.string()), {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    // Asserted before the signal is sent, since the check at the end that the folder is gone means
    // something only if it was there.
    ASSERT_TRUE(launcherLeftFolders());
    game.signal(GetParam().number);
    // The status follows the shell's rule of 128 plus the signal's number: 143 for SIGTERM, 130
    // for SIGINT, 129 for SIGHUP.
    EXPECT_EQ(game.waitForExit(), 128 + GetParam().number) << game.output();
    // Asked right after the launcher's exit, with no time allowed, so the launcher has to see its
    // game end before it ends itself. The test for SIGKILL below has to wait instead.
    EXPECT_FALSE(game.groupRunning()) << "the game outlived its launcher";
    EXPECT_FALSE(launcherLeftFolders());
}

INSTANTIATE_TEST_SUITE_P(Signals, LauncherSignalTest,
                         ::testing::Values(StopSignal{"Terminate", SIGTERM}, StopSignal{"Interrupt", SIGINT},
                                           StopSignal{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<StopSignal>& test) { return std::string(test.param.name); });

// A launcher killed outright can pass nothing on and remove nothing: its
// game ends with it all the same, and the next start removes the folder it
// left, but not the folder of a launcher that still runs.
TEST_F(InstalledGameTest, KilledOutrightItsGameEndsAndTheNextStartRemovesItsFolder)
{
    const fs::path settings = elsewhere.path() / "settings.ini";
    std::ofstream(settings) << "0\n640\n480\n";
    test::GameProcess running(elsewhere.path(), environment(settings.string()), {launcher().string()});
    running.start();
    ASSERT_FALSE(running.waitForWindow().empty()) << running.output();
    // Has to be read while this launcher is the sole one running. Once there are two folders, the
    // order of a directory listing would not tell which belongs to whom.
    const fs::path livingFolder = fs::directory_iterator(home.path() / "tmp")->path();

    test::GameProcess killed(elsewhere.path(), environment(settings.string()), {launcher().string()});
    killed.start();
    ASSERT_FALSE(killed.waitForWindow().empty()) << killed.output();
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.path() / "tmp"))
        folders.push_back(entry.path());
    // Each launcher must have a folder of its own. With a shared one, removing it for one game
    // would take it from the other.
    ASSERT_EQ(folders.size(), 2u);
    killed.signal(SIGKILL);
    EXPECT_EQ(killed.waitForExit(), 128 + SIGKILL);
    bool gameEnded = false;
    // The launcher is gone at once, but its game may take a moment longer to end. The loop asks up
    // to 200 times with 0.05 seconds between, so it allows about 10 seconds and stops early when
    // the group has ended.
    for (int tries = 0; tries < 200 && !gameEnded; ++tries) {
        gameEnded = !killed.groupRunning();
        test::sleepSeconds(0.05);
    }
    EXPECT_TRUE(gameEnded) << "the game outlived its launcher";
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.path() / "tmp"))
        left.push_back(entry.path());
    EXPECT_EQ(left.size(), 2u) << "a launcher killed outright removes nothing";

    test::GameProcess another(elsewhere.path(), environment(settings.string()), {launcher().string()});
    another.start();
    ASSERT_FALSE(another.waitForWindow().empty()) << another.output();
    std::vector<fs::path> now;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.path() / "tmp"))
        now.push_back(entry.path());
    // Of the two folders left, one is removed and the new launcher adds its own, so the count is
    // again 2 - 1 + 1 = 2. The number alone could not show which was removed, hence the check of
    // livingFolder that follows.
    EXPECT_EQ(now.size(), 2u) << "the killed launcher's folder is gone, the two running ones stay";
    EXPECT_TRUE(fs::exists(livingFolder)) << "the folder of a launcher that runs";
    EXPECT_EQ(another.holdKeyUntilExit("Escape"), 0) << another.output();
    EXPECT_EQ(running.holdKeyUntilExit("Escape"), 0) << running.output();
    // Both remaining launchers have ended by now, so the folder must be empty; this also covers
    // what the killed one had left.
    EXPECT_FALSE(launcherLeftFolders());
}

// What a desktop matches to the menu entry's StartupWMClass; the title, found by the window search, is
// the game's name and the frame rate.
TEST_F(InstalledGameTest, WindowCarriesTheClassTheDesktopEntryNames)
{
    test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    // An X window's class property holds two strings, the instance and the class. Both are
    // expected to be the name in the entry's StartupWMClass line.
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
    // Lets the game run on for a second after Return, so that errors printed once play begins are
    // in the output that is searched below.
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
    // Compares the whole listing and not single names, so a file of whatever name dropped into the
    // player's folder fails the test. console.txt is the one entry expected there.
    EXPECT_EQ(left, std::vector<std::string>{"console.txt"});
    EXPECT_FALSE(launcherLeftFolders());
}

// Where a player's own settings file comes from.
struct SettingsCase {
    const char* name;
    bool fromEnvironment;  // else from the player's configuration folder
    const char* fileName;
    // Has a default so that the rows without it, among them those of PlayerControlsTest, can leave
    // it out.
    bool gigabyte = false;  // its three lines, then nothing to a gigabyte
};

void PrintTo(const SettingsCase& setting, std::ostream* out) { *out << setting.name; }

class PlayerSettingsTest : public InstalledGameTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PlayerSettingsTest, OpenTheWindowTheyAskForAndRunNothingInTheirPath)
{
    const SettingsCase& setting = GetParam();
    // The folder for the environment's case has a space in its name, so the path needs care even
    // before the file's own name is added.
    const fs::path folder = setting.fromEnvironment ? elsewhere.path() / "my settings" : home.path() / "config/zenthra";
    fs::create_directories(folder);
    const fs::path file = folder / setting.fileName;
    std::ofstream(file) << "0\n640\n480\n";
    // Growing the file leaves its three lines at the start and fills the rest with zero bytes up
    // to 1,073,741,824. The size is set without writing the data, so on file systems with sparse
    // files it takes hardly any disk space. The window size must still be read correctly.
    if (setting.gigabyte)
        fs::resize_file(file, 1ull << 30);

    // When the file lies in the configuration folder the variable stays empty, so the launcher has
    // to find the file by itself.
    test::GameProcess game(elsewhere.path(), environment(setting.fromEnvironment ? file.string() : ""),
                           {launcher().string()});
    game.start();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.output();
    EXPECT_EQ(game.windowSize(), std::make_pair(640, 480));
    EXPECT_TRUE(launcherLeftFolders()) << "the game runs in a private folder while it plays";
    EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
    EXPECT_EQ(game.outputLines().at(0), "Resolution: 640x480, FullScreenMode: 0") << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    // The file's name holds a touch command in two forms of shell substitution. If a shell
    // evaluated the path, a file called injected would appear in the folder that shell was working
    // in, so the likely ones are searched.
    for (const fs::path& place : {elsewhere.path(), folder, home.path()})
        EXPECT_FALSE(fs::exists(place / "injected")) << place;
}

// The name holds a single quote without its partner, a dollar substitution, backticks and a
// semicolon, so that wrapping it in simple quotes is not enough. It has no slash, as it must stay
// one file name inside the folder.
INSTANTIATE_TEST_SUITE_P(Sources, PlayerSettingsTest,
                         ::testing::Values(SettingsCase{"EnvironmentPathWithShellCharacters", true,
                                                        "a b'$(touch injected)`touch injected`;.ini"},
                                           SettingsCase{"ConfigurationFolder", false, "ScreenRes.ini"},
                                           SettingsCase{"GigabyteFromTheEnvironment", true, "huge.ini", true}),
                         [](const ::testing::TestParamInfo<SettingsCase>& test) {
                             return std::string(test.param.name);
                         });

// The machine's settings file, which the package installs in /etc, applies
// to every player who keeps none of their own, in place of the data
// folder's copy; the player's own still comes first.
TEST_F(InstalledGameTest, TheMachinesSettingsComeAfterThePlayersOwnAndBeforeTheDataFolders)
{
    // The install makes no etc folder, as the layout test checks, so the test creates the
    // machine's file itself, under the prefix.
    fs::create_directories(prefix.path() / "etc/zenthra");
    std::ofstream(prefix.path() / "etc/zenthra/ScreenRes.ini") << "0\n640\n480\n";
    // A function that returns a value cannot use ASSERT_, which leaves with a plain return. If no
    // window opens it gives 0 by 0 instead, which matches none of the expected sizes and so fails
    // the comparison at the call.
    const auto windowOfAStart = [&] {
        test::GameProcess game(elsewhere.path(), environment(), {launcher().string()});
        game.start();
        if (game.waitForWindow().empty())
            return std::make_pair(0, 0);
        const std::pair<int, int> size = game.windowSize();
        EXPECT_TRUE(launcherLeftFolders()) << "the game runs in a private folder while it plays";
        EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << game.output();
        return size;
    };
    EXPECT_EQ(windowOfAStart(), std::make_pair(640, 480));
    // Created after the first start, so that start had no file of the player's. The sizes tell the
    // sources apart: 800x600 from the data folder, 640x480 from the machine's file, 720x540 from
    // the player's.
    fs::create_directories(home.path() / "config/zenthra");
    std::ofstream(home.path() / "config/zenthra/ScreenRes.ini") << "0\n720\n540\n";
    EXPECT_EQ(windowOfAStart(), std::make_pair(720, 540));
    EXPECT_FALSE(launcherLeftFolders());
}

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
    // Counts the lines that begin with the game's name. Exactly one is allowed, so the bad value
    // is reported once and nothing else is.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("zenthra:", 0) == 0; }),
              1)
        << game.output();
    EXPECT_FALSE(launcherLeftFolders());
    for (const fs::path& place : {elsewhere.path(), folder, home.path()})
        EXPECT_FALSE(fs::exists(place / "injected")) << place;
}

// There is no gigabyte row as there is for the settings: a controls file that is too large is
// refused, which a later test checks.
INSTANTIATE_TEST_SUITE_P(Sources, PlayerControlsTest,
                         ::testing::Values(SettingsCase{"EnvironmentPathWithShellCharacters", true,
                                                        "c d'$(touch injected)`touch injected`;.ini"},
                                           SettingsCase{"ConfigurationFolder", false, "Controls.ini"}),
                         [](const ::testing::TestParamInfo<SettingsCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(InstalledGameTest, BothFilesOfThePlayersOwnApplyTogether)
{
    // Each file leaves its own mark: the window's size shows that the settings were read, and the
    // complaint about "loud" that the controls were. So neither file may keep the other from being
    // found.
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
    // Writes 70 * 1024 = 71,680 bytes, so the launcher's limit has to lie below that.
    std::ofstream(huge) << std::string(70 * 1024, '#');
    const std::pair<fs::path, std::string> cases[] = {
        {missing, "zenthra: cannot read the controls file " + missing.string()},
        {pipe, "zenthra: cannot read the controls file " + pipe.string()},
        {huge, "zenthra: the controls file " + huge.string() + " is too large to be one"},
    };
    // Each case starts a new launcher, and the folder check stands inside the loop so that a
    // leftover is tied to the case that caused it.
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
    // The whole output is compared, so the hint must be all that is printed. It ends with the
    // launcher's own command, while the same hint from the Makefile ends with "make play".
    EXPECT_EQ(game.output(),
              "No display found: Zenthra needs a graphical desktop. Without one, run it in a virtual "
              "display: xvfb-run -a zenthra\n");
}

// Without a display `make play` says so before it configures or builds
// anything, which would take a while for nothing.
TEST_F(InstalledGameTest, WithoutADisplayMakePlaySaysSoBeforeItBuilds)
{
    const fs::path build = elsewhere.path() / "build";
    std::map<std::string, std::string> noDisplay = environment();
    noDisplay["DISPLAY"] = "";
    noDisplay["WAYLAND_DISPLAY"] = "";
    // Nothing of a make that runs the tests reaches this one.
    for (const char* variable : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL"})
        noDisplay[variable] = "";
    // With -C make would announce the folder it enters as its first line, and the check of the
    // first line below would fail; --no-print-directory prevents that. BUILD_DIR points to a
    // folder that does not exist yet, so a build that began would show itself by creating it.
    test::GameProcess make(
        elsewhere.path(), noDisplay,
        {"/usr/bin/make", "--no-print-directory", "-C", ZENTHRA_SOURCE_DIR, "play", "BUILD_DIR=" + build.string()});
    make.start();
    // GNU make ends with 2 when a recipe fails, whatever status the recipe itself had.
    EXPECT_EQ(make.waitForExit(), 2);
    const std::vector<std::string> lines = make.outputLines();
    ASSERT_FALSE(lines.empty());
    // Only the first line is compared, because make adds an error line of its own after a failed
    // recipe.
    EXPECT_EQ(lines.front(),
              "No display found: Zenthra needs a graphical desktop. Without one, run it in a virtual "
              "display: xvfb-run -a make play")
        << make.output();
    EXPECT_FALSE(fs::exists(build)) << make.output();
}

struct UnusableSettings {
    const char* name;
    // A plain function pointer, so the rows can use a lambda as long as it captures nothing.
    void (*make)(const fs::path& file);  // nothing: the file is missing
    const char* message;                 // before the path
    const char* after;                   // after the path
};

void PrintTo(const UnusableSettings& c, std::ostream* out) { *out << c.name; }

class UnusableSettingsTest : public InstalledGameTest, public ::testing::WithParamInterface<UnusableSettings> {};

// A pipe would hold the copy up for ever.
TEST_P(UnusableSettingsTest, EndTheLauncherWithAMessageAtOnce)
{
    const UnusableSettings& c = GetParam();
    const fs::path file = elsewhere.path() / "my settings.ini";
    // With no function the path is left alone, and the launcher is given the name of a file that
    // was never made.
    if (c.make)
        c.make(file);
    test::GameProcess game(elsewhere.path(), environment(file.string()), {launcher().string()});
    game.start();
    EXPECT_EQ(game.waitForExit(), 1);
    // Puts the expected line together around the path: "zenthra: ", then "cannot read the settings
    // file ", the path, and an ending that is empty in both rows.
    const std::string message = std::string("zenthra: ") + c.message + file.string() + c.after;
    EXPECT_EQ(game.output(), message + "\n");
    // The zenity script keeps one argument a line, so the text option can be found by its name
    // together with the message. The player sees in the dialog the same words as on the console.
    EXPECT_NE(dialogShown().find("--text=" + message), std::string::npos) << dialogShown();
    EXPECT_FALSE(launcherLeftFolders());
}

// mkfifo makes a pipe that nobody writes to, so opening it for reading in the usual way would wait
// without end. The test therefore needs the launcher to look at the kind of file before it reads.
INSTANTIATE_TEST_SUITE_P(Files, UnusableSettingsTest,
                         ::testing::Values(UnusableSettings{"Missing", nullptr, "cannot read the settings file ", ""},
                                           UnusableSettings{"Pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0644); },
                                                            "cannot read the settings file ", ""}),
                         [](const ::testing::TestParamInfo<UnusableSettings>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace zenthra
