/*
 * Parses the replay text into runs of identical frames and feeds them, one frame at a time, to a
 * ScriptedInput. load and parse both end in parseText, which cuts the text into lines; parseLine
 * takes each apart through Words and appends to runs or extends the last one. Each run keeps the
 * number of its first frame, so frame can search by index while playNextFrame walks forward with
 * next and nextRun. The order of kInputs fixes each key's bit in held, and describe writes the
 * same words that parseLine reads back.
 */
#include "platform/input_replay.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/bounded_file.h"
#include "platform/key_codes.h"

namespace zenthra::platform {

// The words of a line, one at a time, without copying the line: a replay
// may hold hundreds of thousands of them.
class Words {
public:
    // Holds only a view: the text must outlive this object and the words it gives out.
    explicit Words(std::string_view line) : rest(line) {}

    // False when the line has no more words.
    bool next(std::string_view& word)
    {
        const size_t start = rest.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            rest = {};
            return false;
        }
        // The last word has no blank after it, so npos is brought down to the length. In "60 0.5"
        // the first word ends at 2, leaving " 0.5", whose word runs from 1 to 4.
        const size_t end = std::min(rest.find_first_of(" \t\r", start), rest.size());
        word = rest.substr(start, end - start);
        rest.remove_prefix(end);
        return true;
    }

private:
    std::string_view rest;
};

namespace {

// An entry's index in kInputs is its bit in ReplayFrame::held.
struct InputName {
    const char* name;
    int key;
};

// The mouse button takes the last bit.
const InputName kInputs[] = {
    {"W", KEY_W},   {"A", KEY_A},   {"S", KEY_S},     {"D", KEY_D}, {"SPACE", KEY_SPACE}, {"LSHIFT", KEY_LSHIFT},
    {"1", KEY_1},   {"2", KEY_2},   {"3", KEY_3},     {"4", KEY_4}, {"ENTER", KEY_ENTER}, {"F1", KEY_F1},
    {"F3", KEY_F3}, {"F8", KEY_F8}, {"ESC", KEY_ESC}, {"M", KEY_M}, {"R", KEY_R},
};
constexpr int kInputCount = sizeof(kInputs) / sizeof(kInputs[0]);
constexpr const char* kMouseLeft = "MOUSE_LEFT";
// The 17 keys take bits 0 to 16, so this is bit 17. The 32 bits of held have room for 14 more
// keys.
constexpr uint32_t kMouseLeftBit = uint32_t{1} << kInputCount;

// Gives -1 for a key outside the table; callers test for it before shifting, as a shift by a
// negative count is undefined.
int bitOf(int key)
{
    for (int i = 0; i < kInputCount; ++i)
        if (kInputs[i].key == key)
            return i;
    return -1;
}

int bitOfName(std::string_view name)
{
    for (int i = 0; i < kInputCount; ++i)
        if (name == kInputs[i].name)
            return i;
    return -1;
}

std::string tooManyFrames()
{
    return "the replay would last more than " + std::to_string(InputReplay::kMaxFrames) +
           " frames, an hour at 60 frames a second";
}

// Whether `word` is all one number; `outOfRange` says when it is a number
// too large for the type.
template <typename T>
bool wholeNumber(std::string_view word, T& value, bool* outOfRange = nullptr)
{
    // from_chars stops at the first character that does not fit: "12x" yields 12 without an error,
    // so the end must be compared with the word's end too.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (outOfRange)
        *outOfRange = error == std::errc::result_out_of_range && end == word.data() + word.size();
    return error == std::errc() && end == word.data() + word.size();
}

// The next word, when it is all one number.
template <typename T>
bool nextNumber(Words& words, T& value)
{
    std::string_view word;
    return words.next(word) && wholeNumber(word, value);
}

}  // namespace

const std::vector<int>& replayKeys()
{
    // Built once, on the first call, so the returned reference stays good for later calls.
    static const std::vector<int> keys = [] {
        std::vector<int> codes;
        for (const InputName& input : kInputs)
            codes.push_back(input.key);
        return codes;
    }();
    return keys;
}

bool ReplayFrame::holds(int key) const
{
    const int bit = bitOf(key);
    return bit >= 0 && (held & (uint32_t{1} << bit)) != 0;
}

bool ReplayFrame::mouseLeft() const { return (held & kMouseLeftBit) != 0; }

std::vector<int> ReplayFrame::keys() const
{
    std::vector<int> codes;
    for (int i = 0; i < kInputCount; ++i)
        if (held & (uint32_t{1} << i))
            codes.push_back(kInputs[i].key);
    return codes;
}

void ReplayFrame::holdKey(int key)
{
    const int bit = bitOf(key);
    if (bit >= 0)
        held |= uint32_t{1} << bit;
}

void ReplayFrame::holdMouseLeft() { held |= kMouseLeftBit; }

std::string ReplayFrame::describe() const
{
    std::ostringstream line;
    // Enough digits for parseLine to get back exactly the same double, so a played frame lasts as
    // long as the recorded one.
    line.precision(17);
    line << seconds << ' ' << mouseDx << ' ' << mouseDy;
    for (int i = 0; i < kInputCount; ++i)
        if (held & (uint32_t{1} << i))
            line << ' ' << kInputs[i].name;
    if (mouseLeft())
        line << ' ' << kMouseLeft;
    return line.str();
}

bool ReplayFrame::operator==(const ReplayFrame& other) const
{
    // Times are compared exactly, so only frames of identical length are merged into one run.
    return seconds == other.seconds && mouseDx == other.mouseDx && mouseDy == other.mouseDy && held == other.held;
}

// Its pairs must be whole: a header cut short in a pair names no setting.
std::string InputReplay::parseHeader(Words& words)
{
    int format = 0;
    if (!nextNumber(words, format))
        return "expected the recording's format after " + std::string(kHeaderWord);
    if (format != kFormat)
        return "a recording of format " + std::to_string(format) + "; this game reads format " +
               std::to_string(kFormat);
    // Names are not checked for repeats: each pair is kept in order, and headerValue finds the
    // first. The pairs are copied into strings because the text is gone once parsing ends.
    for (std::string_view name, value; words.next(name);) {
        if (!words.next(value))
            return "the header's " + std::string(name) + " has no value";
        headerPairs.emplace_back(name, value);
    }
    return "";
}

// One line's run of frames, or an error text.
std::string InputReplay::parseLine(std::string_view line, int number)
{
    // Without a '#', find gives npos and substr keeps the whole line. A blank or comment line has
    // no first word and counts as no error.
    Words words(line.substr(0, line.find('#')));
    std::string_view first;
    if (!words.next(first))
        return "";
    if (first == kHeaderWord) {
        if (sawFrames || hasHeader())
            return "a recording's header comes before its frames, once";
        // Set before the pairs are read; being nonzero from here on, it makes parseLine refuse a
        // second header.
        headerLine = number;
        return parseHeader(words);
    }
    long count = 0;
    bool huge = false;
    if (!wholeNumber(first, count, &huge))
        return huge ? tooManyFrames() : "expected a frame count";
    if (count < 1)
        return "the frame count must be at least 1";
    // total never exceeds kMaxFrames, so the subtraction cannot wrap, whereas adding a huge count
    // could. With 215990 frames read, 10 more fit and 11 are refused.
    if (static_cast<unsigned long>(count) > kMaxFrames - total)
        return tooManyFrames();
    ReplayFrame frame;
    // The range is tested as a negated "inside", because from_chars accepts "nan" and every
    // comparison with it is false: this way it is refused.
    if (!nextNumber(words, frame.seconds) || !(frame.seconds >= 0.0 && frame.seconds <= kMaxFrameSeconds))
        return "expected the seconds per frame, 0 to " + std::to_string(static_cast<int>(kMaxFrameSeconds));
    if (!nextNumber(words, frame.mouseDx) || !nextNumber(words, frame.mouseDy))
        return "expected the mouse movement dx dy";
    for (std::string_view name; words.next(name);) {
        const int bit = bitOfName(name);
        if (bit >= 0)
            frame.held |= uint32_t{1} << bit;
        else if (name == kMouseLeft)
            frame.held |= kMouseLeftBit;
        else
            return "unknown input " + std::string(name);
    }
    // Reached only when the whole line is good, so a malformed line changes neither the runs nor
    // the total.
    sawFrames = true;
    // Identical lines in a row make one longer run.
    if (!runs.empty() && runs.back().frame == frame)
        runs.back().count += static_cast<size_t>(count);
    else
        runs.push_back({frame, static_cast<size_t>(count), total});
    // Raised after the run is stored, since a new run starts at the old total: lines of 3 and 2
    // differing frames start at 0 and 3, and total ends at 5.
    total += static_cast<size_t>(count);
    return "";
}

bool InputReplay::parseText(const std::string& text, std::string& error)
{
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        // Numbers start at 1, which lets a headerLine of 0 mean that there is no header.
        const std::string problem = parseLine(std::string_view(text).substr(start, end - start), ++number);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        // Steps over the newline. A text ending in one gives no extra empty line, and a last line
        // without one ends the loop too.
        start = end + 1;
    }
    return true;
}

bool InputReplay::parse(std::istream& in, std::string& error)
{
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return parseText(text, error);
}

bool InputReplay::load(const std::string& path, std::string& error)
{
    std::string text;
    const FileCheck check = readBoundedFile(path, kMaxFileBytes, text);
    if (check != FileCheck::Ok) {
        error = "cannot open " + path + ": " + platform::describe(check, kMaxFileBytes);
        return false;
    }
    return parseText(text, error);
}

// Needs at least one run and an index below frameCount. The search keeps runs[low] starting at or
// before the index and runs[high], if there is one, after it. With runs starting at 0, 3 and 5,
// index 4 moves low to 1, then high to 2, and runs[1] is the answer.
const ReplayFrame& InputReplay::frame(size_t index) const
{
    size_t low = 0, high = runs.size();
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (runs[middle].firstFrame <= index)
            low = middle;
        else
            high = middle;
    }
    return runs[low].frame;
}

const std::string* InputReplay::headerValue(const std::string& name) const
{
    for (const auto& [known, value] : headerPairs)
        if (known == name)
            return &value;
    return nullptr;
}

void InputReplay::playNextFrame(ScriptedInput& input)
{
    if (finished())
        return;
    // Every run has at least one frame and next is below total here, so this stops at an existing
    // run.
    while (next >= runs[nextRun].firstFrame + runs[nextRun].count)
        ++nextRun;
    const ReplayFrame& played = runs[nextRun].frame;
    ++next;
    // Pressing alone would leave down the keys of the frame before that this one does not hold.
    input.releaseAll();
    for (int key : played.keys())
        input.press(key);
    input.setButton(MOUSE_BUTTON_LEFT, played.mouseLeft());
    input.moveMouse(played.mouseDx, played.mouseDy);
    // The clock moves by this frame's own time, so a rule that reads it sees the recorded pace,
    // whatever the real one.
    input.advance(played.seconds);
}

}  // namespace zenthra::platform
