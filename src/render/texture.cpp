#include "render/texture.h"

#include "platform/fatal_error.h"
#include "render/image.h"

Texture::Texture(const std::string& path, int unit)
{
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);

    Image image;
    if (!image.load(path) || image.width() == 0 || image.height() == 0 || !image.pixels())
        zenthra::platform::fatalError("Failed to load Texture");

    // FreeImage pads rows to 4 bytes, OpenGL's default unpack alignment.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(image.width()),
                 static_cast<GLsizei>(image.height()), 0, GL_BGR, GL_UNSIGNED_BYTE, image.pixels());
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

