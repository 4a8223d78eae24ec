/*
 * Draws each character alone on a scratch picture, checks that it fits its cell, then copies the
 * cell into the atlas sheet. Red holds the glyph's coverage and green the same shape grown by the
 * outline width. A wrong advance or a single glyph that does not fit ends the work with an error
 * message and no atlas.
 */
#include "glyphs.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "glyph_atlas.h"
#include "paint.h"
#include "text_renderer.h"

namespace glyphs {

using namespace glyph_atlas;

namespace {

// A glyph is drawn in the middle of a picture three cells wide and high, so
// that ink spilling past its cell shows instead of being cut off.
struct Scratch {
    Canvas canvas{3 * kCellWidth, 3 * kCellHeight};

    // Coordinates count from the middle cell's top left corner, so -kCellWidth is the picture's
    // left edge and negative values reach the margin.
    float coverage(int x, int y) const { return canvas.color(x + kCellWidth, y + kCellHeight).r; }

    // Whether any ink leaves the cell, or its outline reaches the cell's edge.
    bool spills() const
    {
        for (int y = -kCellHeight; y < 2 * kCellHeight; ++y)
            for (int x = -kCellWidth; x < 2 * kCellWidth; ++x) {
                const bool inCell = x >= 0 && x < kCellWidth && y >= 0 && y < kCellHeight;
                const bool onEdge = inCell && (x == 0 || y == 0 || x == kCellWidth - 1 || y == kCellHeight - 1);
                // grown is evaluated only for edge pixels of the cell. Near the rim of the picture
                // its neighbourhood would reach outside the canvas, where color checks no bounds.
                if ((!inCell && coverage(x, y) > 0.0f) || (onEdge && grown(x, y) > 0.0f))
                    return true;
            }
        return false;
    }

    // The coverage grown by the outline width, with a soft edge one pixel wide.
    float grown(int x, int y) const
    {
        float most = 0.0f;
        // Reads up to kOutlinePixels + 1 past the given pixel, so the one-cell margin must be at
        // least that wide.
        for (int dy = -kOutlinePixels - 1; dy <= kOutlinePixels + 1; ++dy)
            for (int dx = -kOutlinePixels - 1; dx <= kOutlinePixels + 1; ++dx) {
                // A neighbour counts fully up to kOutlinePixels - 0.5 away, by half at
                // kOutlinePixels and not at all from kOutlinePixels + 0.5 on.
                const float reach = paint::saturate(kOutlinePixels + 0.5f -
                                                    std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
                most = std::max(most, reach * coverage(x + dx, y + dy));
            }
        return most;
    }
};

void copyCell(Canvas& atlasCanvas, int cell, const Scratch& glyph)
{
    const int left = cellColumn(cell) * kCellWidth;
    const int top = cellRow(cell) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
            atlasCanvas.set(left + x, top + y, glm::vec3(glyph.coverage(x, y), glyph.grown(x, y), 0.0f));
}

// Sets both channels to 1 right up to the cell's border, which a glyph cell may not do.
void fillCell(Canvas& atlasCanvas, int cell)
{
    const int left = cellColumn(cell) * kCellWidth;
    const int top = cellRow(cell) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
            atlasCanvas.set(left + x, top + y, glm::vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace

std::optional<Canvas> atlas(TextRenderer& font)
{
    // One letter stands for the whole font, as the layout knows a single advance for all
    // characters.
    if (font.measure("M", kFontPixels) != kAdvance) {
        std::cerr << "the atlas font's advance is not " << kAdvance << " pixels" << std::endl;
        return std::nullopt;
    }
    Canvas sheet(kWidth, kHeight);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        // A new black picture for each character keeps the previous one's ink out of the check and
        // the copy.
        Scratch glyph;
        // The extra cell width and height put the pen in the middle cell, matching the offset in
        // coverage.
        font.draw(glyph.canvas, std::string(1, static_cast<char>(code)), kCellWidth + kPenX, kCellHeight + kBaseline,
                  kFontPixels, glm::vec3(1.0f));
        if (glyph.spills()) {
            std::cerr << "the glyph '" << static_cast<char>(code) << "' does not fit its atlas cell" << std::endl;
            return std::nullopt;
        }
        copyCell(sheet, cellOf(static_cast<unsigned char>(code)), glyph);
    }
    fillCell(sheet, kSolidCell);
    return sheet;
}

}  // namespace glyphs
