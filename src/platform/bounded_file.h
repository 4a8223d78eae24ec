#pragma once

#include <cstddef>
#include <string>

// Reading the files of the game's folder without trusting them. Only a
// regular file is opened: a FIFO without a writer would block the game, and a
// device may never end. And never more of it is read than its kind of file
// can need, so a damaged or planted file costs at most that much memory.
namespace zenthra::platform {

enum class FileCheck { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Whether `path` is a regular file of at most `maxBytes`, for a file that a
// library opens by its name. Never opens it.
FileCheck checkBoundedFile(const std::string& path, size_t maxBytes);

// Reads all of `path` into `bytes` when it is a regular file of at most
// `maxBytes`; otherwise leaves `bytes` empty. Never blocks: the path is
// checked before it is opened, and opened without waiting for a writer in
// case it was swapped in between.
FileCheck readBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Reads the first `maxBytes` of `path` into `bytes`, or all of it when it
// is shorter, for a file whose start is all that can matter however large
// the rest. Opens only a regular file, as readBoundedFile does.
FileCheck readFileStart(const std::string& path, size_t maxBytes, std::string& bytes);

// A few words for a console line: "missing", "not a regular file", ...
std::string describe(FileCheck check, size_t maxBytes);

}  // namespace zenthra::platform
