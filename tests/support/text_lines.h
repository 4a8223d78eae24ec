#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace zenthra::test {

// The lines of what a program printed, each without its line end; text after
// the last line end is no line.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// How many of those lines are exactly `line`.
inline int countLines(const std::string& text, const std::string& line)
{
    const std::vector<std::string> lines = linesOf(text);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace zenthra::test
