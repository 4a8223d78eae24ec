#pragma once

// Every file the asset generator writes into the runtime folder, by the path
// the game opens it with, relative to the folder it runs in. The game, the
// generator and the tests take the names from here; the build's list of the
// generator's outputs (tools/CMakeLists.txt) is checked against this one by a
// test. Header only: the generator needs nothing else of the game.
namespace zenthra::assets {

inline constexpr char kWall9Texture[] = "Textures/wall9.jpg";
inline constexpr char kWall6Texture[] = "Textures/wall6.jpg";
inline constexpr char kHull08Texture[] = "Textures/hull08.jpg";
inline constexpr char kLightTexture[] = "Textures/light.jpg";
inline constexpr char kWall4Texture[] = "Textures/wall4_n.jpg";
inline constexpr char kLavaTexture[] = "Textures/lava.jpg";
inline constexpr char kDoorTexture[] = "Textures/door.jpg";
inline constexpr char kEveEyesTexture[] = "Textures/eve/eve_eyes_04.png";
inline constexpr char kDuckTexture[] = "Textures/duck.png";
inline constexpr char kGunWhiteTexture[] = "Textures/gun_textures/gun_white.tga";
inline constexpr char kGunRedTexture[] = "Textures/gun_textures/gun_red.tga";
inline constexpr char kGunGreenTexture[] = "Textures/gun_textures/gun_green.tga";
inline constexpr char kGunBlueTexture[] = "Textures/gun_textures/gun_blue.tga";
// The gun's normal map, and the enemies'.
inline constexpr char kCylinderNormalMap[] = "Textures/cylinder_normal.tga";
inline constexpr char kNormalMap[] = "Textures/normal.jpg";

// The four full-screen images.
inline constexpr char kStartScreenImage[] = "Textures/startscreen.jpg";
inline constexpr char kHelpImage[] = "Textures/help.jpg";
inline constexpr char kGameOverImage[] = "Textures/gameOver.jpg";
inline constexpr char kWonImage[] = "Textures/won.jpg";

// The glyphs of the text drawn over the level, laid out as glyph_atlas.h says.
inline constexpr char kGlyphAtlas[] = "Textures/glyphs.png";

inline constexpr char kEveModel[] = "Models/eve/eve_ld.dae";
inline constexpr char kDuckModel[] = "Models/duck/duck.dae";
inline constexpr char kSphereModel[] = "Models/sphere/sphere.obj";
inline constexpr char kGunModel[] = "Models/gun2.obj";
inline constexpr char kCapsuleModel[] = "Models/capsule.dae";

// The sounds, in the order of the game's sound ids (audio/sound_id.h).
inline constexpr const char* kSoundFiles[] = {
    "Sounds/shot_white.wav",   "Sounds/shot_red.wav",     "Sounds/shot_green.wav",         "Sounds/shot_blue.wav",
    "Sounds/wrong_color.wav",  "Sounds/enemy_killed.wav", "Sounds/ricochet.wav",           "Sounds/pickup.wav",
    "Sounds/life_lost.wav",    "Sounds/game_over.wav",    "Sounds/all_enemies_killed.wav", "Sounds/exit_reached.wav",
    "Sounds/screen_enter.wav", "Sounds/enemy_hum.wav",
};

// The desktop icon; the game itself never loads it.
inline constexpr char kIcon[] = "Icons/zenthra.png";

// Every image the game loads as a texture, the screens and the glyph atlas last.
inline constexpr const char* kTextureFiles[] = {
    kWall9Texture,     kWall6Texture,    kHull08Texture,  kLightTexture,      kWall4Texture,
    kLavaTexture,      kDoorTexture,     kEveEyesTexture, kDuckTexture,       kGunWhiteTexture,
    kGunRedTexture,    kGunGreenTexture, kGunBlueTexture, kCylinderNormalMap, kNormalMap,
    kStartScreenImage, kHelpImage,       kGameOverImage,  kWonImage,          kGlyphAtlas,
};

inline constexpr const char* kModelFiles[] = {kEveModel, kDuckModel, kSphereModel, kGunModel, kCapsuleModel};

}  // namespace zenthra::assets
