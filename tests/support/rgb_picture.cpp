/*
 * Holds frames and saved pictures in one RGB layout, and compares them after averaging regions
 * down to coarse grids, so that pictures of different sizes can be matched cell by cell. The
 * comparisons treat grids of unequal or zero length as wholly different. `whiteSpotAround` works
 * on full-resolution pixels instead, finding a seed pixel and flood-filling from it to measure one
 * connected spot.
 */
#include "tests/support/rgb_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "render/image.h"
#include "tests/support/gl_test.h"

using zenthra::render::PixelRect;

namespace zenthra::test {

using render::Image;

RgbPicture RgbPicture::readBack(int width, int height) { return {width, height, readPixels(0, 0, width, height)}; }

bool RgbPicture::load(const std::string& path)
{
    Image image;
    // A failed load returns before any member changes, so the previous picture stays.
    if (!image.load(path))
        return false;
    width = static_cast<int>(image.width());
    height = static_cast<int>(image.height());
    rgb.clear();
    for (unsigned y = 0; y < image.height(); ++y) {
        // Rows are stepped by the pitch, which may exceed three bytes times the width when rows
        // are padded.
        const unsigned char* row = image.pixels() + y * image.pitch();
        for (int x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    return true;
}

int RgbPicture::litOutside(const PixelRect& area) const
{
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The right and top edges are exclusive: x 10 with width 5 covers columns 10 to 14.
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            const unsigned char* p = at(x, y);
            lit += !inside && (p[0] || p[1] || p[2]) ? 1 : 0;
        }
    return lit;
}

std::vector<float> RgbPicture::shrunk(const PixelRect& area, int columns, int rows) const
{
    std::vector<float> small(static_cast<size_t>(columns) * rows * 3, 0.0f);
    std::vector<int> counts(static_cast<size_t>(columns) * rows, 0);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            // Integer division spreads the pixels over the cells even when the sizes don't divide:
            // 10 pixels into 4 columns go 3, 2, 3, 2.
            const size_t cell = static_cast<size_t>(y * rows / area.height) * columns +
                                static_cast<size_t>(x * columns / area.width);
            for (int c = 0; c < 3; ++c)
                small[cell * 3 + c] += at(area.x + x, area.y + y)[c];
            ++counts[cell];
        }
    // A cell that received no pixel, as when the area is narrower than `columns`, stays 0 because
    // its divisor is raised to 1.
    for (size_t cell = 0; cell < counts.size(); ++cell)
        for (int c = 0; c < 3; ++c)
            small[cell * 3 + c] /= static_cast<float>(std::max(counts[cell], 1));
    return small;
}

double meanDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size() || a.empty())
        return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

double shareOfCellsThatDiffer(const std::vector<float>& a, const std::vector<float>& b, float threshold)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    int differing = 0;
    // Each step takes one cell's three channels. A difference of 30 in red alone averages 10,
    // which a threshold of 10 does not count, since the test is strict.
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        const float difference = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        differing += difference / 3.0f > threshold ? 1 : 0;
    }
    return differing / (static_cast<double>(a.size()) / 3.0);
}

WhiteSpot whiteSpotAround(const RgbPicture& picture, double x, double y, int reach)
{
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    // The search window is clipped to the picture, so a spot reaching past it is measured only in
    // part.
    const int left = std::max(cx - reach, 0), right = std::min(cx + reach, picture.width - 1);
    const int bottom = std::max(cy - reach, 0), top = std::min(cy + reach, picture.height - 1);
    const auto white = [&](int px, int py) {
        const unsigned char* p = picture.at(px, py);
        return std::min({p[0], p[1], p[2]}) > 200;
    };
    WhiteSpot spot;
    int seedX = -1, seedY = -1;
    long nearest = std::numeric_limits<long>::max();
    for (int py = bottom; py <= top; ++py)
        for (int px = left; px <= right; ++px) {
            // Squared distance is enough for ranking. On a tie the pixel met first wins, that is
            // the lower one, then the one further left.
            const long distance = long{px - cx} * (px - cx) + long{py - cy} * (py - cy);
            if (white(px, py) && distance < nearest) {
                nearest = distance;
                seedX = px;
                seedY = py;
            }
        }
    // With no white pixel in the window the spot keeps its zero count, which callers can test
    // before using the centre.
    if (seedX < 0)
        return spot;
    // Grown from the seed, four neighbours at a time, inside the reach.
    std::vector<bool> seen(static_cast<size_t>(right - left + 1) * static_cast<size_t>(top - bottom + 1), false);
    const auto cell = [&](int px, int py) {
        return static_cast<size_t>(py - bottom) * static_cast<size_t>(right - left + 1) +
               static_cast<size_t>(px - left);
    };
    std::vector<std::pair<int, int>> open = {{seedX, seedY}};
    // Pixels are marked when queued, not when taken out, so one reached from several neighbours is
    // still counted once.
    seen[cell(seedX, seedY)] = true;
    double sumX = 0.0, sumY = 0.0;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        // Half a pixel is added to measure from pixel centres: columns 10 and 11 average to 11.0,
        // the edge between them.
        sumX += px + 0.5;
        sumY += py + 0.5;
        ++spot.pixels;
        const std::pair<int, int> neighbours[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : neighbours)
            if (nx >= left && nx <= right && ny >= bottom && ny <= top && !seen[cell(nx, ny)] && white(nx, ny)) {
                seen[cell(nx, ny)] = true;
                open.push_back({nx, ny});
            }
    }
    // The seed itself was counted, so the divisor is at least 1.
    spot.x = sumX / spot.pixels;
    spot.y = sumY / spot.pixels;
    return spot;
}

}  // namespace zenthra::test
