#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"

namespace zenthra::render {

struct Shader;
struct Texture;

// Lines of text drawn over the frame from the glyph atlas of
// data/glyph_atlas.h, one textured quad per character. Each line is laid
// into the vertex buffers once and drawn three times from them: the dark band
// behind it, the black outline around its glyphs, then the glyphs, so that it
// reads over any wall. Positions are in pixels from the top-left corner of the
// viewport. Owns its vertex array and buffers; the program and the atlas
// belong to whoever made them.
class ScreenText {
public:
    struct Style {
        glm::vec3 color{1.0f};
        // Multiplies the band, the outline and the glyphs: 0 hides the line.
        float opacity = 1.0f;
        // Of the band behind the line; 0 draws none.
        float bandOpacity = 0.6f;
    };

    // `program` is the text program ("Zenthra/Shader/text.vert" and ".frag"),
    // `atlas` the texture of "Textures/glyphs.png".
    ScreenText(Shader* program, Texture* atlas);
    ~ScreenText();
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    // How wide `text` is when drawn `height` pixels tall, band excluded.
    static float width(const std::string& text, float height);
    // The band's margin left and right of the text.
    static float bandMargin(float height) { return 0.3f * height; }

    // Draws `text` `height` pixels tall with its top-left corner at `topLeft`,
    // on a viewport of `screen` pixels; the band reaches bandMargin beyond
    // both ends. The caller has turned the depth test off, blending on
    // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) and the polygon mode to fill.
    // Leaves the text program current and the atlas bound on unit 0.
    void drawLine(const std::string& text, glm::vec2 topLeft, float height, const Style& style, glm::vec2 screen);

    Shader* shader;
    Texture* atlas;

private:
    void addQuad(glm::vec2 topLeft, glm::vec2 size, int cell);

    GLuint vao = 0;
    GLuint positionBuffer = 0;
    GLuint uvBuffer = 0;
    // Two triangles per quad, refilled for every line.
    std::vector<float> positions;
    std::vector<float> uvs;
};

}  // namespace zenthra::render
