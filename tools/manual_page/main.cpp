// Writes the manual page of a Markdown file:
//   zenthra_manual_page MARKDOWN PAGE VERSION DATE
// MARKDOWN is named in the page as given, so the build passes it relative
// to the project's top.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "manual_page.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: zenthra_manual_page MARKDOWN PAGE VERSION DATE\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "zenthra_manual_page: cannot read " << source << "\n";
        return 1;
    }
    const std::string markdown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string roff;
    std::string problem;
    if (!zenthra::manual::ManualPage(source, argv[3], argv[4]).convert(markdown, roff, problem)) {
        std::cerr << source << ":" << problem << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << roff;
    out.close();
    if (!out) {
        std::cerr << "zenthra_manual_page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
