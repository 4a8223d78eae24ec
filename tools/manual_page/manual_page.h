#pragma once

#include <map>
#include <string>
#include <vector>

namespace zenthra::manual {

// A man(7) page made from a Markdown file of a restricted kind, the kind
// docs/playing.md is written in:
// - a "# " title, then the web page's own introduction up to the first
//   section, left out of the page but for an HTML comment that opens with
//   "manual page" and gives, a line each, name, section, manual, summary,
//   license and copyright;
// - "## " sections and "### " subsections, paragraphs, "- " and "1. " lists
//   whose items go on in lines indented by two spaces, fenced code blocks,
//   two-column tables (each row a tagged paragraph, the header left out) and
//   pictures (left out);
// - inside them, the spans of roff_text.h.
// Anything else is refused with its line, so that the page never silently
// loses a part of the file.
class ManualPage {
public:
    // `source` names the Markdown file in the page's comment; `version` and
    // `date` go into its title line.
    ManualPage(std::string source, std::string version, std::string date);

    // False, with "LINE: reason" in `problem`, for Markdown the page cannot take.
    bool convert(const std::string& markdown, std::string& roff, std::string& problem);

private:
    bool readHeader();
    bool writeTitle();
    bool writeBlock();
    bool writeHeading(const std::string& line);
    bool writeCode();
    bool writeTable();
    bool writeList();
    bool writeParagraph();
    void skipComment();
    // The text of the lines from `line_` on that go on one block: up to a
    // blank line, or to a line not indented when `indented` is set.
    std::string blockText(bool indented);
    bool appendText(const std::string& markdown);
    bool fail(const std::string& why);

    std::string source_;
    std::string version_;
    std::string date_;
    std::vector<std::string> lines_;
    size_t line_ = 0;
    std::map<std::string, std::string> header_;
    std::string roff_;
    std::string problem_;
    // A paragraph right after a heading needs no paragraph request of its own.
    bool afterHeading_ = false;
};

}  // namespace zenthra::manual
