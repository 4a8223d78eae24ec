/*
 * Runs a command in a process group of its own on a private X display, drives it through xdotool
 * and plain Xlib calls, and watches its window title, console file and exit status. start builds
 * the environment and spawns the command; waitForWindow must then succeed before the calls that
 * address the game's window, since it alone sets windowId. Whichever of running and killGroup
 * reaps the command records its peak memory and puts pid back to -1, while group keeps the number
 * so that children left behind can still be found. Console output is read from its file anew on
 * each look.
 */
#include "tests/support/game_process.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/mesa_driver.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace zenthra::test {

namespace {

// A file that does not exist yet reads as empty text, so a wait may look before the game has
// written anything.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// xdotool ends its answers with a newline, which would otherwise become part of a window id or a
// title.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Lines that only a sanitizer or Xlib prints.
bool isFaultLine(const std::string& line)
{
    // "Sanitizer" is found inside AddressSanitizer and LeakSanitizer alike, and "runtime error:"
    // is how the undefined behaviour sanitizer words its findings.
    for (const char* mark : {"Sanitizer", "runtime error:", "X Error of failed request", "XIO:", "X connection to"}) {
        if (line.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

void linkRuntimeData(const std::filesystem::path& folder)
{
    const std::filesystem::path runtime = ZENTHRA_RUNTIME_DIR;
    for (const char* name : {"Zenthra", "Textures", "Models", "Sounds"}) {
        // A folder that is missing from the runtime is passed over here, whereas the copy in
        // copyRuntimeData throws for it.
        if (std::filesystem::exists(runtime / name))
            std::filesystem::create_directory_symlink(runtime / name, folder / name);
    }
}

void copyRuntimeData(const std::filesystem::path& folder)
{
    const std::filesystem::path runtime = ZENTHRA_RUNTIME_DIR;
    for (const char* name : {"Zenthra", "Textures", "Models", "Sounds"})
        std::filesystem::copy(runtime / name, folder / name, std::filesystem::copy_options::recursive);
}

std::string runCommand(const std::string& command)
{
    std::string result;
    // Only standard output comes through the pipe. The exit status is dropped at pclose, so an
    // empty result can mean a command that failed as well as one that printed nothing; shellStatus
    // is there for the status.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.append(buffer, got);
    pclose(pipe);
    return result;
}

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    // Nothing can be escaped within single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int shellStatus(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool installGame(const std::filesystem::path& prefix)
{
    // The shell opens install.log before cmake runs, so `prefix` must exist already or the command
    // fails.
    return shellStatus(shellQuoted(ZENTHRA_CMAKE_COMMAND) + " --install " + shellQuoted(ZENTHRA_BUILD_DIR) +
                       " --prefix " + shellQuoted(prefix.string()) + " >" +
                       shellQuoted((prefix / "install.log").string()) + " 2>&1") == 0;
}

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The parameter has been moved from by the time outputFile is built, so that path comes from the
// member `folder`, which is declared earlier and therefore set first.
GameProcess::GameProcess(std::filesystem::path workingDirectory, std::map<std::string, std::string> environment,
                         std::vector<std::string> command)
    : folder(std::move(workingDirectory)),
      extraEnvironment(std::move(environment)),
      commandLine(std::move(command)),
      outputFile(folder / "console.txt")
{
    // emplace leaves an entry that is already there alone, which is how a DISPLAY or
    // ALSOFT_DRIVERS from the caller wins over these two.
    extraEnvironment.emplace("DISPLAY", display.name());
    extraEnvironment.emplace("ALSOFT_DRIVERS", "null");
    if (commandLine.empty())
        commandLine.push_back(ZENTHRA_GAME_BINARY);
    addSanitizerEnvironment(extraEnvironment);
}

// DISPLAY is set for this one shell command, so the test's own environment stays unchanged. Error
// messages are dropped, and callers see a failure only as empty or missing output.
std::string GameProcess::xdotool(const std::string& arguments)
{
    return runCommand("DISPLAY=" + display.name() + " xdotool " + arguments + " 2>/dev/null");
}

GameProcess::~GameProcess()
{
    if (running())
        killGroup();
    // The command may have ended by itself and left children, such as a launcher's game, in its
    // group.
    if (groupRunning())
        kill(-group, SIGKILL);
    // The window manager is not in the game's group, so it is ended and reaped separately. This
    // and the connection below end before `display` does, because members are destroyed after this
    // body.
    if (windowManager > 0) {
        kill(windowManager, SIGTERM);
        waitpid(windowManager, nullptr, 0);
    }
    if (otherClient)
        XCloseDisplay(otherClient);
    if (terminal >= 0)
        close(terminal);
}

// Call this only right after running() returned true, as both callers do: with pid at -1, the
// negated number would name process 1. It leaves `status` alone, so a caller reports the forced
// end itself.
void GameProcess::killGroup()
{
    treeMemory.stop();
    kill(-pid, SIGKILL);
    rusage usage{};
    // wait4 reaps like waitpid and also hands over the resource usage, whose ru_maxrss Linux
    // counts in kilobytes.
    wait4(pid, nullptr, 0, &usage);
    peakKilobytes = usage.ru_maxrss;
    pid = -1;
}

bool GameProcess::runWindowManager()
{
    if (!connectOtherClient())
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The private display comes first and an inherited DISPLAY is skipped, so the name appears
    // just once.
    std::vector<std::string> environment = {"DISPLAY=" + display.name()};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("DISPLAY=", 0) != 0)
            environment.push_back(*entry);
    // These pointers lead into the strings of `environment`, which must not grow or change from
    // here until the spawn.
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string name = "openbox";
    char* argv[] = {name.data(), nullptr};
    const bool spawned = posix_spawnp(&windowManager, "openbox", &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) {
        // A failed spawn leaves the pid unspecified; -1 keeps the destructor from signalling a
        // stray number.
        windowManager = -1;
        return false;
    }
    // An EWMH window manager names its check window on the root once it manages the display.
    const Atom check = XInternAtom(otherClient, "_NET_SUPPORTING_WM_CHECK", False);
    // 200 looks, 0.05 seconds apart, give the window manager about ten seconds.
    for (int tries = 0; tries < 200; ++tries) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        // The call also succeeds when the property is absent and then returns no items, so the
        // count has to be checked too.
        const bool found = XGetWindowProperty(otherClient, DefaultRootWindow(otherClient), check, 0, 1, False,
                                              AnyPropertyType, &type, &format, &items, &after, &value) == Success &&
                           items == 1;
        if (value)
            XFree(value);
        if (found)
            return true;
        sleepSeconds(0.05);
    }
    return false;
}

void GameProcess::startAtATerminal()
{
    // O_NOCTTY keeps the terminal from becoming the test's controlling one, and O_CLOEXEC keeps
    // this master end out of the spawned programs. The game gets the other end, opened by name in
    // start.
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Nothing is started when the terminal cannot be set up, so running() stays false.
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        return;
    start();
}

void GameProcess::typeOnTerminal(const std::string& text)
{
    if (terminal >= 0) [[maybe_unused]]
        const ssize_t written = write(terminal, text.data(), text.size());
}

void GameProcess::start()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // An inherited variable that extraEnvironment also names is left out, so no name appears
        // twice: "DISPLAY=:0" is cut at the first "=" to "DISPLAY", which is in the map.
        if (!extraEnvironment.count(text.substr(0, text.find('='))))
            environment.push_back(text);
    }
    for (const auto& [name, value] : extraEnvironment)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string input = terminal >= 0 ? ptsname(terminal) : "/dev/null";
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), terminal >= 0 ? O_RDWR : O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicating the descriptor makes both streams share one file position, so their lines follow
    // each other. Opening the same file twice would let them overwrite one another. Standard
    // output has to be opened first, as the actions run in order.
    if (errorFile.empty())
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // The change of folder comes after the files are opened, so a relative output path is still
    // taken from the test's own current folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's pid, which is why a negated pid reaches
    // the command and its children together.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (std::string& argument : commandLine)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the command's first word must be a path to the program.
    // After a failure pid is -1, and the waits for a window or an exit end at once.
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    else
        treeMemory.watch(pid);
    group = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

namespace {

// The game's title is its name and the frame rate; the level's own title
// shows only before the first frame.
const std::string kTitleName = "Zenthra ";

// Callers pass a trimmed title. "Zenthra 60" and "Zenthra inf" are accepted; "Zenthra" alone and
// "Zenthra Level" are not. The size check also makes sure that there is a first character to look
// at.
bool isGameTitle(const std::string& title)
{
    if (title.rfind(kTitleName, 0) != 0 || title.size() == kTitleName.size())
        return false;
    const std::string rate = title.substr(kTitleName.size());
    return std::isdigit(static_cast<unsigned char>(rate[0])) || rate == "inf";
}

}  // namespace

std::string GameProcess::waitForWindow(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A game that has ended cuts the wait short, and the empty id is returned without using up the
    // time.
    while (std::chrono::steady_clock::now() < deadline && running()) {
        // The display is the test's own, so the game's is the only window
        // there besides the root; a launcher's child has another pid.
        std::istringstream found(xdotool("search --onlyvisible --name ''"));
        for (std::string id; std::getline(found, id);) {
            if (isGameTitle(trimmed(xdotool("getwindowname " + id)))) {
                windowId = trimmed(id);
                // Keys are sent to whichever window has the focus, so the game's window gets it
                // before a test presses one.
                xdotool("windowfocus --sync " + windowId);
                return windowId;
            }
        }
        sleepSeconds(0.1);
    }
    return {};
}

double GameProcess::frameSeconds()
{
    const std::string title = trimmed(xdotool("getwindowname " + windowId));
    // "Zenthra 50" gives 1 / 50 = 0.02 seconds. A rate of "inf" gives 0, the same as an unknown
    // one, and callers then fall back on their fixed times.
    const double framesPerSecond = isGameTitle(title) ? std::atof(title.c_str() + kTitleName.size()) : 0.0;
    return framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0;
}

// The game reads key states once a frame: a press and release that both
// fall between two frames are never seen, so on a slow machine (a large
// window, two cores shared by many tests) the key is held and left up for
// a few frames' time.
void GameProcess::key(const std::string& name, double holdSeconds)
{
    // At 5 frames a second this is 0.6 seconds, which replaces both the default hold of 0.3 and
    // the pause of 0.2; at 60 it is 0.05 and the fixed times stand.
    const double frames = 3.0 * frameSeconds();
    xdotool("keydown " + name);
    sleepSeconds(std::max(holdSeconds, frames));
    xdotool("keyup " + name);
    sleepSeconds(std::max(0.2, frames));
}

bool GameProcess::keyUntilOutput(const std::string& name, const std::string& text, double seconds)
{
    xdotool("keydown " + name);
    const bool said = waitForOutput(text, seconds);
    xdotool("keyup " + name);
    sleepSeconds(std::max(0.5, 3.0 * frameSeconds()));
    return said;
}

int GameProcess::holdKeyUntilExit(const std::string& name, double seconds)
{
    xdotool("keydown " + name);
    const int exitStatus = waitForExit(seconds);
    xdotool("keyup " + name);
    return exitStatus;
}

void GameProcess::moveMouse(int dx, int dy)
{
    // The "--" ends the options, so that a negative distance such as -50 is not taken for one.
    xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
    sleepSeconds(0.2);
}

// While the game holds the pointer, GLFW puts it back at the window's centre
// once it has taken a movement in: the next step waits for that. A step is at
// most a quarter of the window's shorter side, so that it stays inside the
// window, and no more steps are taken than that needs: each waits for a
// frame, and a slow frame's world moves on meanwhile.
void GameProcess::moveMouseInSteps(int dx, int dy)
{
    const auto [width, height] = windowSize();
    // In an 800 by 600 window a step is at most 600 / 4 = 150. Moving by (400, -100) then takes
    // (400 + 149) / 150 = 3 steps across and (100 + 149) / 150 = 1 down, so 3 in all. The floor of
    // 40 also covers a size read as 0.
    const int largestStep = std::max(40, std::min(width, height) / 4);
    const int steps = std::max(
        {1, (std::abs(dx) + largestStep - 1) / largestStep, (std::abs(dy) + largestStep - 1) / largestStep});
    int movedX = 0, movedY = 0;
    for (int i = 1; i <= steps; ++i) {
        const std::string before = xdotool("getmouselocation");
        // Each target is worked out from the whole distance and only the difference is sent, so
        // rounding never adds up: 400 in 3 steps aims at 133, 266 and 400, sent as 133, 133 and
        // 134.
        const int x = dx * i / steps, y = dy * i / steps;
        xdotool("mousemove_relative -- " + std::to_string(x - movedX) + " " + std::to_string(y - movedY));
        movedX = x;
        movedY = y;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The position from before the step is the sign that the pointer was put back. When the
        // game does not hold the pointer, a step that moves it waits the full 20 seconds.
        while (xdotool("getmouselocation") != before && std::chrono::steady_clock::now() < deadline)
            sleepSeconds(0.02);
    }
    // The frame after the last one that took a movement in turns the view.
    sleepSeconds(std::max(0.2, 3.0 * frameSeconds()));
}

bool GameProcess::resizeWindow(int width, int height)
{
    xdotool("windowsize --sync " + windowId + " " + std::to_string(width) + " " + std::to_string(height));
    // The size must match exactly for success; a window manager that grants a different one makes
    // this return false after about five seconds.
    for (int tries = 0; tries < 100; ++tries) {
        if (windowSize() == std::make_pair(width, height))
            return true;
        sleepSeconds(0.05);
    }
    return false;
}

void GameProcess::movePointerTo(int x, int y) { xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

void GameProcess::click(double holdSeconds)
{
    const double frames = 3.0 * frameSeconds();
    xdotool("mousedown 1");
    sleepSeconds(std::max(holdSeconds, frames));
    xdotool("mouseup 1");
    sleepSeconds(std::max(0.2, frames));
}

std::pair<int, int> GameProcess::windowSize()
{
    // The answer is one NAME=value pair a line, so "WIDTH=800" is cut after its 6 leading
    // characters. Without an answer the size stays 0 by 0.
    std::istringstream geometry(xdotool("getwindowgeometry --shell " + windowId));
    int width = 0, height = 0;
    for (std::string line; std::getline(geometry, line);) {
        if (line.rfind("WIDTH=", 0) == 0)
            width = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0)
            height = std::stoi(line.substr(7));
    }
    return {width, height};
}

void GameProcess::saveWindowPicture(const std::string& pngPath)
{
    runCommand("DISPLAY=" + display.name() + " import -window " + windowId + " '" + pngPath + "' 2>/dev/null");
}

std::pair<std::string, std::string> GameProcess::windowClass()
{
    std::pair<std::string, std::string> names;
    if (windowId.empty() || !connectOtherClient())
        return names;
    XClassHint hint{};
    // Xlib allocates both names, so they are copied before being freed. A window without the
    // property leaves the pair empty.
    if (XGetClassHint(otherClient, std::stoul(windowId), &hint)) {
        names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return names;
}

void GameProcess::saveScreenshot(const std::string& pngPath)
{
    runCommand("DISPLAY=" + display.name() + " import -window root '" + pngPath + "' 2>/dev/null");
}

void GameProcess::requestClose()
{
    if (windowId.empty())
        return;
    Display* x = XOpenDisplay(display.name().c_str());
    if (!x)
        return;
    XEvent close{};
    // A close request is a WM_PROTOCOLS message whose first value is the WM_DELETE_WINDOW atom,
    // with format 32 for long values. Sent with an empty event mask, it goes to the client that
    // created the window.
    close.xclient.type = ClientMessage;
    close.xclient.window = std::stoul(windowId);
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, close.xclient.window, False, NoEventMask, &close);
    // Waits until the server has handled the message, before the connection that sent it closes.
    XSync(x, False);
    XCloseDisplay(x);
}

void GameProcess::destroyWindow() { xdotool("windowclose " + windowId); }

void GameProcess::killConnection() { xdotool("windowkill " + windowId); }

bool GameProcess::connectOtherClient()
{
    // One connection serves all the Xlib calls but requestClose, and stays open until the
    // destructor. A failed attempt is made again on the next call.
    if (!otherClient)
        otherClient = XOpenDisplay(display.name().c_str());
    return otherClient != nullptr;
}

bool GameProcess::pointerGrabbed()
{
    if (!connectOtherClient())
        return false;
    // The server is asked by trying: a successful grab means that the pointer was free, and it is
    // released at once. Only AlreadyGrabbed counts as held; other failures return false.
    const int result = XGrabPointer(otherClient, DefaultRootWindow(otherClient), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess)
        XUngrabPointer(otherClient, CurrentTime);
    // Makes sure the server has carried out the release before the caller goes on, so the game's
    // own grab does not run into this one.
    XSync(otherClient, False);
    return result == AlreadyGrabbed;
}

bool GameProcess::waitForPointerGrabbed(bool grabbed, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The state is looked at before the deadline, so even a wait of zero seconds reports the
    // present one.
    while (pointerGrabbed() != grabbed) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Seldom: each look holds the pointer for a moment, and the game's
        // own grab must not meet it.
        sleepSeconds(0.25);
    }
    return true;
}

int GameProcess::visibleWindows()
{
    if (!connectOtherClient())
        return -1;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only the root's direct children are counted, so a window inside a window manager's frame is
    // counted through that frame. A failed query gives -1, distinct from 0 windows.
    if (!XQueryTree(otherClient, DefaultRootWindow(otherClient), &root, &parent, &children, &count))
        return -1;
    int mapped = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(otherClient, children[i], &attributes) && attributes.map_state == IsViewable)
            ++mapped;
    }
    XFree(children);
    return mapped;
}

bool GameProcess::waitForOutput(const std::string& text, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Everything printed since start is searched, so text from earlier in the run ends the wait at
    // once. The game's end is not noticed here, and the wait then lasts until the deadline.
    while (output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        sleepSeconds(0.05);
    }
    return true;
}

void GameProcess::focusAnotherWindow()
{
    if (!connectOtherClient())
        return;
    // This window stays until the connection closes, so visibleWindows counts it from here on.
    const Window other = XCreateSimpleWindow(otherClient, DefaultRootWindow(otherClient), 0, 0, 200, 200, 0, 0, 0);
    XMapRaised(otherClient, other);
    XWindowAttributes attributes{};
    for (int tries = 0; tries < 100; ++tries) {
        XSync(otherClient, False);
        // Focus on a window that is not yet viewable is a BadMatch error, which ends the process
        // under Xlib's default handler; hence the wait for the mapping.
        if (XGetWindowAttributes(otherClient, other, &attributes) && attributes.map_state == IsViewable)
            break;
        sleepSeconds(0.01);
    }
    XSetInputFocus(otherClient, other, RevertToParent, CurrentTime);
    XSync(otherClient, False);
    sleepSeconds(0.3);
}

void GameProcess::focusGameWindow()
{
    xdotool("windowfocus --sync " + windowId);
    sleepSeconds(0.3);
}

// More than a question: the first call after the command ends reaps it and stores its status and
// peak memory. Later calls stop at the pid of -1.
bool GameProcess::running()
{
    if (pid <= 0)
        return false;
    int raw = 0;
    rusage usage{};
    if (wait4(pid, &raw, WNOHANG, &usage) == pid) {
        treeMemory.stop();
        // A command ended by signal 11 is reported as 128 + 11 = 139, as a shell does.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        peakKilobytes = usage.ru_maxrss;
        pid = -1;
        return false;
    }
    return true;
}

void GameProcess::signal(int number)
{
    // Without this check a pid of -1 would send the signal to every process the user may signal.
    if (pid > 0)
        kill(pid, number);
}

// Signal 0 delivers nothing and only asks whether the group has members. Its number is not given
// to a new process while one remains, so it still names this group after the command was reaped.
bool GameProcess::groupRunning() const { return group > 0 && kill(-group, 0) == 0; }

int GameProcess::waitForExit(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // The whole group goes, so a launcher that hangs does not leave its game running.
            killGroup();
            return -1;
        }
        sleepSeconds(0.05);
    }
    // The status is kept from the reaping, so asking again after the end returns the same value.
    return status;
}

std::string GameProcess::output() const { return readText(outputFile); }

std::string GameProcess::errorOutput() const { return errorFile.empty() ? std::string() : readText(errorFile); }

std::vector<std::string> GameProcess::outputLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(output());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string GameProcess::faultReport() const
{
    std::string report;
    // The newline between the two keeps an unfinished last console line from running into the
    // first error line.
    std::istringstream in(output() + "\n" + errorOutput());
    for (std::string line; std::getline(in, line);) {
        if (isFaultLine(line))
            report += line + "\n";
    }
    return report;
}

}  // namespace zenthra::test
