/*
 * Converts Markdown to roff in one pass over its lines. convert() splits the text into lines_,
 * readHeader() collects the header values and moves line_ to the first section, writeTitle() makes
 * the page's top from them, and writeBlock() then runs until the lines end, choosing a writer by
 * how a line begins. The writers share the cursor line_ and the output roff_. fail() reports the
 * line that line_ points at, so several writers move it to the line to blame before they call it.
 */
#include "manual_page.h"

#include <cctype>
#include <utility>

#include "roff_text.h"

namespace zenthra::manual {

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Text of nothing but spaces and tabs must be caught first, as it has no position to cut from.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string upperCase(std::string text)
{
    // The cast is needed because toupper() takes no negative values but EOF, and the bytes of a
    // UTF-8 letter are negative where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isBlank(const std::string& line) { return trimmed(line).empty(); }

// The marker's length when the line opens a list item ("- ", "* ", "12. "), else 0.
size_t listMarker(const std::string& line)
{
    if (startsWith(line, "- ") || startsWith(line, "* "))
        return 2;
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    // "12. Fire" has two digits, so the marker is 4 long; "1.5" gives 0, because a space must
    // follow the dot.
    return digits > 0 && line.compare(digits, 2, ". ") == 0 ? digits + 2 : 0;
}

// A table row's cells, split at each "|" that is neither escaped nor in code.
std::vector<std::string> tableCells(const std::string& row)
{
    std::string inner = trimmed(row);
    // Drops the outer bars, so that "| a | b |" gives two cells and not four. Callers pass only
    // rows that start with a bar.
    inner = inner.substr(1, inner.size() - (inner.back() == '|' && inner.size() > 1 ? 2 : 1));
    std::vector<std::string> cells(1);
    bool inCode = false;
    for (size_t at = 0; at < inner.size(); ++at) {
        const char c = inner[at];
        if (c == '\\' && at + 1 < inner.size()) {
            // The backslash is kept for roffText() to resolve. The at++ here and the loop's own
            // step together pass both characters.
            cells.back() += inner.substr(at++, 2);
            continue;
        }
        if (c == '`')
            inCode = !inCode;
        if (c == '|' && !inCode)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    for (std::string& cell : cells)
        cell = trimmed(cell);
    return cells;
}

bool isTableSeparator(const std::string& line)
{
    const std::string row = trimmed(line);
    return row.size() > 2 && row.front() == '|' && row.find_first_not_of("|-: ") == std::string::npos;
}

}  // namespace

ManualPage::ManualPage(std::string source, std::string version, std::string date)
    : source_(std::move(source)), version_(std::move(version)), date_(std::move(date))
{
}

bool ManualPage::convert(const std::string& markdown, std::string& roff, std::string& problem)
{
    lines_.clear();
    size_t start = 0;
    for (size_t end; (end = markdown.find('\n', start)) != std::string::npos; start = end + 1)
        lines_.push_back(markdown.substr(start, end - start));
    // Text after the last line feed is a line too, so a file reads the same with or without a
    // final one.
    if (start < markdown.size())
        lines_.push_back(markdown.substr(start));
    // A carriage return left by Windows line ends would spoil exact comparisons such as the one
    // with "-->", since trimmed() keeps it.
    for (std::string& line : lines_)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    line_ = 0;
    roff_.clear();
    bool written = readHeader() && writeTitle();
    while (written && line_ < lines_.size())
        written = writeBlock();
    if (!written) {
        problem = problem_;
        return false;
    }
    // Set only once the whole file is converted, so a failure leaves the caller's text as it was.
    roff = roff_;
    return true;
}

bool ManualPage::readHeader()
{
    if (lines_.empty() || !startsWith(lines_[0], "# "))
        return fail("the file does not open with a \"# \" title");
    for (line_ = 1; line_ < lines_.size() && !startsWith(lines_[line_], "## "); ++line_) {
        if (trimmed(lines_[line_]) != "<!-- manual page")
            continue;
        for (++line_; line_ < lines_.size() && trimmed(lines_[line_]) != "-->"; ++line_) {
            const std::string entry = trimmed(lines_[line_]);
            const size_t colon = entry.find(':');
            if (colon == std::string::npos)
                return fail("the manual page's comment holds a line that is no \"name: value\"");
            // Only the first colon divides, so "summary: a: b" gives "a: b". A name given twice
            // keeps its last value.
            header_[entry.substr(0, colon)] = trimmed(entry.substr(colon + 1));
        }
    }
    // writeTitle() reads these with [], which would quietly add an empty value for a missing name.
    for (const char* key : {"name", "section", "manual", "summary", "license", "copyright"}) {
        if (header_.count(key) == 0) {
            line_ = 0;
            return fail(std::string("the introduction's \"<!-- manual page\" comment gives no \"") + key + ":\"");
        }
    }
    return true;
}

bool ManualPage::writeTitle()
{
    const std::string& name = header_["name"];
    roff_ += ".\\\" SPDX-License-Identifier: " + header_["license"] + "\n";
    roff_ += ".\\\" SPDX-FileCopyrightText: " + header_["copyright"] + "\n";
    roff_ += ".\\\" Made from " + source_ + " by the build: edit that file, not this page.\n";
    // For name foo, section 6 and version 1.2 the line starts with .TH FOO 6, and the quoted "foo
    // 1.2" follows the date.
    roff_ += ".TH " + upperCase(name) + " " + header_["section"] + " \"" + date_ + "\" \"" + name + " " + version_ +
             "\" \"" + header_["manual"] + "\"\n";
    // Long paths and options would otherwise break at a hyphen of their own.
    roff_ += ".nh\n.SH NAME\n";
    std::string summary;
    if (!roffText(header_["summary"], summary, problem_))
        return fail(problem_);
    roff_ += name + " \\- " + summary;
    return true;
}

// A writer that succeeds must have moved line_ on or emptied the line it stands at, or the loop in
// convert() would not end.
bool ManualPage::writeBlock()
{
    const std::string& line = lines_[line_];
    if (isBlank(line)) {
        ++line_;
        return true;
    }
    // Must come before the refusal of "<" below, which would reject comments as HTML.
    if (startsWith(line, "<!--")) {
        skipComment();
        return true;
    }
    if (startsWith(line, "#"))
        return writeHeading(line);
    if (startsWith(line, "```"))
        return writeCode();
    if (startsWith(line, "|"))
        return writeTable();
    if (listMarker(line) > 0)
        return writeList();
    if (line[0] == ' ' || line[0] == '\t' || line[0] == '>' || line[0] == '<')
        return fail("an indented block, a quotation or HTML, which the manual page does not take");
    return writeParagraph();
}

bool ManualPage::writeHeading(const std::string& line)
{
    // The space in the prefix tells the levels apart: "### " does not start with "## ". A second
    // "# " title is refused as well.
    const bool section = startsWith(line, "## ");
    if (!section && !startsWith(line, "### "))
        return fail("a heading of a level the manual page does not have; it takes ## and ###");
    const std::string title = trimmed(line.substr(section ? 3 : 4));
    // Without an argument these requests take the next text line as the heading, so the title
    // needs no quoting.
    roff_ += section ? ".SH\n" : ".SS\n";
    if (!appendText(section ? upperCase(title) : title))
        return false;
    ++line_;
    afterHeading_ = true;
    return true;
}

bool ManualPage::writeCode()
{
    // Kept so that an unclosed block is reported where it opens and not at the end of the file.
    const size_t opening = line_;
    std::string body;
    for (++line_; line_ < lines_.size() && !startsWith(lines_[line_], "```"); ++line_)
        body += roffLiteral(lines_[line_]);
    if (line_ == lines_.size()) {
        line_ = opening;
        return fail("a code block that is never closed");
    }
    ++line_;
    // .nf keeps the line ends as they are and .RS indents; .fi and .RE undo both for the text that
    // follows.
    roff_ += (afterHeading_ ? "" : ".PP\n") + std::string(".RS 4\n.nf\n") + body + ".fi\n.RE\n";
    afterHeading_ = false;
    return true;
}

bool ManualPage::writeTable()
{
    if (tableCells(lines_[line_]).size() != 2)
        return fail("a table of other than two columns; the manual page takes a tag and its text");
    if (line_ + 1 >= lines_.size() || !isTableSeparator(lines_[line_ + 1])) {
        // Points the message at the line where the separator belongs.
        ++line_;
        return fail("a table without its |---|---| line under the header");
    }
    // Starts two lines on, which leaves out the header and the separator.
    for (line_ += 2; line_ < lines_.size() && startsWith(lines_[line_], "|"); ++line_) {
        const std::vector<std::string> cells = tableCells(lines_[line_]);
        if (cells.size() != 2)
            return fail("a table row of other than two cells");
        roff_ += ".TP\n";
        // .TP takes the first line after it as the tag and what follows as its text, so the order
        // of the cells matters.
        if (!appendText(cells[0]) || !appendText(cells[1]))
            return false;
    }
    afterHeading_ = false;
    return true;
}

bool ManualPage::writeList()
{
    // A blank line ends this loop too; an item after it comes back here through writeBlock().
    while (line_ < lines_.size() && listMarker(lines_[line_]) > 0) {
        const std::string& first = lines_[line_];
        const size_t marker = listMarker(first);
        // A marker of 2 is a bullet, as a number's takes at least 3. "12. Fire" gives ".IP 12. 4",
        // without the marker's space.
        roff_ += marker == 2 ? ".IP \\(bu 2\n" : ".IP " + first.substr(0, marker - 1) + " 4\n";
        // Cuts the marker off in lines_ itself, because blockText() reads the item from there.
        // `first` refers to the same line and changes with it.
        lines_[line_] = first.substr(marker);
        if (!appendText(blockText(true)))
            return false;
    }
    afterHeading_ = false;
    return true;
}

bool ManualPage::writeParagraph()
{
    const size_t start = line_;
    const std::string text = blockText(false);
    // blockText() stops only at a blank line here, so a list or table right under the text would
    // be joined into the paragraph. The first such line is the one reported.
    for (size_t at = start + 1; at < line_; ++at) {
        const std::string& line = lines_[at];
        if (startsWith(line, "#") || startsWith(line, "```") || startsWith(line, "|") || listMarker(line) > 0) {
            line_ = at;
            return fail("a heading, code block, table or list that no blank line parts from the text above it");
        }
    }
    std::string roff;
    std::string problem;
    if (!roffText(text, roff, problem)) {
        line_ = start;
        return fail(problem);
    }
    // A paragraph of pictures alone converts to nothing. afterHeading_ stays set, so the next
    // paragraph still counts as the first one.
    if (roff.empty())
        return true;
    roff_ += (afterHeading_ ? "" : ".PP\n") + roff;
    afterHeading_ = false;
    return true;
}

void ManualPage::skipComment()
{
    // The search begins on the opening line, so a comment of a single line is skipped as well.
    while (line_ < lines_.size() && lines_[line_].find("-->") == std::string::npos)
        ++line_;
    ++line_;
}

std::string ManualPage::blockText(bool indented)
{
    std::string text;
    for (bool first = true; line_ < lines_.size() && !isBlank(lines_[line_]); first = false, ++line_) {
        const std::string& line = lines_[line_];
        // The item's first line is exempt, since it has only just lost its marker and has no
        // indent.
        if (indented && !first && !startsWith(line, "  "))
            break;
        // roff fills lines, so the newline prints as a space. None is needed after kLineBreak,
        // which roffText() turns into line ends of its own.
        if (!text.empty())
            text += text.back() == kLineBreak ? "" : "\n";
        std::string words = trimmed(line);
        // A backslash at the end of a line is Markdown's hard line break.
        if (!words.empty() && words.back() == '\\') {
            words.back() = kLineBreak;
        }
        text += words;
    }
    return text;
}

bool ManualPage::appendText(const std::string& markdown)
{
    std::string roff;
    std::string problem;
    if (!roffText(markdown, roff, problem))
        return fail(problem);
    roff_ += roff;
    return true;
}

bool ManualPage::fail(const std::string& why)
{
    // line_ counts from 0 and the message from 1. `why` may be problem_ itself, as from
    // writeTitle(), so the new text is built whole before it is assigned.
    problem_ = std::to_string(line_ + 1) + ": " + why;
    return false;
}

}  // namespace zenthra::manual
