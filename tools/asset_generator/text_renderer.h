#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class Canvas;

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

// Draws anti-aliased text into a Canvas with one TrueType font. Owns its
// FreeType library and face. Only the Latin-1 range is needed for the screens.
class TextRenderer {
public:
    // `fontPath` must name a font FreeType can open; anything else ends the
    // generator with a message, since the screens cannot be made without it.
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    enum class Align { Left, Center, Right };

    // Width in pixels of `text` at `pixelSize`.
    int measure(const std::string& text, int pixelSize);
    // Draws one line whose baseline starts at (x, baseline), or is centred or
    // right-aligned on x.
    void draw(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize, glm::vec3 color,
              Align align = Align::Left);
    // Splits `text` into lines no wider than `width` pixels at `pixelSize`.
    std::vector<std::string> wrap(const std::string& text, int width, int pixelSize);

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
