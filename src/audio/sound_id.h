#pragma once

#include <iterator>

#include <glm/glm.hpp>

#include "asset_files.h"

// The game's sounds and the files they are loaded from, relative to the
// runtime folder. The asset generator writes exactly these files; each is
// 16-bit mono PCM, so that OpenAL can place it in the world.
namespace zenthra::audio {

// One id for each sound row of the asset table, in its order.
enum class SoundId {
#define ZENTHRA_SOUND(id, path) id,
#include "assets.def"
};

inline constexpr int kSoundCount = static_cast<int>(std::size(assets::kSoundFiles));

// The file of each sound, relative to the runtime folder.
inline constexpr const char* const (&kSoundFiles)[kSoundCount] = assets::kSoundFiles;

inline constexpr int soundIndex(SoundId id) { return static_cast<int>(id); }
inline constexpr const char* soundFile(SoundId id) { return kSoundFiles[soundIndex(id)]; }

// The shot of a gun colour. Only exact red, green and blue have a sound of
// their own; white and any other vector fire the white shot.
inline SoundId shotSound(const glm::vec3& gunColor)
{
    if (gunColor == glm::vec3(1, 0, 0))
        return SoundId::ShotRed;
    if (gunColor == glm::vec3(0, 1, 0))
        return SoundId::ShotGreen;
    if (gunColor == glm::vec3(0, 0, 1))
        return SoundId::ShotBlue;
    return SoundId::ShotWhite;
}

}  // namespace zenthra::audio
