#pragma once

namespace zenthra::render {

// A rectangle of a framebuffer's pixels, from its lower-left corner, as
// glViewport takes it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect& other) const;

    // The largest rectangle of the shape `shapeWidth` x `shapeHeight` that an
    // area of `areaWidth` x `areaHeight` holds, centred in it: what is left of
    // the area is two bars of equal size, to a pixel, on opposite sides.
    static PixelRect fitted(int areaWidth, int areaHeight, int shapeWidth, int shapeHeight);
};

}  // namespace zenthra::render
