#include "render/image.h"

#include <FreeImage.h>

namespace {

// FreeImage's converters only take standard bitmaps of the usual depths.
FIBITMAP* to24Bits(FIBITMAP* decoded)
{
    if (FreeImage_GetImageType(decoded) == FIT_BITMAP && FreeImage_GetBPP(decoded) == 24)
        return decoded;
    FIBITMAP* standard = decoded;
    if (FreeImage_GetImageType(decoded) != FIT_BITMAP &&
        FreeImage_GetImageType(decoded) != FIT_RGB16 && FreeImage_GetImageType(decoded) != FIT_RGBA16)
        standard = FreeImage_ConvertToStandardType(decoded, TRUE);
    FIBITMAP* converted = standard ? FreeImage_ConvertTo24Bits(standard) : nullptr;
    if (standard && standard != decoded)
        FreeImage_Unload(standard);
    FreeImage_Unload(decoded);
    return converted;
}

}  // namespace

Image::~Image()
{
    if (bitmap)
        FreeImage_Unload(bitmap);
}

bool Image::load(const std::string& path)
{
    FREE_IMAGE_FORMAT type = FreeImage_GetFileType(path.c_str(), 0);
    if (type == FIF_UNKNOWN)
        type = FreeImage_GetFIFFromFilename(path.c_str());
    if (type == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(type))
        return false;
    FIBITMAP* decoded = FreeImage_Load(type, path.c_str(), 0);
    if (!decoded)
        return false;
    FIBITMAP* converted = to24Bits(decoded);
    if (!converted)
        return false;
    if (bitmap)
        FreeImage_Unload(bitmap);
    bitmap = converted;
    return true;
}

bool Image::resize(unsigned newWidth, unsigned newHeight)
{
    if (!bitmap)
        return false;
    FIBITMAP* resized = FreeImage_Rescale(bitmap, static_cast<int>(newWidth), static_cast<int>(newHeight),
                                          FILTER_BILINEAR);
    if (!resized)
        return false;
    FreeImage_Unload(bitmap);
    bitmap = resized;
    return true;
}

const unsigned char* Image::pixels() const { return bitmap ? FreeImage_GetBits(bitmap) : nullptr; }
unsigned Image::width() const { return bitmap ? FreeImage_GetWidth(bitmap) : 0; }
unsigned Image::height() const { return bitmap ? FreeImage_GetHeight(bitmap) : 0; }
unsigned Image::pitch() const { return bitmap ? FreeImage_GetPitch(bitmap) : 0; }

