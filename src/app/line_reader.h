#pragma once

#include <string>

namespace zenthra::app {

// The lines of a small text file held in memory, read as the standard line
// reader reads a stream, except that a line may end in LF, CR LF or CR alone
// (Windows editors write CR LF, old Mac ones CR), and a UTF-8 byte-order mark
// at the very start is skipped, as some Windows editors save one.
class LineReader {
public:
    explicit LineReader(const std::string& contents);

    // The next line into `line`, without its line end; false when there is
    // none. As with the standard reader, a read that starts at the end of
    // the text empties `line`, and one after the text has run out, or after
    // a last line without a line end, leaves it as it was.
    bool next(std::string& line);

private:
    const std::string& text;
    size_t position = 0;
    bool exhausted = false;
};

}  // namespace zenthra::app
