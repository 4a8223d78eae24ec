#include "render/texture.h"

#include <algorithm>
#include <cstdint>

#include "platform/fatal_error.h"
#include "render/image.h"

namespace zenthra::render {

namespace {

// Asks, without allocating anything, whether the driver would take an RGB
// texture of this size; it may refuse one within its size limit for want of memory.
bool driverHoldsTexture(unsigned width, unsigned height)
{
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGR,
                 GL_UNSIGNED_BYTE, nullptr);
    GLint heldWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &heldWidth);
    return heldWidth == static_cast<GLint>(width);
}

// An image larger than the driver takes is scaled down, keeping its shape,
// rather than becoming an OpenGL error and a texture that samples black.
bool fitToTheDriver(Image& image)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    unsigned width = image.width(), height = image.height();
    const unsigned longest = std::max(width, height);
    if (largest > 0 && longest > static_cast<unsigned>(largest)) {
        const auto scaled = [&](unsigned side) {
            return std::max(1u, static_cast<unsigned>(uint64_t{side} * static_cast<unsigned>(largest) / longest));
        };
        width = scaled(width);
        height = scaled(height);
    }
    while ((width > 1 || height > 1) && !driverHoldsTexture(width, height)) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    if (width == image.width() && height == image.height())
        return true;
    return image.resize(width, height);
}

}  // namespace

Texture::Texture(const std::string& path, int unit)
{
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);

    Image image;
    if (!image.load(path) || image.width() == 0 || image.height() == 0 || !image.pixels() || !fitToTheDriver(image)) {
        platform::explainMissingDataFile(path);
        platform::fatalError("Failed to load Texture");
    }

    // FreeImage pads rows to 4 bytes, OpenGL's default unpack alignment.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(image.width()), static_cast<GLsizei>(image.height()), 0,
                 GL_BGR, GL_UNSIGNED_BYTE, image.pixels());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void destroyTexture(Texture* texture)
{
    if (!texture)
        return;
    glDeleteTextures(1, &texture->id);
    delete texture;
}

}  // namespace zenthra::render
