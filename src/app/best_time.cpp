/*
 * Keeps the fewest steps of a won run in a one-line text file and compares each new win with it. A
 * path is chosen from the environment and given to load, which must come before offer, since an
 * empty path makes offer do nothing. Both go through read, which accepts a file only if its text
 * is exactly what bestTimeLine makes, so the written form and the accepted form cannot drift
 * apart. Failures end in complain, whose text stays in trouble until a good read, a good write or
 * a new load clears it.
 */
#include "app/best_time.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/bounded_file.h"
#include "scene/run_time.h"

namespace zenthra::app {

using scene::runTimeText;

BestTime bestTime;

namespace {

// The line is a few dozen bytes; anything much larger is not the game's.
constexpr size_t kLargestFile = 256;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The steps of "m:ss.cc (N steps of 1/60 s)\n", when that is the whole text
// and its time is the one those steps make.
bool parseLine(const std::string& text, long& steps)
{
    const size_t open = text.find(" (");
    if (open == std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    steps = std::strtol(text.c_str() + open + 2, &end, 10);
    // An editor may have dropped the line's end.
    const std::string line = text.empty() || text.back() == '\n' ? text : text + "\n";
    // Rebuilding the line from the number checks everything else at once: "1:23.11 (4987 steps of
    // 1/60 s)" yields 4987 and must match its own rebuilt text, while "(+4987 steps" yields the
    // same number but fails.
    return errno == 0 && steps > 0 && end != text.c_str() + open + 2 && line == bestTimeLine(steps);
}

bool syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

std::string bestTimeLine(long steps)
{
    return runTimeText(steps) + " (" + std::to_string(steps) + " steps of 1/60 s)\n";
}

std::string BestTime::defaultPath()
{
    // Relative paths in XDG_DATA_HOME are to be ignored, as the XDG base
    // directory rules have it.
    const std::string data = environment("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/')
        return data + "/zenthra/best-time";
    const std::string home = environment("HOME");
    return home.empty() ? "" : home + "/.local/share/zenthra/best-time";
}

void BestTime::load(const std::string& path)
{
    file = path;
    best = -1;
    trouble.clear();
    if (!file.empty())
        read();
}

// Sets best only on Time; otherwise the value from before stays, which is why load resets it
// first.
BestTime::Read BestTime::read()
{
    std::string text;
    const platform::FileCheck check = platform::readBoundedFile(file, kLargestFile, text);
    if (check == platform::FileCheck::Missing)
        return Read::None;
    if (check != platform::FileCheck::Ok) {
        complain("cannot be read (" + platform::describe(check, kLargestFile) + ")");
        return Read::Unusable;
    }
    long steps = 0;
    if (!parseLine(text, steps)) {
        complain("holds no best time this game wrote");
        return Read::Unusable;
    }
    best = steps;
    trouble.clear();
    return Read::Time;
}

BestTime::Outcome BestTime::offer(long steps)
{
    Outcome outcome;
    if (file.empty())
        return outcome;
    const Read before = read();
    if (before == Read::Unusable)
        return outcome;
    outcome.previousSteps = before == Read::Time ? best : -1;
    // A missing file makes any run the new best, whatever best still holds; an equal time is not
    // one.
    outcome.newBest = before == Read::None || steps < best;
    // When the write fails, newBest stays true but best keeps its old value, and trouble tells
    // why.
    if (outcome.newBest && write(steps))
        best = steps;
    return outcome;
}

bool BestTime::write(long steps)
{
    const std::filesystem::path target(file);
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    // The error is not looked at here, because without the folder mkostemp fails and reports the
    // reason.
    std::filesystem::create_directories(folder, error);
    std::string temporary = (folder / ".best-time.XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        complain("cannot be written (" + std::string(std::strerror(errno)) + ")");
        return false;
    }
    const std::string line = bestTimeLine(steps);
    // A write cut short sets no error of its own: the disk is full.
    const ssize_t bytes = ::fchmod(fd, 0644) == 0 ? ::write(fd, line.data(), line.size()) : -1;
    const bool written = bytes == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    const int writeError = bytes >= 0 && bytes < static_cast<ssize_t>(line.size()) ? ENOSPC : errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int why = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        complain("cannot be written (" + std::string(std::strerror(why)) + ")");
        return false;
    }
    // Makes the rename itself last through a crash; the new file is already in place, so a failure
    // here is not reported.
    syncFolder(folder);
    trouble.clear();
    return true;
}

void BestTime::complain(const std::string& what)
{
    const std::string said = file + " " + what;
    if (said == trouble)
        return;
    trouble = said;
    std::cerr << "zenthra: the best time " << said << "; it is kept as it is and the game plays on" << std::endl;
}

}  // namespace zenthra::app
