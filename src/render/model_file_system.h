#pragma once

#include <cstddef>

#include <assimp/DefaultIOSystem.h>

namespace zenthra::render {

// The files Assimp opens for a model, the model itself and what it names
// (an OBJ's material library): only regular files of a model's size, so that
// a pipe in the data folder cannot hold up the game and a huge file cannot
// fill its memory. Anything else is reported to Assimp as missing.
class ModelFileSystem : public Assimp::DefaultIOSystem {
public:
    // The game's models are a few hundred kilobytes.
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;

    bool Exists(const char* path) const override;
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;
};

}  // namespace zenthra::render
