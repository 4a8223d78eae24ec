/*
 * Draws a line of text as textured quads cut from a glyph atlas, over an optional dark band.
 * drawLine() rebuilds two parallel arrays, positions and texture coordinates, with the band's quad
 * first and the glyphs after it. It uploads them once, then draws ranges of them in up to three
 * passes that differ in tint and atlas channel.
 */
#include "render/screen_text.h"

#include "glyph_atlas.h"
#include "render/gl_helpers.h"
#include "render/shader.h"
#include "render/texture.h"

namespace zenthra::render {

namespace {

using namespace glyph_atlas;

// Which channel of the atlas the fragments take their coverage from.
constexpr int kGlyphCoverage = 0;
constexpr int kOutlineCoverage = 1;

// Two triangles. The band's quad fills the first six corners of the buffers, and the glyph passes
// start after it.
constexpr int kBandCorners = 6;

// A band's edge is sampled well inside the full cell, where no neighbour bleeds in.
constexpr float kSolidInset = 8.0f;

void uploadFloats(GLuint buffer, const std::vector<float>& values)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(float)), values.data(),
                 GL_STREAM_DRAW);
}

// The program must be current and the vertex array bound, as drawLine() leaves them.
void pass(GLuint program, const glm::vec4& tint, int coverage, GLint first, GLsizei count)
{
    setUniform(program, "tint", tint);
    setUniform(program, "coverageChannel", coverage);
    glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace

ScreenText::ScreenText(Shader* program, Texture* glyphAtlas) : shader(program), atlas(glyphAtlas)
{
    glGenBuffers(1, &positionBuffer);
    glGenBuffers(1, &uvBuffer);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // The vertex array remembers which buffer feeds each attribute, so drawLine() can refill the
    // buffers without setting this up again.
    setUpFloatAttribute(shader->program, "position", positionBuffer, 2);
    setUpFloatAttribute(shader->program, "uv", uvBuffer, 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ScreenText::~ScreenText()
{
    // The shader and the atlas are not deleted here; they must outlive this object's drawing.
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &uvBuffer);
    glDeleteBuffers(1, &positionBuffer);
}

float ScreenText::width(const std::string& text, float height)
{
    // Every byte advances by the same amount, so a UTF-8 character of two bytes counts twice. Ten
    // bytes at half the cell height measure five times kAdvance.
    return static_cast<float>(text.size()) * kAdvance * height / kCellHeight;
}

void ScreenText::addQuad(glm::vec2 topLeft, glm::vec2 size, int cell)
{
    // Texture coordinates run up the picture; the atlas's row 0 is its top.
    const float u0 = static_cast<float>(cellColumn(cell) * kCellWidth) / kWidth;
    const float u1 = static_cast<float>((cellColumn(cell) + 1) * kCellWidth) / kWidth;
    const float v0 = 1.0f - static_cast<float>(cellRow(cell) * kCellHeight) / kHeight;
    const float v1 = 1.0f - static_cast<float>((cellRow(cell) + 1) * kCellHeight) / kHeight;
    glm::vec2 uvTopLeft(u0, v0), uvBottomRight(u1, v1);
    if (cell == kSolidCell) {
        // Inward from the top left is right and down, and v falls going down, hence the minus
        // sign. The bottom right moves the opposite way.
        uvTopLeft += glm::vec2(kSolidInset / kWidth, -kSolidInset / kHeight);
        uvBottomRight -= glm::vec2(kSolidInset / kWidth, -kSolidInset / kHeight);
    }
    const glm::vec2 corners[] = {topLeft,        topLeft + glm::vec2(size.x, 0.0f), topLeft + size, topLeft,
                                 topLeft + size, topLeft + glm::vec2(0.0f, size.y)};
    const glm::vec2 uvCorners[] = {uvTopLeft,     {uvBottomRight.x, uvTopLeft.y}, uvBottomRight, uvTopLeft,
                                   uvBottomRight, {uvTopLeft.x, uvBottomRight.y}};
    // Both arrays list top left, top right, bottom right, then top left, bottom right, bottom
    // left; they must keep the same order.
    for (int i = 0; i < 6; ++i) {
        positions.insert(positions.end(), {corners[i].x, corners[i].y});
        uvs.insert(uvs.end(), {uvCorners[i].x, uvCorners[i].y});
    }
}

void ScreenText::drawLine(const std::string& text, glm::vec2 topLeft, float height, const Style& style,
                          glm::vec2 screen)
{
    const float scale = height / kCellHeight;
    positions.clear();
    uvs.clear();
    const float margin = bandMargin(height);
    addQuad(topLeft - glm::vec2(margin, 0.0f), glm::vec2(width(text, height) + 2.0f * margin, height), kSolidCell);
    for (size_t i = 0; i < text.size(); ++i) {
        // A space adds no quad, but i still counts it, so the next glyph keeps its place.
        if (text[i] == ' ')
            continue;
        // The cell starts kPenX, scaled, left of the character's place, so that the pen position
        // inside the cell falls on it.
        const glm::vec2 cellTopLeft = topLeft + glm::vec2((static_cast<float>(i) * kAdvance - kPenX) * scale, 0.0f);
        // Without the cast, bytes above 127 would be negative where char is signed.
        addQuad(cellTopLeft, glm::vec2(kCellWidth, kCellHeight) * scale, cellOf(static_cast<unsigned char>(text[i])));
    }

    const GLuint program = shader->program;
    glUseProgram(program);
    setUniform(program, "screenSize", screen);
    bindColorTexture(program, atlas);
    glBindVertexArray(vao);
    uploadFloats(positionBuffer, positions);
    uploadFloats(uvBuffer, uvs);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Two floats a corner: "A B" gives three quads with the band, 36 floats, so 18 corners, of
    // which 12 are glyphs. Text without glyphs gives 0.
    const GLsizei glyphCorners = static_cast<GLsizei>(positions.size() / 2) - kBandCorners;
    // The two opacities multiply: a band of 0.5 in a style of 0.5 is drawn at 0.25.
    if (style.bandOpacity > 0.0f)
        pass(program, glm::vec4(0.0f, 0.0f, 0.0f, style.bandOpacity * style.opacity), kOutlineCoverage, 0,
             kBandCorners);
    // The black outline goes first, so that the coloured glyphs land on top of it.
    pass(program, glm::vec4(0.0f, 0.0f, 0.0f, style.opacity), kOutlineCoverage, kBandCorners, glyphCorners);
    pass(program, glm::vec4(style.color, style.opacity), kGlyphCoverage, kBandCorners, glyphCorners);
    glBindVertexArray(0);
}

}  // namespace zenthra::render
