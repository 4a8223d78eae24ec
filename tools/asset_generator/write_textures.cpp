#include <iostream>
#include <string>

#include "asset_outputs.h"
#include "character_textures.h"
#include "gun_textures.h"
#include "normal_maps.h"
#include "surface_textures.h"
#include "text_renderer.h"

namespace {

bool save(const Canvas& canvas, const std::filesystem::path& root, const std::string& name, Canvas::Format format)
{
    const std::filesystem::path path = root / "Textures" / name;
    if (canvas.save(path.string(), format))
        return true;
    std::cerr << "cannot write " << path.string() << std::endl;
    return false;
}

}  // namespace

bool writeTextures(const std::filesystem::path& root)
{
    using Format = Canvas::Format;
    using color_cues::Cue;
    TextRenderer signFont(ZENTHRA_FONT_DIR "/DejaVuSans-Bold.ttf");
    return save(surface_textures::floorTiles(), root, "wall9.jpg", Format::Jpeg) &&
           save(surface_textures::stoneWall(), root, "wall6.jpg", Format::Jpeg) &&
           save(surface_textures::hullPlates(), root, "hull08.jpg", Format::Jpeg) &&
           save(surface_textures::lightPanels(), root, "light.jpg", Format::Jpeg) &&
           save(surface_textures::paintPanels(), root, "wall4_n.jpg", Format::Jpeg) &&
           save(surface_textures::lava(), root, "lava.jpg", Format::Jpeg) &&
           save(surface_textures::exitDoor(signFont), root, "door.jpg", Format::Jpeg) &&
           save(character_textures::robotEye(), root, "eve/eve_eyes_04.png", Format::Png) &&
           save(character_textures::duck(), root, "duck.png", Format::Png) &&
           save(gun_textures::skin({0.9f, 0.91f, 0.93f}, Cue::None), root, "gun_textures/gun_white.tga", Format::Tga) &&
           save(gun_textures::skin({0.86f, 0.12f, 0.1f}, Cue::Stripes), root, "gun_textures/gun_red.tga", Format::Tga) &&
           save(gun_textures::skin({0.14f, 0.76f, 0.22f}, Cue::Dots), root, "gun_textures/gun_green.tga", Format::Tga) &&
           save(gun_textures::skin({0.14f, 0.3f, 0.92f}, Cue::Checker), root, "gun_textures/gun_blue.tga", Format::Tga) &&
           save(normal_maps::gunDetail(), root, "cylinder_normal.tga", Format::Tga) &&
           save(normal_maps::softBumps(), root, "normal.jpg", Format::Jpeg);
}
