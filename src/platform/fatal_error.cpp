/*
 * Ends the game on a fatal condition and explains failed data files to whoever started it.
 * fatalError never returns, while explainMissingDataFile only prints and leaves the next step to
 * its caller. The window goes before the wait for a key, so it does not stay open while the
 * terminal waits.
 */
#include "platform/fatal_error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <termios.h>
#include <unistd.h>

#include "platform/bounded_file.h"
#include "platform/window.h"

namespace zenthra::platform {

void waitForKeyPress()
{
    if (!isatty(STDIN_FILENO))
        return;
    std::cout << "Press any key to continue . . ." << std::endl;
    termios saved{};
    const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios oneKey = saved;
        // Without ICANON a key arrives before Enter is pressed; VMIN 1 with VTIME 0 makes the read
        // wait for one byte without a time limit.
        oneKey.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        oneKey.c_cc[VMIN] = 1;
        oneKey.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &oneKey);
    }
    char key = 0;
    [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &key, 1);
    // The settings belong to the terminal and outlive the process: unrestored, the shell would no
    // longer echo.
    if (raw)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void fatalError(const std::string& message)
{
    std::cout << message << std::endl;
    closeWindow();
    waitForKeyPress();
    std::exit(-1);
}

void explainMissingDataFile(const std::string& path)
{
    // SIZE_MAX rules out TooLarge. The check never opens the file, so a missing read permission
    // has to be asked for separately with access.
    const FileCheck check = checkBoundedFile(path, SIZE_MAX);
    if (check != FileCheck::Missing && !(check == FileCheck::Ok && access(path.c_str(), R_OK) != 0))
        return;
    std::cerr << "zenthra: cannot open " << fullPath(path)
              << "; the game reads its data from the folder it starts in: start it with the launcher "
                 "\"zenthra\", or with \"make play\" in its source folder"
              << std::endl;
}

std::string fullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

}  // namespace zenthra::platform
