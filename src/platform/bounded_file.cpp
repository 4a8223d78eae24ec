#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace zenthra::platform {

namespace {

FileCheck checkStatus(const struct stat& info, size_t maxBytes)
{
    if (!S_ISREG(info.st_mode))
        return FileCheck::NotRegular;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return FileCheck::TooLarge;
    return FileCheck::Ok;
}

// Reads until the end, or until `limit` bytes have come.
FileCheck readUpTo(int fd, size_t limit, std::string& bytes)
{
    char chunk[1 << 16];
    while (bytes.size() < limit) {
        const size_t want = std::min(sizeof chunk, limit - bytes.size());
        const ssize_t got = read(fd, chunk, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileCheck::Unreadable;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return FileCheck::Ok;
}

// Opens `path` when it is a regular file of at most `maxBytes`. The path is
// checked before it is opened, and opened without waiting for a writer in
// case it was swapped in between; what was opened is checked again.
FileCheck openRegularFile(const std::string& path, size_t maxBytes, int& fd)
{
    FileCheck check = checkBoundedFile(path, maxBytes);
    if (check != FileCheck::Ok)
        return check;
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? FileCheck::Missing : FileCheck::Unreadable;
    struct stat info {};
    check = fstat(fd, &info) == 0 ? checkStatus(info, maxBytes) : FileCheck::Unreadable;
    if (check != FileCheck::Ok) {
        close(fd);
        fd = -1;
    }
    return check;
}

// Up to `readLimit` bytes of `path`, when it is a regular file of at most
// `sizeBound`; nothing on a failure.
FileCheck readRegularFile(const std::string& path, size_t sizeBound, size_t readLimit, std::string& bytes)
{
    bytes.clear();
    int fd = -1;
    FileCheck check = openRegularFile(path, sizeBound, fd);
    if (check != FileCheck::Ok)
        return check;
    check = readUpTo(fd, readLimit, bytes);
    close(fd);
    if (check != FileCheck::Ok)
        bytes.clear();
    return check;
}

}  // namespace

FileCheck checkBoundedFile(const std::string& path, size_t maxBytes)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::Missing : FileCheck::Unreadable;
    return checkStatus(info, maxBytes);
}

FileCheck readBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes)
{
    // One byte more than the bound catches a file that grew since it was measured.
    FileCheck check = readRegularFile(path, maxBytes, maxBytes + 1, bytes);
    if (check == FileCheck::Ok && bytes.size() > maxBytes) {
        bytes.clear();
        check = FileCheck::TooLarge;
    }
    return check;
}

FileCheck readFileStart(const std::string& path, size_t maxBytes, std::string& bytes)
{
    return readRegularFile(path, SIZE_MAX, maxBytes, bytes);
}

std::string describe(FileCheck check, size_t maxBytes)
{
    switch (check) {
    case FileCheck::Ok: return "readable";
    case FileCheck::Missing: return "missing";
    case FileCheck::NotRegular: return "not a regular file";
    case FileCheck::TooLarge: return "larger than " + std::to_string(maxBytes) + " bytes";
    case FileCheck::Unreadable: break;
    }
    return "unreadable";
}

}  // namespace zenthra::platform
