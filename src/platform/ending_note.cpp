#include "platform/ending_note.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenthra::platform {

namespace {

const char* endFile()
{
    const char* path = std::getenv("ZENTHRA_END_FILE");
    return path && *path ? path : nullptr;
}

// Why `path` could not be opened for writing, in a few words.
std::string whyNot(const char* path, int error)
{
    struct stat info {};
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode))
        return "is a symbolic link";
    if (error == ENXIO || error == EISDIR)
        return "is not a regular file";
    return "cannot be written (" + std::string(std::strerror(error)) + ")";
}

void leaveAlone(const char* path, const std::string& why)
{
    std::cerr << "zenthra: the end note " << path << " " << why << "; nothing is written there" << std::endl;
}

}  // namespace

void noteEnding(const char* word)
{
    const char* path = endFile();
    if (!path)
        return;
    // Not truncated before it is known to be a regular file. O_NONBLOCK: a
    // pipe without a reader fails at once instead of waiting for one.
    const int file = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0) {
        leaveAlone(path, whyNot(path, errno));
        return;
    }
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file);
        leaveAlone(path, "is not a regular file");
        return;
    }
    const std::string line = std::string(word) + "\n";
    if (ftruncate(file, 0) != 0 || write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        leaveAlone(path, "cannot be written (" + std::string(std::strerror(errno)) + ")");
    close(file);
}

void endWithTheLauncher()
{
    if (!endFile())
        return;
    const pid_t launcher = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // It may have died in between.
    if (getppid() != launcher)
        raise(SIGTERM);
}

}  // namespace zenthra::platform
