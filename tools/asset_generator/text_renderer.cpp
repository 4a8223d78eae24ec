/*
 * Draws and measures text with FreeType through one library handle and one face, held from
 * constructor to destructor. measure and draw step through a string in the same way, with the same
 * kerning and advances, so alignment matches what is drawn. Both set the pixel size on the shared
 * face first, since it keeps the size of the last call. Positions are summed in 1/64 pixel and cut
 * to whole pixels only at the end or when a glyph is placed.
 */
#include "text_renderer.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "canvas.h"

namespace {

// FreeType opens the font by its name: a pipe there would block the build,
// and a font is a few megabytes at most.
bool isFontFile(const std::string& path)
{
    // With an error code these calls report failure instead of throwing; a missing file simply
    // yields false.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) <= (64u << 20) &&
           !error;
}

}  // namespace

TextRenderer::TextRenderer(const std::string& fontPath)
{
    // The file test comes first, so FreeType never touches a path that fails it. Failure ends the
    // program, so the other methods can rely on a loaded face.
    if (!isFontFile(fontPath) || FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        std::cerr << "cannot open the font " << fontPath << std::endl;
        std::exit(1);
    }
}

TextRenderer::~TextRenderer()
{
    // The face must go first: closing the library also frees its faces.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

int TextRenderer::measure(const std::string& text, int pixelSize)
{
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long width = 0;
    FT_UInt previous = 0;
    // Each byte is one character code, so a multi-byte UTF-8 character would become several
    // glyphs. Unsigned keeps codes above 127 from turning negative.
    for (unsigned char c : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, c);
        // Index 0 means there is no glyph, or no previous character yet, so there is no pair to
        // kern.
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            width += kerning.x;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
        previous = glyph;
    }
    return static_cast<int>(width >> 6);
}

void TextRenderer::draw(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize, glm::vec3 color,
                        Align align)
{
    if (align == Align::Center)
        x -= measure(text, pixelSize) / 2;
    else if (align == Align::Right)
        x -= measure(text, pixelSize);
    // Left-aligned text never calls measure, so the size has to be set here as well.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long pen = static_cast<long>(x) << 6;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, c);
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            pen += kerning.x;
        }
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(pen >> 6) + slot->bitmap_left;
        // Rows count downwards, while bitmap_top is the height above the baseline.
        const int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are `pitch` bytes apart, which can be more than the width.
                const unsigned char coverage = bitmap.buffer[row * bitmap.pitch + column];
                canvas.blend(left + static_cast<int>(column), top + static_cast<int>(row), color, coverage / 255.0f);
            }
        }
        pen += slot->advance.x;
    }
}

// Fills lines greedily. Any run of whitespace, line breaks included, counts as one gap, and empty
// text gives no lines.
std::vector<std::string> TextRenderer::wrap(const std::string& text, int width, int pixelSize)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The empty check keeps a word wider than the limit whole on its own line, without an
        // empty line before it.
        if (!line.empty() && measure(candidate, pixelSize) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
