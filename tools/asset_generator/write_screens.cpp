/*
 * Draws the game's screens as JPEG images and then the glyph atlas as a PNG, under the given root.
 * The fonts are opened first because the drawing functions need them, and the first file that
 * cannot be saved ends the work with its path on stderr.
 */
#include <iostream>

#include "asset_files.h"
#include "asset_outputs.h"
#include "glyphs.h"
#include "screen_images.h"
#include "text_renderer.h"

bool writeScreens(const std::filesystem::path& root)
{
    TextRenderer regular(ZENTHRA_FONT_DIR "/DejaVuSans.ttf");
    TextRenderer bold(ZENTHRA_FONT_DIR "/DejaVuSans-Bold.ttf");
    const screen_images::Fonts fonts{regular, bold};
    // The screens are all drawn while this array is filled, before the first one is saved.
    const struct {
        Canvas image;
        const char* file;
    } screens[] = {
        {screen_images::startScreen(fonts), zenthra::assets::kStartScreenImage},
        {screen_images::help(fonts), zenthra::assets::kHelpImage},
        {screen_images::gameOver(fonts), zenthra::assets::kGameOverImage},
        {screen_images::won(fonts), zenthra::assets::kWonImage},
    };
    for (const auto& screen : screens) {
        const std::filesystem::path path = root / screen.file;
        if (!screen.image.save(path.string(), Canvas::Format::Jpeg)) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    TextRenderer mono(ZENTHRA_FONT_DIR "/DejaVuSansMono-Bold.ttf");
    const std::optional<Canvas> atlas = glyphs::atlas(mono);
    const std::filesystem::path atlasPath = root / zenthra::assets::kGlyphAtlas;
    // The optional must be tested first, since an empty one has no canvas to save.
    if (!atlas || !atlas->save(atlasPath.string(), Canvas::Format::Png)) {
        std::cerr << "cannot write " << atlasPath.string() << std::endl;
        return false;
    }
    return true;
}
