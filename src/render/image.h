#pragma once

#include <cstddef>
#include <string>

struct FIBITMAP;

namespace zenthra::render {

// A decoded image file in the layout the texture upload expects: 24-bit
// blue-green-red pixels, bottom row first, each row padded to 4 bytes.
// Images of any other depth or pixel type are converted on load.
// Owns its bitmap; needs no OpenGL, so decoding can be tested on its own.
class Image {
public:
    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The game's pictures are a few hundred kilobytes and decode to a few
    // megabytes; far larger ones are refused before they are decoded.
    static constexpr size_t kMaxFileBytes = size_t{32} << 20;
    static constexpr size_t kMaxDecodedBytes = size_t{64} << 20;

    // False when the file is missing, not a regular file, larger than
    // kMaxFileBytes, of an unknown or unreadable type, of a type whose size
    // cannot be read before its pixels, claims a picture of more than
    // kMaxDecodedBytes, or does not decode. The type is taken from
    // the contents, else the name.
    bool load(const std::string& path);
    // Rescales the loaded image to `newWidth` x `newHeight`; false when that fails.
    bool resize(unsigned newWidth, unsigned newHeight);

    const unsigned char* pixels() const;
    unsigned width() const;
    unsigned height() const;
    unsigned pitch() const;

private:
    FIBITMAP* bitmap = nullptr;
};

}  // namespace zenthra::render
