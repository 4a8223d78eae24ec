#include "app/screen_settings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// atoi's reading of a line (leading blanks, a sign, the digits up to the
// first other character, 0 without digits), except that a number beyond the
// range of int gives the nearest int instead of atoi's undefined result.
int leadingNumber(const std::string& line)
{
    // strtol itself stops at the ends of the range of long.
    const long value = std::strtol(line.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void readLines(std::ifstream& file)
{
    // One buffer for all three reads: a read past the end leaves the previous
    // line in it, as the standard line reader does.
    std::string line;
    std::getline(file, line);
    fullScreen = leadingNumber(line) != 0;
    std::getline(file, line);
    screenWidth = leadingNumber(line);
    std::getline(file, line);
    screenHeight = leadingNumber(line);
}

}  // namespace

void readScreenSettings(const std::string& fileName)
{
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;

    std::error_code error;
    std::ifstream file;
    if (!std::filesystem::is_directory(fileName, error))
        file.open(fileName);
    if (!file.is_open()) {
        std::cout << "Unable to open file" << std::endl;
    } else {
        if (file.good())
            readLines(file);
        file.close();
    }

    // A size of zero or less gives no usable window or picture.
    if (screenWidth < 1)
        screenWidth = kDefaultWidth;
    if (screenHeight < 1)
        screenHeight = kDefaultHeight;

    std::cout << "Resolution: " << screenWidth << "x" << screenHeight
              << ", FullScreenMode: " << (fullScreen ? 1 : 0) << std::endl
              << std::endl;
}

