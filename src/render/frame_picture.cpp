/*
 * Reads the frame back from OpenGL as tightly packed RGB, repacks it into a FreeImage bitmap and
 * saves it in the format the file name implies.
 */
#include "render/frame_picture.h"

#include <vector>

#include <FreeImage.h>

#include "render/gl.h"

namespace zenthra::render {

bool saveFramePicture(const std::string& path, int width, int height)
{
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(path.c_str());
    // Rejected before any OpenGL call, so an unusable name or size leaves the pixel-store state
    // alone.
    if (format == FIF_UNKNOWN || width < 1 || height < 1)
        return false;
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // Rows must be unpadded to match the vector: at width 5 a row is 15 bytes, but the default
    // alignment of 4 would write 16 and run past the end. The default is put back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    // Both run bottom row first, so rows map one to one; only the byte
    // order within a pixel differs.
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // FreeImage's channel order depends on the platform, so its index constants place each
            // byte.
            row[x * 3 + FI_RGBA_RED] = p[0];
            row[x * 3 + FI_RGBA_GREEN] = p[1];
            row[x * 3 + FI_RGBA_BLUE] = p[2];
        }
    }
    // For JPEG, quality 90 with full-resolution colour; other formats take their defaults.
    const int flags = format == FIF_JPEG ? 90 | JPEG_SUBSAMPLING_444 | JPEG_OPTIMIZE : 0;
    const bool saved = FreeImage_Save(format, bitmap, path.c_str(), flags);
    FreeImage_Unload(bitmap);
    return saved;
}

}  // namespace zenthra::render
