#include "render/pixel_rect.h"

#include <algorithm>
#include <cstdint>

namespace zenthra::render {

namespace {

// a * b / c rounded to the nearest integer, without overflowing int.
int scaled(int a, int b, int c) { return static_cast<int>((static_cast<int64_t>(a) * b + c / 2) / c); }

}  // namespace

bool PixelRect::operator==(const PixelRect& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

PixelRect PixelRect::fitted(int areaWidth, int areaHeight, int shapeWidth, int shapeHeight)
{
    if (areaWidth < 1 || areaHeight < 1 || shapeWidth < 1 || shapeHeight < 1)
        return {0, 0, std::max(areaWidth, 0), std::max(areaHeight, 0)};
    PixelRect rect{0, 0, areaWidth, areaHeight};
    // Compared as products, so that equal shapes leave no bar at all.
    if (static_cast<int64_t>(areaWidth) * shapeHeight > static_cast<int64_t>(areaHeight) * shapeWidth)
        rect.width = std::clamp(scaled(areaHeight, shapeWidth, shapeHeight), 1, areaWidth);
    else
        rect.height = std::clamp(scaled(areaWidth, shapeHeight, shapeWidth), 1, areaHeight);
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

}  // namespace zenthra::render
