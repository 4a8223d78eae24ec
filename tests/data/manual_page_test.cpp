// The manual page is made from docs/playing.md by tools/manual_page: the
// Markdown it takes, what it refuses, and the page the build writes.
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/run_options.h"
#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {
namespace {

const std::string kHeader =
    "# Title\n\nThe web page's own words.\n\n<!-- manual page\nname: demo\nsection: 6\nmanual: Games\n"
    "summary: a demo\nlicense: MIT\ncopyright: 2026 the Zenthra authors\n-->\n\n";

// A file that cannot be opened reads as an empty string, the same as an empty file. The refusal
// tests rely on this: a page that was not written compares equal to "".
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Converted {
    int status;
    std::string page;
    std::string errors;
};

// Runs the tool from inside a temporary folder, so that it is given the bare name page.md. That
// name comes back in its error messages and in the page's "Made from" line, where the tests can
// match it without knowing the folder. The version and date are fixed arguments for the same
// reason: they reappear in the title line.
Converted convert(const std::string& markdown)
{
    TempDir folder;
    folder.write("page.md", markdown);
    const int status = shellStatus("cd " + shellQuoted(folder.path().string()) + " && " +
                                   shellQuoted(ZENTHRA_MANUAL_PAGE_TOOL) +
                                   " page.md page.6 1.2.3 2026-12-19 2>errors.txt");
    // Both files are read into the result before `folder` goes out of scope. On success the errors
    // are normally empty, and on refusal the page is.
    return {status, readFile(folder.file("page.6")), readFile(folder.file("errors.txt"))};
}

struct Span {
    const char* name;
    const char* markdown;
    const char* roff;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of a
// dump of the struct.
void PrintTo(const Span& c, std::ostream* out) { *out << c.name; }

class ManualPageSpans : public ::testing::TestWithParam<Span> {};

TEST_P(ManualPageSpans, BecomeTheirRoff)
{
    // The snippet gets a section of its own, so its output starts at a known place in the page.
    const Converted result = convert(kHeader + "## Section\n\n" + GetParam().markdown + "\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // The heading is part of the text searched for, which pins the expected roff to the very start
    // of the section. For PictureLeftOut, "Text.\n" must follow the heading directly, so any trace
    // of the picture would fail. What comes after the expected text is not checked.
    EXPECT_NE(result.page.find(std::string(".SH\nSECTION\n") + GetParam().roff), std::string::npos) << result.page;
}

// Backslashes are doubled for C++: "\\-" here is \- in the page. The two bytes C3 97 are the UTF-8
// form of U+00D7, which the page must hold as \[u00D7]. No name generator is given, so GoogleTest
// numbers these tests by their position in the list.
INSTANTIATE_TEST_SUITE_P(
    Markdown, ManualPageSpans,
    ::testing::Values(
        Span{"CodeInBoldWithMinusSigns", "Run `--record` now.", "Run \\fB\\-\\-record\\fR now.\n"},
        Span{"OptionInStrongText", "**zenthra --help**", "\\fBzenthra \\-\\-help\\fR\n"},
        Span{"HyphenInsideAWordStays", "a first-person game", "a first-person game\n"},
        Span{"MinusOpeningANumber", "status -1 here", "status \\-1 here\n"},
        Span{"EmphasisInItalic", "a *file* name", "a \\fIfile\\fR name\n"},
        Span{"LineOpeningWithADotIsNoRequest", "the folder\n.config in it", "the folder\n\\&.config in it\n"},
        Span{"BackslashPrinted", "a `C:\\dir` path", "a \\fBC:\\edir\\fR path\n"},
        Span{"EscapedPunctuationIsItself", "no \\*stars\\*", "no *stars*\n"},
        Span{"NonAsciiAsItsUnicodeEscape", "800 \xC3\x97 600", "800 \\[u00D7] 600\n"},
        Span{"LinkAsItsText", "see [the files](#files) below", "see the files below\n"},
        Span{"CodeSpanAcrossLines", "says `No sound\n  device` once", "says \\fBNo sound\ndevice\\fR once\n"},
        Span{"HardLineBreak", "one\\\ntwo", "one\n.br\ntwo\n"},
        Span{"TableRowAsTaggedParagraph", "| Key | What |\n|---|---|\n| `W` | walk \\| run |",
             ".TP\n\\fBW\\fR\nwalk | run\n"},
        Span{"BulletItemWithItsIndentedLines", "- first\n  second\n- third",
             ".IP \\(bu 2\nfirst\nsecond\n.IP \\(bu 2\nthird\n"},
        Span{"NumberedItem", "2. the second", ".IP 2. 4\nthe second\n"},
        Span{"CodeBlockUnfilled", "```\n.hidden -x\n```", ".RS 4\n.nf\n\\&.hidden \\-x\n.fi\n.RE\n"},
        Span{"PictureLeftOut", "![A picture](shot.jpg)\n\nText.", "Text.\n"}));

// `message` is the opening part of the expected error, including the file name and line, so the
// rest of the wording may change freely.
struct Refusal {
    const char* name;
    const char* markdown;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class ManualPageRefusals : public ::testing::TestWithParam<Refusal> {};

// The snippet under test starts on line 16 of the file.
TEST_P(ManualPageRefusals, NameTheLineAndWriteNoPage)
{
    // Status, page and message are checked together: a refusal must end with 1, leave no page text
    // and say where the trouble is.
    const Converted result = convert(kHeader + "## Section\n\n" + GetParam().markdown + "\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.page, "");
    EXPECT_NE(result.errors.find(GetParam().message), std::string::npos) << result.errors;
}

// Line numbers count from 16, the snippet's first line. In RowOfOneCell the heading row is 16, the
// separator 17 and the short row 18, which is the line named. A code span or block that never
// closes is reported where it opens, so CodeSpanNeverClosed expects 16 although its text runs on
// to 17.
INSTANTIATE_TEST_SUITE_P(
    Markdown, ManualPageRefusals,
    ::testing::Values(
        Refusal{"ThreeColumnTable", "| a | b | c |\n|---|---|---|\n| 1 | 2 | 3 |", "page.md:16: a table of other"},
        Refusal{"RowOfOneCell", "| a | b |\n|---|---|\n| 1 |", "page.md:18: a table row of other"},
        Refusal{"TableWithoutSeparator", "| a | b |\n| 1 | 2 |", "page.md:17: a table without"},
        Refusal{"CodeBlockNeverClosed", "```\ncode", "page.md:16: a code block that is never closed"},
        Refusal{"CodeSpanNeverClosed", "one `open\nspan", "page.md:16: a ` is never closed"},
        Refusal{"StrongNeverClosed", "**bold", "page.md:16: a ** is never closed"},
        Refusal{"DeeperHeading", "#### Deep", "page.md:16: a heading of a level"},
        Refusal{"Quotation", "> quoted", "page.md:16: an indented block, a quotation or HTML"},
        Refusal{"ListRightUnderText", "text\n- item", "page.md:17: a heading, code block, table or list"}));

TEST(ManualPage, RefusesAFileWhoseIntroductionGivesNoSummary)
{
    std::string header = kHeader;
    // The text must match the summary line of kHeader exactly: if it is not found, erase is given
    // npos and throws std::out_of_range.
    header.erase(header.find("summary: a demo\n"), std::string("summary: a demo\n").size());
    const Converted result = convert(header + "## Section\n\nText.\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("page.md:1: the introduction's \"<!-- manual page\" comment gives no \"summary:\""),
              std::string::npos)
        << result.errors;
}

TEST(ManualPage, OpensWithTheLicenceTheTitleLineAndTheName)
{
    const Converted result = convert(kHeader + "## Section\n\nText.\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // Everything before the first section is compared as a whole, so an extra or reordered line
    // fails too. DEMO is the introduction's name in capitals, while 1.2.3 and the date are the
    // arguments that convert passes.
    EXPECT_EQ(result.page.substr(0, result.page.find(".SH\nSECTION")),
              ".\\\" SPDX-License-Identifier: MIT\n"
              ".\\\" SPDX-FileCopyrightText: 2026 the Zenthra authors\n"
              ".\\\" Made from page.md by the build: edit that file, not this page.\n"
              ".TH DEMO 6 \"2026-12-19\" \"demo 1.2.3\" \"Games\"\n"
              ".nh\n.SH NAME\ndemo \\- a demo\n");
    // Prose between the title and the comment belongs to the web page and must not reach the
    // manual.
    EXPECT_EQ(result.page.find("web page's own words"), std::string::npos);
}

// The page the build writes from docs/playing.md, as an install ships it.
class BuiltManualPage : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the page is read again every time.
    // If the build has not written it, this is empty and the searches below fail.
    const std::string page = readFile(std::string(ZENTHRA_BUILD_DIR) + "/data/zenthra.6");

    // The text of the section `name`, up to the next one.
    std::string section(const std::string& name) const
    {
        // The newline after the name makes the whole heading line match, so "FILES" is not found
        // inside "SETTINGS FILE" or a longer heading.
        const size_t start = page.find(".SH\n" + name + "\n");
        if (start == std::string::npos)
            return "";
        // The search for the next heading starts 4 characters on, past this section's own ".SH\n".
        // For the last section find gives npos, and the huge length that results is cut by substr
        // to the end of the page.
        return page.substr(start, page.find(".SH\n", start + 4) - start);
    }
};

TEST_F(BuiltManualPage, HasEverySectionAPlayerLooksFor)
{
    // NAME stands on the same line as its request, unlike the other sections, so section() would
    // not find it and it is looked up directly.
    EXPECT_NE(page.find(".SH NAME\nzenthra \\- "), std::string::npos) << page.substr(0, 400);
    for (const char* name : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "SETTINGS FILE", "CONTROLS FILE",
                             "ENVIRONMENT", "EXIT STATUS", "FILES", "TROUBLESHOOTING", "SEE ALSO"})
        EXPECT_NE(section(name), "") << name;
    EXPECT_NE(page.find(".TH ZENTHRA 6 \""), std::string::npos);
    EXPECT_NE(page.find("\"zenthra " ZENTHRA_VERSION "\""), std::string::npos);
}

TEST_F(BuiltManualPage, NamesEveryOptionOfTheUsageText)
{
    const std::string options = section("OPTIONS");
    const std::string usage = app::kUsage;
    // Matches two hyphens and the lower-case letters after them, wherever they stand in the usage
    // text.
    const std::regex option("--[a-z]+");
    int seen = 0;
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it, ++seen) {
        // Builds the option as bold roff: --help becomes \fB\-\-help\fR. The closing \fR is part
        // of the search, so a longer option that begins with the same letters does not count as a
        // match.
        std::string roff = "\\fB";
        for (char c : it->str())
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(options.find(roff + "\\fR"), std::string::npos) << it->str();
    }
    // Counts matches, repeats included. Without this the test would pass with nothing checked if
    // the pattern stopped matching.
    EXPECT_GE(seen, 5);
}

// docs/playing.md copies what `zenthra --help` prints; a changed option
// text fails here until the copy follows.
TEST_F(BuiltManualPage, ShowsTheUsageTextLineForLineAsTheGamePrintsIt)
{
    // The newline that ends the section's heading stays in the text, so even the first usage line
    // has one in front of it for the search below.
    const std::string options = section("OPTIONS");
    std::istringstream usage(app::kUsage);
    int lines = 0;
    for (std::string line; std::getline(usage, line); ++lines) {
        // The newlines put around the escaped line in the search mean that it must fill a whole
        // line of the page; a reflowed or indented copy fails.
        std::string roff;
        for (char c : line)
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(options.find("\n" + roff + "\n"), std::string::npos) << line << "\n" << options;
    }
    // Fixes the length of the usage text as well, so that an empty text cannot pass and an added
    // line draws attention here.
    EXPECT_EQ(lines, 4);
}

TEST_F(BuiltManualPage, NamesEverySettingOfTheControlsFileAndTheFilesAPlayerKeeps)
{
    const std::string controls = section("CONTROLS FILE");
    for (const char* setting : {"mouse_sensitivity", "invert_look", "volume", "render_scale", "show_time"})
        EXPECT_NE(controls.find(setting), std::string::npos) << setting;
    const std::string files = section("FILES");
    // Paths are searched for in their roff form, which is why the hyphen in best-time is written
    // as a minus sign with a backslash.
    for (const char* file : {"~/.local/share/zenthra/best\\-time", "/etc/zenthra/ScreenRes.ini",
                             "~/.config/zenthra/Controls.ini", "/usr/games/zenthra"})
        EXPECT_NE(files.find(file), std::string::npos) << file;
}

}  // namespace
}  // namespace zenthra::test
