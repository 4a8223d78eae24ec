#pragma once

// The layout of "Textures/glyphs.png", which the asset generator draws and
// ScreenText reads, so that both sides agree on where every glyph lies. The
// picture holds the printable ASCII characters of one monospaced bold font,
// one per cell, 16 cells to a row from the space on, row 0 at the top. A
// cell's red channel is its glyph's coverage, its green channel the same
// grown by the outline; blue is empty. The cell of code 127, which no text
// uses, is full in red and green: the bands behind text are drawn from it.
namespace glyph_atlas {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kSolidCode = 127;
constexpr int kColumns = 16;
constexpr int kRows = 6;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 64;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = kRows * kCellHeight;

// The font's size in the atlas, and where its pen starts in a cell.
constexpr int kFontPixels = 38;
constexpr int kPenX = 4;
constexpr int kBaseline = 43;
// The pen's step from one character to the next: the font's own advance.
constexpr int kAdvance = 23;
constexpr int kOutlinePixels = 3;

// The cell a character is drawn from: an unprintable one shows as '?'.
constexpr int cellOf(unsigned char c) { return (c < kFirstCode || c > kLastCode ? '?' : c) - kFirstCode; }
constexpr int kSolidCell = kSolidCode - kFirstCode;
constexpr int cellColumn(int cell) { return cell % kColumns; }
constexpr int cellRow(int cell) { return cell / kColumns; }

}  // namespace glyph_atlas
