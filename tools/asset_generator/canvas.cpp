/*
 * Keeps colours as floats until save turns them into bytes, so paint may go above 1 or below 0 on
 * the way and is clamped once, at the end. Pixels lie row by row from the top; set and blend share
 * one bounds test, and save walks the same order while filling the bitmap from its last scan line.
 */
#include "canvas.h"

#include <algorithm>
#include <filesystem>

#include <FreeImage.h>

namespace {

BYTE toByte(float value) { return static_cast<BYTE>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Canvas::Canvas(int width, int height, glm::vec3 fill)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill)
{
}

// Checks no bounds, unlike set and blend: x and y must lie inside the picture.
glm::vec3 Canvas::color(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }

void Canvas::set(int x, int y, glm::vec3 value)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    pixels[static_cast<size_t>(y) * w + x] = value;
}

void Canvas::blend(int x, int y, glm::vec3 value, float coverage)
{
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0.0f)
        return;
    glm::vec3& p = pixels[static_cast<size_t>(y) * w + x];
    p = glm::mix(p, value, std::min(coverage, 1.0f));
}

bool Canvas::save(const std::string& path, Format format) const
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        // FreeImage's first scan line is the bottom of the picture.
        BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const glm::vec3& p = pixels[static_cast<size_t>(y) * w + x];
            BYTE* out = row + x * 3;
            out[FI_RGBA_RED] = toByte(p.r);
            out[FI_RGBA_GREEN] = toByte(p.g);
            out[FI_RGBA_BLUE] = toByte(p.b);
        }
    }
    int flags = 0;
    FREE_IMAGE_FORMAT type = FIF_PNG;
    if (format == Format::Jpeg) {
        type = FIF_JPEG;
        // The 95 is the JPEG quality; 4:4:4 keeps colour at full resolution, so sharp colour edges
        // do not smear.
        flags = 95 | JPEG_SUBSAMPLING_444 | JPEG_OPTIMIZE;
    } else if (format == Format::Tga) {
        type = FIF_TARGA;
    }
    const bool saved = FreeImage_Save(type, bitmap, path.c_str(), flags);
    FreeImage_Unload(bitmap);
    return saved;
}
