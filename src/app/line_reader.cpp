/*
 * Cuts a text held by the caller into lines, moving a position past each line end.
 */
#include "app/line_reader.h"

namespace zenthra::app {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

// Only a reference is kept, so `contents` must outlive the reader. The sizeof counts the closing
// zero, hence the minus one.
LineReader::LineReader(const std::string& contents)
    : text(contents), position(contents.rfind(kByteOrderMark, 0) == 0 ? sizeof kByteOrderMark - 1 : 0)
{
}

bool LineReader::next(std::string& line)
{
    if (exhausted)
        return false;
    line.clear();
    if (position >= text.size()) {
        exhausted = true;
        return false;
    }
    const size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) {
        line = text.substr(position);
        exhausted = true;
        return true;
    }
    line = text.substr(position, end - position);
    position = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return true;
}

}  // namespace zenthra::app
