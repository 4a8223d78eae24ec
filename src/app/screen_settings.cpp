#include "app/screen_settings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>

#include "app/line_reader.h"
#include "platform/bounded_file.h"

namespace zenthra::app {

using platform::fullScreen;
using platform::screenHeight;
using platform::screenWidth;

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// Only the first three lines count, so only the file's start is read: a
// file with more after them still gives its size, and a huge one costs no
// more memory than this.
constexpr size_t kSettingsBytesRead = 64 * 1024;

// atoi's reading of a line (leading blanks, a sign, the digits up to the
// first other character, 0 without digits), except that a number beyond the
// range of int gives the nearest int instead of atoi's undefined result.
int leadingNumber(const std::string& line)
{
    // strtol itself stops at the ends of the range of long.
    const long value = std::strtol(line.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void readLines(const std::string& contents)
{
    // One buffer for all three reads: a read past the end leaves the previous
    // line in it, as the standard line reader does.
    LineReader file(contents);
    std::string line;
    file.next(line);
    fullScreen = leadingNumber(line) != 0;
    file.next(line);
    screenWidth = leadingNumber(line);
    file.next(line);
    screenHeight = leadingNumber(line);
}

}  // namespace

void readScreenSettings(const std::string& fileName)
{
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;

    std::string contents;
    if (platform::readFileStart(fileName, kSettingsBytesRead, contents) != platform::FileCheck::Ok) {
        std::cout << "Unable to open file" << std::endl;
    } else {
        readLines(contents);
    }

    // A size of zero or less gives no usable window or picture.
    if (screenWidth < 1)
        screenWidth = kDefaultWidth;
    if (screenHeight < 1)
        screenHeight = kDefaultHeight;

    std::cout << "Resolution: " << screenWidth << "x" << screenHeight << ", FullScreenMode: " << (fullScreen ? 1 : 0)
              << std::endl
              << std::endl;
}

}  // namespace zenthra::app
