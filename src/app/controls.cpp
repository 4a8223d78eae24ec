#include "app/controls.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/line_reader.h"
#include "platform/bounded_file.h"

namespace zenthra::app {

float mouseSensitivity = 1.0f;
bool invertLook = false;
float soundVolume = 1.0f;
bool showRunTime = false;
bool autoRenderScale = true;
float fixedRenderScale = 1.0f;
float lowestAutoRenderScale = 0.75f;

namespace {

// A real controls file is a few lines long.
constexpr size_t kLargestFile = 64 * 1024;

// One row per setting. A switch takes 0 or 1 and is stored in `flag`; any
// other setting is a number in its range, stored in `number`. A setting with
// a `word` may be that word instead of a number, which sets `byWord`; its
// default is the word when `fallbackByWord` says so. A word may be followed
// by a number in the same range, stored in `wordNumber`, which is
// `wordNumberFallback` after the word alone.
struct Setting {
    const char* name;
    float* number;
    bool* flag;
    float lowest;
    float highest;
    float fallback;
    const char* word = nullptr;
    bool* byWord = nullptr;
    bool fallbackByWord = false;
    float* wordNumber = nullptr;
    float wordNumberFallback = 0.0f;
};

const Setting kSettings[] = {
    {"mouse_sensitivity", &mouseSensitivity, nullptr, 0.05f, 20.0f, 1.0f},
    {"invert_look", nullptr, &invertLook, 0.0f, 1.0f, 0.0f},
    {"volume", &soundVolume, nullptr, 0.0f, 1.0f, 1.0f},
    {"render_scale", &fixedRenderScale, nullptr, 0.5f, 1.0f, 1.0f, "auto", &autoRenderScale, true,
     &lowestAutoRenderScale, 0.75f},
    {"show_time", nullptr, &showRunTime, 0.0f, 1.0f, 0.0f},
};

void complain(const std::string& fileName, const std::string& what)
{
    std::cerr << "zenthra: " << fileName << ": " << what << std::endl;
}

void store(const Setting& setting, float value)
{
    if (setting.flag)
        *setting.flag = value != 0.0f;
    else
        *setting.number = value;
    if (setting.byWord)
        *setting.byWord = false;
}

void storeWord(const Setting& setting, float wordNumber)
{
    *setting.number = setting.fallback;
    *setting.byWord = true;
    if (setting.wordNumber)
        *setting.wordNumber = wordNumber;
}

void storeFallback(const Setting& setting)
{
    if (setting.fallbackByWord)
        storeWord(setting, setting.wordNumberFallback);
    else
        store(setting, setting.fallback);
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Text from the file as it may be shown on a terminal: printable and short.
std::string shown(const std::string& text)
{
    constexpr size_t kLongest = 40;
    std::string out;
    for (char c : text.substr(0, kLongest))
        out += c >= ' ' && c <= '~' ? c : '?';
    return text.size() > kLongest ? out + "..." : out;
}

std::string settingNames()
{
    std::string names;
    for (const Setting& setting : kSettings)
        names += (names.empty() ? "" : ", ") + std::string(setting.name);
    return names;
}

// The value if `text` is all of one number within the setting's range.
bool parse(const Setting& setting, const std::string& text, float& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < setting.lowest ||
        value > setting.highest)
        return false;
    return !setting.flag || value == 0.0f || value == 1.0f;
}

// The number after the setting's word, or its fallback after the word alone.
bool parseAfterWord(const Setting& setting, const std::string& text, float& value)
{
    const std::string word = setting.word ? setting.word : "";
    if (word.empty() || text.compare(0, word.size(), word) != 0)
        return false;
    const std::string rest = text.substr(word.size());
    if (rest.empty()) {
        value = setting.wordNumberFallback;
        return true;
    }
    return setting.wordNumber && (rest[0] == ' ' || rest[0] == '\t') && parse(setting, trimmed(rest), value);
}

std::string expected(const Setting& setting)
{
    std::ostringstream text;
    if (setting.wordNumber)
        text << setting.word << ", " << setting.word << " and its lowest scale from " << setting.lowest << " to "
             << setting.highest << ", or ";
    else if (setting.word)
        text << setting.word << " or ";
    if (setting.flag)
        text << "0 or 1";
    else
        text << "a number from " << setting.lowest << " to " << setting.highest;
    text << "; using ";
    if (setting.fallbackByWord)
        text << setting.word;
    else
        text << setting.fallback;
    return text.str();
}

void readLine(const std::string& fileName, int number, const std::string& raw)
{
    const std::string line = trimmed(raw.substr(0, raw.find('#')));
    if (line.empty())
        return;
    const std::string where = "line " + std::to_string(number) + ": ";
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        complain(fileName, where + "\"" + shown(line) + "\" is not \"name = value\"");
        return;
    }
    const std::string name = trimmed(line.substr(0, equals));
    const std::string text = trimmed(line.substr(equals + 1));
    std::string problem;
    if (!setControl(name, text, problem))
        complain(fileName, where + problem);
}

}  // namespace

bool setControl(const std::string& name, const std::string& text, std::string& problem)
{
    for (const Setting& setting : kSettings) {
        if (name != setting.name)
            continue;
        float value = 0.0f;
        if (parseAfterWord(setting, text, value)) {
            storeWord(setting, value);
            return true;
        }
        if (parse(setting, text, value)) {
            store(setting, value);
            return true;
        }
        storeFallback(setting);
        problem = name + " = \"" + shown(text) + "\" is not " + expected(setting);
        return false;
    }
    problem = "no setting is called \"" + shown(name) + "\"; there are " + settingNames();
    return false;
}

void readControls(const std::string& fileName)
{
    for (const Setting& setting : kSettings)
        storeFallback(setting);
    std::string contents;
    const platform::FileCheck check = platform::readBoundedFile(fileName, kLargestFile, contents);
    if (check != platform::FileCheck::Ok) {
        if (check != platform::FileCheck::Missing)
            complain(fileName, "is " + platform::describe(check, kLargestFile) + "; the controls keep their defaults");
        return;
    }
    LineReader lines(contents);
    int number = 0;
    for (std::string line; lines.next(line);)
        readLine(fileName, ++number, line);
}

}  // namespace zenthra::app
