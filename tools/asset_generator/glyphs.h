#pragma once

#include <optional>

#include "canvas.h"

class TextRenderer;

// The glyph atlas the game writes its messages and HUD text with, laid out
// as data/glyph_atlas.h says.
namespace glyphs {

// Nothing when a glyph of `font` would not fit its cell with its outline.
std::optional<Canvas> atlas(TextRenderer& font);

}  // namespace glyphs
