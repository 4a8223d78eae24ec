#pragma once

#include <string>

#include "render/gl.h"

namespace zenthra::render {

// One mipmapped 2D texture made from an image file. Shared by every mesh and
// object drawn with it; its owner calls destroyTexture, which deletes the GL
// texture and then the record.
struct Texture {
    GLuint id = 0;

    // Loads the image with `unit` active and leaves the texture bound there.
    // A file that cannot be loaded ends the game.
    Texture(const std::string& path, int unit);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
};

void destroyTexture(Texture* texture);

}  // namespace zenthra::render
