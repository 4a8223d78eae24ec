#include "platform/ending_note.h"

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace zenthra::platform {

void noteEnding(const char* word)
{
    const char* path = std::getenv("ZENTHRA_END_FILE");
    if (!path || !*path)
        return;
    // O_NOFOLLOW: the launcher's own file in its private folder, never
    // somewhere a link in its place points to.
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    const std::string line = std::string(word) + "\n";
    [[maybe_unused]] const ssize_t written = write(file, line.data(), line.size());
    close(file);
}

}  // namespace zenthra::platform
