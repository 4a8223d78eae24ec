#pragma once

#include <string>
#include <vector>

#include "render/pixel_rect.h"

namespace zenthra::test {

// A picture of RGB pixels, rows from the bottom as OpenGL reads them back:
// a frame of the test's own window, or a picture of the game's window saved
// by the X server. What the tests of a fitted picture look at in it.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The current read framebuffer's `width` x `height` pixels.
    static RgbPicture readBack(int width, int height);
    // False when the file does not load as a picture.
    bool load(const std::string& path);

    // x from the left, y from the bottom, as PixelRect counts.
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // How many pixels outside `area` are not black.
    int litOutside(const render::PixelRect& area) const;
    // The part in `area` brought to `columns` x `rows` by averaging.
    std::vector<float> shrunk(const render::PixelRect& area, int columns, int rows) const;
};

// Mean difference per channel of two shrunk pictures, 0 to 255.
double meanDifference(const std::vector<float>& a, const std::vector<float>& b);
// The share of the cells of two shrunk pictures whose channels differ by
// more than `threshold` on average: an enemy floating into one view changes
// a few cells, another view most of them.
double shareOfCellsThatDiffer(const std::vector<float>& a, const std::vector<float>& b, float threshold);

// The white pixels (all channels over 200) within `reach` of a point that
// join the one nearest to it: how many, and their centre. The aiming dot is
// such a spot; the light rims of the blue dots beside it are not part of it.
struct WhiteSpot {
    int pixels = 0;
    double x = 0.0;
    double y = 0.0;
};
WhiteSpot whiteSpotAround(const RgbPicture& picture, double x, double y, int reach);

}  // namespace zenthra::test
