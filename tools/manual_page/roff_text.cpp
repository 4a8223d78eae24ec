#include "roff_text.h"

#include <cctype>
#include <cstdio>

namespace zenthra::manual {

namespace {

// Stands for a hard line break in the converted text until it is split
// into lines, where it becomes a request of its own.
constexpr char kBreakRequest = '\x02';

struct Fonts {
    bool bold = false;
    bool italic = false;
};

std::string fontEscape(const Fonts& fonts)
{
    if (fonts.bold && fonts.italic)
        return "\\f(BI";
    if (fonts.bold)
        return "\\fB";
    return fonts.italic ? "\\fI" : "\\fR";
}

// The length of the UTF-8 sequence that `lead` starts, 1 for ASCII or a byte
// that starts none.
size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

// Appends the character at `at` (a whole UTF-8 sequence) and returns its
// length. groff reads the source as Latin-1 unless told otherwise, so any
// other character goes as its Unicode escape.
size_t appendCharacter(const std::string& text, size_t at, std::string& roff)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = sequenceLength(lead);
    if (length == 1) {
        roff += lead == '\\' ? std::string("\\e") : std::string(1, text[at]);
        return 1;
    }
    if (at + length > text.size())
        length = text.size() - at;
    unsigned int code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", code);
    roff += escape;
    return length;
}

// A hyphen that opens a word is an option's or a number's minus sign, which
// roff prints as one; inside a word it stays a hyphen.
bool opensWord(const std::string& text, size_t at)
{
    while (at > 0 && text[at - 1] == '*')
        --at;
    if (at == 0)
        return true;
    const char before = text[at - 1];
    return before == ' ' || before == '\n' || before == '(' || before == '[' || before == '"' || before == '-' ||
           before == '|' || before == kLineBreak;
}

std::string literalSpan(const std::string& text)
{
    std::string roff;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '-') {
            roff += "\\-";
            ++at;
        } else {
            at += appendCharacter(text, at, roff);
        }
    }
    return roff;
}

class SpanConverter {
public:
    explicit SpanConverter(const std::string& text) : text_(text) {}

    bool convert(std::string& roff, std::string& problem)
    {
        convertRange(0, text_.size(), roff);
        if (!problem_.empty()) {
            problem = problem_;
            return false;
        }
        if (fonts_.bold || fonts_.italic) {
            problem = fonts_.bold ? "a ** is never closed" : "a * is never closed";
            return false;
        }
        return true;
    }

private:
    void convertRange(size_t begin, size_t end, std::string& roff)
    {
        for (size_t at = begin; at < end && problem_.empty();)
            at = convertAt(at, end, roff);
    }

    // Converts what starts at `at` and returns where the next thing starts.
    size_t convertAt(size_t at, size_t end, std::string& roff)
    {
        const char c = text_[at];
        const char next = at + 1 < end ? text_[at + 1] : '\0';
        if (c == kLineBreak) {
            roff += std::string("\n") + kBreakRequest + "\n";
            return at + 1;
        }
        if (c == '\\' && next != '\0' && std::ispunct(static_cast<unsigned char>(next))) {
            appendCharacter(text_, at + 1, roff);
            return at + 2;
        }
        if (c == '`')
            return codeSpan(at, end, roff);
        if (c == '*') {
            const bool strong = next == '*';
            (strong ? fonts_.bold : fonts_.italic) = !(strong ? fonts_.bold : fonts_.italic);
            roff += fontEscape(fonts_);
            return at + (strong ? 2 : 1);
        }
        if ((c == '!' && next == '[') || c == '[')
            return link(at, end, roff);
        if (c == '-') {
            roff += opensWord(text_, at) ? "\\-" : "-";
            return at + 1;
        }
        return at + appendCharacter(text_, at, roff);
    }

    size_t codeSpan(size_t at, size_t end, std::string& roff)
    {
        const size_t close = text_.find('`', at + 1);
        if (close == std::string::npos || close >= end) {
            problem_ = "a ` is never closed";
            return end;
        }
        roff += "\\fB" + literalSpan(text_.substr(at + 1, close - at - 1)) + fontEscape(fonts_);
        return close + 1;
    }

    // [text](target) is its text; ![text](target), a picture, is nothing.
    // A bracket that opens no link is itself.
    size_t link(size_t at, size_t end, std::string& roff)
    {
        const bool image = text_[at] == '!';
        const size_t open = at + (image ? 1 : 0);
        const size_t close = text_.find("](", open);
        const size_t targetEnd = close == std::string::npos ? close : text_.find(')', close);
        if (targetEnd == std::string::npos || targetEnd >= end) {
            roff += text_[at];
            return at + 1;
        }
        if (!image)
            convertRange(open + 1, close, roff);
        return targetEnd + 1;
    }

    const std::string& text_;
    Fonts fonts_;
    std::string problem_;
};

// A text line that starts with a dot or an apostrophe would be a request.
void appendTextLine(const std::string& line, std::string& roff)
{
    if (line.empty())
        return;
    if (line == std::string(1, kBreakRequest)) {
        roff += ".br\n";
        return;
    }
    if (line[0] == '.' || line[0] == '\'')
        roff += "\\&";
    roff += line + "\n";
}

}  // namespace

bool roffText(const std::string& markdown, std::string& roff, std::string& problem)
{
    std::string converted;
    if (!SpanConverter(markdown).convert(converted, problem))
        return false;
    size_t start = 0;
    for (size_t end; (end = converted.find('\n', start)) != std::string::npos; start = end + 1)
        appendTextLine(converted.substr(start, end - start), roff);
    appendTextLine(converted.substr(start), roff);
    return true;
}

std::string roffLiteral(const std::string& line)
{
    const std::string roff = literalSpan(line);
    return (!roff.empty() && (roff[0] == '.' || roff[0] == '\'') ? "\\&" : "") + roff + "\n";
}

}  // namespace zenthra::manual
