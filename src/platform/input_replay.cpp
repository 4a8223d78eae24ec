#include "platform/input_replay.h"

#include <limits>
#include <sstream>
#include <utility>

#include "platform/bounded_file.h"
#include "platform/key_codes.h"

namespace zenthra::platform {

namespace {

const std::pair<const char*, int> kKeyNames[] = {
    {"W", KEY_W},   {"A", KEY_A},   {"S", KEY_S},     {"D", KEY_D}, {"SPACE", KEY_SPACE}, {"LSHIFT", KEY_LSHIFT},
    {"1", KEY_1},   {"2", KEY_2},   {"3", KEY_3},     {"4", KEY_4}, {"ENTER", KEY_ENTER}, {"F1", KEY_F1},
    {"F3", KEY_F3}, {"F8", KEY_F8}, {"ESC", KEY_ESC}, {"M", KEY_M},
};
constexpr const char* kMouseLeft = "MOUSE_LEFT";

bool keyCode(const std::string& name, int& key)
{
    for (const auto& [known, code] : kKeyNames) {
        if (name == known) {
            key = code;
            return true;
        }
    }
    return false;
}

std::string tooManyFrames()
{
    return "the replay would last more than " + std::to_string(InputReplay::kMaxFrames) +
           " frames, an hour at 60 frames a second";
}

// Whether `word` is all one number. A number out of the type's range fails
// and leaves its largest (or smallest) value in `value`.
template <typename T>
bool wholeNumber(const std::string& word, T& value)
{
    std::istringstream in(word);
    return in >> value && in.peek() == std::char_traits<char>::eof();
}

// The next word of `words`, when it is all one number.
template <typename T>
bool nextNumber(std::istringstream& words, T& value)
{
    std::string word;
    return words >> word && wholeNumber(word, value);
}

// One line's frames, or an error text.
std::string parseLine(const std::string& line, std::vector<ReplayFrame>& out)
{
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    if (!(words >> first))
        return "";
    long count = 0;
    if (!wholeNumber(first, count))
        return count == std::numeric_limits<long>::max() ? tooManyFrames() : "expected a frame count";
    if (count < 1)
        return "the frame count must be at least 1";
    if (static_cast<unsigned long>(count) > InputReplay::kMaxFrames - out.size())
        return tooManyFrames();
    ReplayFrame frame;
    if (!nextNumber(words, frame.seconds) || frame.seconds < 0.0)
        return "expected the seconds per frame, 0 or more";
    if (!nextNumber(words, frame.mouseDx) || !nextNumber(words, frame.mouseDy))
        return "expected the mouse movement dx dy";
    for (std::string name; words >> name;) {
        int key = 0;
        if (name == kMouseLeft)
            frame.mouseLeft = true;
        else if (keyCode(name, key))
            frame.keys.push_back(key);
        else
            return "unknown input " + name;
    }
    out.insert(out.end(), static_cast<size_t>(count), frame);
    return "";
}

}  // namespace

bool InputReplay::parse(std::istream& in, std::string& error)
{
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string problem = parseLine(line, recorded);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

bool InputReplay::load(const std::string& path, std::string& error)
{
    std::string text;
    const FileCheck check = readBoundedFile(path, kMaxFileBytes, text);
    if (check != FileCheck::Ok) {
        error = "cannot open " + path + ": " + describe(check, kMaxFileBytes);
        return false;
    }
    std::istringstream in(text);
    return parse(in, error);
}

void InputReplay::playNextFrame(ScriptedInput& input)
{
    if (finished())
        return;
    const ReplayFrame& frame = recorded[next++];
    input.releaseAll();
    for (int key : frame.keys)
        input.press(key);
    input.setButton(MOUSE_BUTTON_LEFT, frame.mouseLeft);
    input.moveMouse(frame.mouseDx, frame.mouseDy);
    input.advance(frame.seconds);
}

}  // namespace zenthra::platform
