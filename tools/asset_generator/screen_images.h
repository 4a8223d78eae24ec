#pragma once

#include "canvas.h"

class TextRenderer;

// The four full-screen images. The game shows them as a square about 87 % of
// the window's height, so they are square and their smallest text stays
// readable when a 1024-pixel image is shown about 520 pixels tall.
namespace screen_images {

struct Fonts {
    TextRenderer& regular;
    TextRenderer& bold;
};

Canvas startScreen(const Fonts& fonts);  // "startscreen.jpg"
Canvas help(const Fonts& fonts);         // "help.jpg"
Canvas gameOver(const Fonts& fonts);     // "gameOver.jpg"
Canvas won(const Fonts& fonts);          // "won.jpg"

}  // namespace screen_images
