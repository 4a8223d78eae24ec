#pragma once

#include <string>

// Markdown's inline spans as man(7) roff. Only what docs/playing.md uses is
// understood; what else the Markdown holds comes out as its characters, so a
// new kind of span shows in the page instead of vanishing.
namespace zenthra::manual {

// Marks a hard line break (a line ended by a backslash) inside a block's text.
constexpr char kLineBreak = '\x01';

// The text of one block, its lines joined by '\n': `code` and **strong**
// in bold, *emphasis* in italic, a link as its text alone, an image as
// nothing, a backslash-escaped punctuation character as itself. Every line
// of the result is safe as a text line of roff. False, with the reason in
// `problem`, for a span that is never closed.
bool roffText(const std::string& markdown, std::string& roff, std::string& problem);

// One line of a code block, printed as it stands.
std::string roffLiteral(const std::string& line);

}  // namespace zenthra::manual
