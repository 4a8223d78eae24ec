#pragma once

// The generated files by name and by kind, from the one table of them
// (assets.def). Header only: the generator needs nothing else of the game.
namespace zenthra::assets {

#define ZENTHRA_TEXTURE(name, path) inline constexpr char name[] = path;
#define ZENTHRA_MODEL(name, path) inline constexpr char name[] = path;
#include "assets.def"

// Every image the game loads as a texture, the screens and the glyph atlas last.
inline constexpr const char* kTextureFiles[] = {
#define ZENTHRA_TEXTURE(name, path) path,
#include "assets.def"
};

inline constexpr const char* kModelFiles[] = {
#define ZENTHRA_MODEL(name, path) path,
#include "assets.def"
};

// The sounds, in the order of the game's sound ids (audio/sound_id.h).
inline constexpr const char* kSoundFiles[] = {
#define ZENTHRA_SOUND(id, path) path,
#include "assets.def"
};

// The desktop icon at each of its sizes; the game itself never loads it.
inline constexpr const char* kIconFiles[] = {
#define ZENTHRA_ICON(path) path,
#include "assets.def"
};

// Every row of the table, in its order: what the generator must have written.
inline constexpr const char* kGeneratedFiles[] = {
#define ZENTHRA_TEXTURE(name, path) path,
#define ZENTHRA_MODEL(name, path) path,
#define ZENTHRA_SOUND(id, path) path,
#define ZENTHRA_ICON(path) path,
#include "assets.def"
};

}  // namespace zenthra::assets
