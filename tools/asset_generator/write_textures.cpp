/*
 * Draws the surface, character and gun textures and the normal maps and writes them under the
 * root. Each picture goes from its drawing function straight into a helper that forms the path and
 * reports a failure, with the image format picked file by file.
 */
#include <iostream>

#include "asset_files.h"
#include "asset_outputs.h"
#include "character_textures.h"
#include "gun_textures.h"
#include "normal_maps.h"
#include "surface_textures.h"
#include "text_renderer.h"

namespace {

// Names the full path on stderr itself, so that the caller need only pass the result on.
bool save(const Canvas& canvas, const std::filesystem::path& root, const char* file, Canvas::Format format)
{
    const std::filesystem::path path = root / file;
    if (canvas.save(path.string(), format))
        return true;
    std::cerr << "cannot write " << path.string() << std::endl;
    return false;
}

}  // namespace

bool writeTextures(const std::filesystem::path& root)
{
    namespace assets = zenthra::assets;
    using Format = Canvas::Format;
    using color_cues::Cue;
    // Opened before the chain, so a missing font ends the generator before a texture is written.
    TextRenderer signFont(ZENTHRA_FONT_DIR "/DejaVuSans-Bold.ttf");
    // Runs from top to bottom and stops at the first failure, so later pictures are not even
    // drawn. The white gun skin has no cue, while the red, green and blue ones each get a
    // different pattern besides their colour.
    return save(surface_textures::floorTiles(), root, assets::kWall9Texture, Format::Jpeg) &&
           save(surface_textures::stoneWall(), root, assets::kWall6Texture, Format::Jpeg) &&
           save(surface_textures::hullPlates(), root, assets::kHull08Texture, Format::Jpeg) &&
           save(surface_textures::lightPanels(), root, assets::kLightTexture, Format::Jpeg) &&
           save(surface_textures::paintPanels(), root, assets::kWall4Texture, Format::Jpeg) &&
           save(surface_textures::lava(), root, assets::kLavaTexture, Format::Jpeg) &&
           save(surface_textures::exitDoor(signFont), root, assets::kDoorTexture, Format::Jpeg) &&
           save(character_textures::robotEye(), root, assets::kEveEyesTexture, Format::Png) &&
           save(character_textures::duck(), root, assets::kDuckTexture, Format::Png) &&
           save(gun_textures::skin({0.9f, 0.91f, 0.93f}, Cue::None), root, assets::kGunWhiteTexture, Format::Tga) &&
           save(gun_textures::skin({0.86f, 0.12f, 0.1f}, Cue::Stripes), root, assets::kGunRedTexture, Format::Tga) &&
           save(gun_textures::skin({0.14f, 0.76f, 0.22f}, Cue::Dots), root, assets::kGunGreenTexture, Format::Tga) &&
           save(gun_textures::skin({0.14f, 0.3f, 0.92f}, Cue::Checker), root, assets::kGunBlueTexture, Format::Tga) &&
           save(normal_maps::gunDetail(), root, assets::kCylinderNormalMap, Format::Tga) &&
           save(normal_maps::softBumps(), root, assets::kNormalMap, Format::Jpeg);
}
