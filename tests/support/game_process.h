#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

#include "tests/support/private_display.h"
#include "tests/support/tree_memory_watch.h"

struct _XDisplay;

namespace zenthra::test {

// The real game binary run as a player runs it: in a folder of the test's
// choosing, on a private X display, with no standard input, its console
// output collected in a file. Keys and mouse go through xdotool.
class GameProcess {
public:
    // `environment` entries override the test's own (an empty DISPLAY runs
    // the game without any display). Unless they name another, the game's
    // sound goes to OpenAL Soft's null output, which mixes as a sound card
    // would and plays nothing: a test never sounds through the machine's
    // speakers. `command` (program, then arguments)
    // replaces the built game binary, for instance with an installed launcher;
    // it runs in a process group of its own, which is killed as a whole.
    explicit GameProcess(std::filesystem::path workingDirectory, std::map<std::string, std::string> environment = {},
                         std::vector<std::string> command = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void start();
    // Before start: a window manager (openbox) on the display, which decorates
    // and places the game's window and makes it full screen as a desktop
    // does; false when none took the display in time.
    bool runWindowManager();
    // Before start: standard error goes to a file of its own, read by
    // errorOutput, instead of joining the console output.
    void separateErrorOutput() { errorFile = folder / "errors.txt"; }
    // Starts it with a terminal of the test's own as standard input, as a
    // player's terminal would be, so that it may wait there for a key.
    void startAtATerminal();
    // Types `text` on that terminal.
    void typeOnTerminal(const std::string& text);
    // The X window id of the game's window once it shows frames (its title
    // is then the frame rate), or empty when that does not happen in time.
    std::string waitForWindow(double seconds = 30.0);
    // Holds a key (xdotool's names: Return, Escape, F1, w ...) for a while.
    void key(const std::string& name, double holdSeconds = 0.3);
    // Holds a key down until the console output holds `text`, so that however
    // slowly frames come the game sees it, then lets it go for a few frames'
    // time; false when the text did not come within `seconds`.
    bool keyUntilOutput(const std::string& name, const std::string& text, double seconds = 30.0);
    // Holds a key down until the game has ended, so that however slowly
    // frames come the game sees it; returns the exit status as waitForExit.
    int holdKeyUntilExit(const std::string& name, double seconds = 30.0);
    void moveMouse(int dx, int dy);
    // The same movement in small steps, each taken in by the game before the
    // next (the captured pointer is back at the window's centre), so that
    // none of it is lost at the window's edge.
    void moveMouseInSteps(int dx, int dy);
    // Asks for a new size of the game's window, as a player dragging its
    // corner does, and waits until the X server has it.
    bool resizeWindow(int width, int height);
    // Puts the pointer at (x, y) on the screen; before start() too.
    void movePointerTo(int x, int y);
    void click(double holdSeconds = 0.2);
    // Width and height of the game's window, as the X server has it.
    std::pair<int, int> windowSize();
    // The window's WM_CLASS: its instance name and its class name.
    std::pair<std::string, std::string> windowClass();
    void saveScreenshot(const std::string& pngPath);
    // The game's window alone, as the X server shows it.
    void saveWindowPicture(const std::string& pngPath);

    // The ways a window goes away: the window manager's close request
    // (WM_DELETE_WINDOW, the title bar's close button), the window destroyed
    // by another client, and the game's connection to the X server killed.
    void requestClose();
    void destroyWindow();
    void killConnection();
    // Focus moves to a window of another client, and back to the game.
    void focusAnotherWindow();
    void focusGameWindow();
    // Whether a client holds the pointer: another client cannot grab it then.
    bool pointerGrabbed();
    // Waits until the pointer is held, or free, as `grabbed` says; false when
    // it is not so in time. The game takes or gives it back in its next
    // frame, which a slow build under load may take a while to reach.
    bool waitForPointerGrabbed(bool grabbed, double seconds = 15.0);
    // How many top-level windows are mapped on the display.
    int visibleWindows();
    // Waits until the console output holds `text`; false when it does not in time.
    bool waitForOutput(const std::string& text, double seconds = 30.0);

    // Exit status, or 128 + signal number for a killed process, or -1 when
    // it was still running after `seconds` (it is then killed).
    int waitForExit(double seconds = 30.0);
    bool running();
    // Sends `number` to the started command alone, not to its children.
    void signal(int number);
    // Whether any process of the command's group runs, the command's
    // children too (a launcher's game), even once the command has ended.
    bool groupRunning() const;
    // The game's peak resident memory in megabytes, as the kernel counted it
    // for the whole process; known once it has ended, 0 before.
    double peakMegabytes() const { return peakKilobytes / 1024.0; }
    // The most the command and every process it started (the game's model
    // checkers, a launcher's game) held at once, added up, as often sampled.
    double peakTreeMegabytes() const { return treeMemory.peakMegabytes(); }
    std::string output() const;
    std::string errorOutput() const;
    std::vector<std::string> outputLines() const;
    // Every line a sanitizer or Xlib printed about a fault; empty when none did.
    std::string faultReport() const;

private:
    std::string xdotool(const std::string& arguments);
    void killGroup();
    bool connectOtherClient();
    // The last frame's time, from the frame rate in the title; 0 when unknown.
    double frameSeconds();

    PrivateDisplay display;
    std::filesystem::path folder;
    std::map<std::string, std::string> extraEnvironment;
    std::vector<std::string> commandLine;
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
    pid_t pid = -1;
    pid_t group = -1;
    pid_t windowManager = -1;
    int status = -1;
    long peakKilobytes = 0;
    TreeMemoryWatch treeMemory;
    std::string windowId;
    _XDisplay* otherClient = nullptr;
    int terminal = -1;
};

// Links the built runtime folder's data ("Zenthra/", "Textures/", "Models/", "Sounds/")
// into `folder`, so the game can start there with a settings file of the test's own.
void linkRuntimeData(const std::filesystem::path& folder);
// Copies the same data into `folder`, for a test that breaks one of its files.
void copyRuntimeData(const std::filesystem::path& folder);

// Runs a shell command and returns what it printed on standard output.
std::string runCommand(const std::string& command);

// Single-quoted for the shell, for a test's own commands.
std::string shellQuoted(const std::string& text);
// Runs a shell command and returns its exit status, -1 when it did not exit.
int shellStatus(const std::string& command);
// Installs the built game under `prefix` as a player installs it, the
// installer's output in `prefix`/install.log; true when that succeeded. The
// launcher is then `prefix`/bin/zenthra.
bool installGame(const std::filesystem::path& prefix);

void sleepSeconds(double seconds);

}  // namespace zenthra::test
