/*
 * Hands the live device's input to the game and writes down what each frame reads. After create
 * and begin, each frame calls tickClock and later pollEvents: pollEvents samples the input for the
 * coming frame, and the next tickClock adds the time passed and writes the line. The descriptor
 * tells whether recording goes on: once stop or finish sets it to -1, the game's input still
 * passes through but nothing is written.
 */
#include "platform/input_recorder.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/key_codes.h"

namespace zenthra::platform {

namespace {

// Room kept for the last line, which finish writes.
constexpr size_t kLastLineBytes = 256;

}  // namespace

// Closes a file that finish never reached; no last line with Escape is added then.
InputRecorder::~InputRecorder()
{
    if (fd >= 0)
        ::close(fd);
}

bool InputRecorder::create(const std::string& path, std::string& error)
{
    // A run recorded before is never written over, nor a file a link leads to.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot record to " + path + ": " +
                (errno == EEXIST ? std::string("it exists already; name a new file") : std::strerror(errno));
        return false;
    }
    file = path;
    return true;
}

void InputRecorder::begin(const std::string& headerPairs, double startTime, int centreX, int centreY)
{
    // Set before sample below, which measures the first mouse movement from this point.
    putX = centreX;
    putY = centreY;
    lastTime = startTime;
    std::ostringstream header;
    // 17 significant digits bring back exactly the same double when read; the default 6 would turn
    // 123.456789 into 123.457.
    header.precision(17);
    header << InputReplay::kHeaderWord << ' ' << InputReplay::kFormat << ' ' << headerPairs << " start " << startTime
           << '\n';
    if (fd >= 0)
        writeLine(header.str());
    sample();
}

void InputRecorder::setMousePosition(int x, int y)
{
    putX = x;
    putY = y;
    live.setMousePosition(x, y);
}

void InputRecorder::tickClock()
{
    live.tickClock();
    const double now = live.time();
    state.seconds = now - lastTime;
    lastTime = now;
    if (fd < 0)
        return;
    // Leaves one frame for finish: with a limit of 216000, at most 215999 lines are written here.
    if (frames + 1 >= InputReplay::kMaxFrames) {
        stop("it holds the most a replay may, " + std::to_string(InputReplay::kMaxFrames) + " frames");
        return;
    }
    writeLine("1 " + state.describe() + "\n");
    ++frames;
}

void InputRecorder::pollEvents()
{
    live.pollEvents();
    sample();
}

void InputRecorder::sample()
{
    ReplayFrame next;
    for (int key : replayKeys())
        if (live.keyDown(key))
            next.holdKey(key);
    if (live.mouseButtonDown(MOUSE_BUTTON_LEFT))
        next.holdMouseLeft();
    int x = 0, y = 0;
    live.mousePosition(x, y);
    // Measured from where the game put the cursor, not from the last sample: put at 400 and read
    // at 405, it moved 5.
    next.mouseDx = x - putX;
    next.mouseDy = y - putY;
    // Replaces the whole state, so released keys drop out; seconds stays 0 until tickClock fills
    // it in.
    state = next;
}

void InputRecorder::finish()
{
    if (fd < 0)
        return;
    state.seconds = 0.0;
    state.holdKey(KEY_ESC);
    writeLine("# the state after the last frame, Escape held: a playback ends here\n1 " + state.describe() + "\n");
    // writeLine may have stopped the recording and closed the file already; closing the same
    // descriptor twice could hit another file.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

void InputRecorder::writeLine(const std::string& line)
{
    if (bytes + line.size() + kLastLineBytes > InputReplay::kMaxFileBytes) {
        stop("it holds the most a replay may, " + std::to_string(InputReplay::kMaxFileBytes >> 20) + " MiB");
        return;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    // A write may take only part of the line without setting errno, so errno is read only after a
    // negative result.
    if (written != static_cast<ssize_t>(line.size())) {
        const std::string why = written < 0 ? std::strerror(errno) : "the disk is full";
        // A line cut short would make the whole recording unreadable.
        if (written > 0 && ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        }
        stop(why);
        return;
    }
    // Counts whole lines only, which makes it the length to cut back to after a partial write.
    bytes += line.size();
}

void InputRecorder::stop(const std::string& why)
{
    std::cerr << "zenthra: the recording " << file << " stops here (" << why << "); the game plays on unrecorded"
              << std::endl;
    ::close(fd);
    fd = -1;
}

}  // namespace zenthra::platform
