#include "app/screen_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

int screenWidth = 800;
int screenHeight = 600;
bool fullScreen = false;

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

void readLines(std::ifstream& file)
{
    // One buffer for all three reads: a read past the end leaves the previous
    // line in it, as the standard line reader does.
    std::string line;
    std::getline(file, line);
    fullScreen = std::atoi(line.c_str()) != 0;
    std::getline(file, line);
    screenWidth = std::atoi(line.c_str());
    std::getline(file, line);
    screenHeight = std::atoi(line.c_str());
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

