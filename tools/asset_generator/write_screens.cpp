#include <iostream>

#include "asset_outputs.h"
#include "glyphs.h"
#include "screen_images.h"
#include "text_renderer.h"

bool writeScreens(const std::filesystem::path& root)
{
    TextRenderer regular(ZENTHRA_FONT_DIR "/DejaVuSans.ttf");
    TextRenderer bold(ZENTHRA_FONT_DIR "/DejaVuSans-Bold.ttf");
    const screen_images::Fonts fonts{regular, bold};
    const struct {
        Canvas image;
        const char* name;
    } screens[] = {
        {screen_images::startScreen(fonts), "startscreen.jpg"},
        {screen_images::help(fonts), "help.jpg"},
        {screen_images::gameOver(fonts), "gameOver.jpg"},
        {screen_images::won(fonts), "won.jpg"},
    };
    for (const auto& screen : screens) {
        const std::filesystem::path path = root / "Textures" / screen.name;
        if (!screen.image.save(path.string(), Canvas::Format::Jpeg)) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    TextRenderer mono(ZENTHRA_FONT_DIR "/DejaVuSansMono-Bold.ttf");
    const std::optional<Canvas> atlas = glyphs::atlas(mono);
    const std::filesystem::path atlasPath = root / "Textures" / "glyphs.png";
    if (!atlas || !atlas->save(atlasPath.string(), Canvas::Format::Png)) {
        std::cerr << "cannot write " << atlasPath.string() << std::endl;
        return false;
    }
    return true;
}
