#include "render/image.h"

#include <algorithm>
#include <cstdint>

#include <FreeImage.h>

#include "platform/bounded_file.h"

namespace zenthra::render {

namespace {

// FreeImage's converters only take standard bitmaps of the usual depths.
FIBITMAP* to24Bits(FIBITMAP* decoded)
{
    if (FreeImage_GetImageType(decoded) == FIT_BITMAP && FreeImage_GetBPP(decoded) == 24)
        return decoded;
    FIBITMAP* standard = decoded;
    if (FreeImage_GetImageType(decoded) != FIT_BITMAP && FreeImage_GetImageType(decoded) != FIT_RGB16 &&
        FreeImage_GetImageType(decoded) != FIT_RGBA16)
        standard = FreeImage_ConvertToStandardType(decoded, TRUE);
    FIBITMAP* converted = standard ? FreeImage_ConvertTo24Bits(standard) : nullptr;
    if (standard && standard != decoded)
        FreeImage_Unload(standard);
    FreeImage_Unload(decoded);
    return converted;
}

// The type from the contents, else from the name.
FREE_IMAGE_FORMAT fileType(FIMEMORY* memory, const std::string& path)
{
    const FREE_IMAGE_FORMAT type = FreeImage_GetFileTypeFromMemory(memory, 0);
    return type != FIF_UNKNOWN ? type : FreeImage_GetFIFFromFilename(path.c_str());
}

// A picture's header says how large it is before a pixel is decoded: a small
// file may claim a picture of gigabytes, which the decoder would allocate.
// A format whose header cannot be read alone (GIF, JPEG 2000, DDS, ...) is
// refused: its size is not known until it is too late.
bool decodedSizeIsSane(FREE_IMAGE_FORMAT type, FIMEMORY* memory)
{
    if (!FreeImage_FIFSupportsNoPixels(type))
        return false;
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    FIBITMAP* header = FreeImage_LoadFromMemory(type, memory, FIF_LOAD_NOPIXELS);
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    if (!header)
        return false;
    const uint64_t bytesPerPixel = std::max(4u, FreeImage_GetBPP(header) / 8);
    const uint64_t bytes = uint64_t{FreeImage_GetWidth(header)} * FreeImage_GetHeight(header) * bytesPerPixel;
    FreeImage_Unload(header);
    return bytes <= Image::kMaxDecodedBytes;
}

}  // namespace

Image::~Image()
{
    if (bitmap)
        FreeImage_Unload(bitmap);
}

bool Image::load(const std::string& path)
{
    std::string bytes;
    if (platform::readBoundedFile(path, kMaxFileBytes, bytes) != platform::FileCheck::Ok)
        return false;
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    FIBITMAP* decoded = nullptr;
    const FREE_IMAGE_FORMAT type = fileType(memory, path);
    if (type != FIF_UNKNOWN && FreeImage_FIFSupportsReading(type) && decodedSizeIsSane(type, memory))
        decoded = FreeImage_LoadFromMemory(type, memory, 0);
    FreeImage_CloseMemory(memory);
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

}  // namespace zenthra::render
