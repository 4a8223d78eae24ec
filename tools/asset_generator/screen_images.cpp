#include "screen_images.h"

#include <string>
#include <vector>

#include "noise.h"
#include "paint.h"
#include "text_renderer.h"

namespace screen_images {

using glm::vec2;
using glm::vec3;
using paint::smooth;
using Align = TextRenderer::Align;

namespace {

constexpr int kSize = 1024;
constexpr int kCenter = kSize / 2;

const vec3 kWhite(0.95f, 0.96f, 1.0f);
const vec3 kRed(1.0f, 0.25f, 0.2f);
const vec3 kGreen(0.3f, 0.95f, 0.4f);
const vec3 kBlue(0.3f, 0.5f, 1.0f);
const vec3 kText(0.88f, 0.9f, 0.95f);
const vec3 kDim(0.6f, 0.64f, 0.72f);

// Dark backdrop with a glow of the accent colour behind the title, a faint
// grid and a vignette, so every screen reads as one family.
Canvas backdrop(vec3 accent)
{
    const TileNoise noise(131);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 p(u, v);
        vec3 c = glm::mix(vec3(0.05f, 0.06f, 0.1f), vec3(0.01f, 0.01f, 0.02f), v);
        c += accent * 0.22f * std::exp(-8.0f * glm::dot(p - vec2(0.5f, 0.22f), p - vec2(0.5f, 0.22f)));
        const vec2 grid = paint::fract(p * 32.0f);
        const float line = 1.0f - smooth(0.0f, 0.06f, std::min(std::min(grid.x, 1.0f - grid.x), std::min(grid.y, 1.0f - grid.y)));
        c += vec3(0.025f, 0.03f, 0.05f) * line;
        c *= 1.0f + 0.05f * noise.fractal(p, 8, 3);
        c *= 1.0f - 0.55f * smooth(0.45f, 0.75f, glm::length(p - vec2(0.5f)));
        return c;
    });
    return canvas;
}

// The title with a soft glow: its coverage, blurred, is added under the sharp text.
void glowingTitle(Canvas& canvas, TextRenderer& font, const std::string& text, int baseline, int size, vec3 color)
{
    Canvas mask(kSize, kSize);
    font.draw(mask, text, kCenter, baseline, size, vec3(1.0f), Align::Center);
    const int top = std::max(baseline - size - 40, 0);
    const int bottom = std::min(baseline + size / 2 + 40, kSize);
    const int radius = 14;
    std::vector<float> across(static_cast<size_t>(kSize) * kSize, 0.0f);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < kSize; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k)
                if (x + k >= 0 && x + k < kSize)
                    sum += mask.color(x + k, y).r;
            across[static_cast<size_t>(y) * kSize + x] = sum / (2 * radius + 1);
        }
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < kSize; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k)
                if (y + k >= top && y + k < bottom)
                    sum += across[static_cast<size_t>(y + k) * kSize + x];
            const float glow = sum / (2 * radius + 1);
            canvas.set(x, y, canvas.color(x, y) + color * 0.9f * glow);
        }
    font.draw(canvas, text, kCenter, baseline, size, color, Align::Center);
}

// Four short bars in the shot colours, the game's emblem.
void colorBars(Canvas& canvas, int top)
{
    const vec3 colors[] = {kWhite, kRed, kGreen, kBlue};
    for (int i = 0; i < 4; ++i) {
        const float cx = kCenter + (i - 1.5f) * 110.0f;
        for (int y = top; y < top + 14; ++y)
            for (int x = static_cast<int>(cx) - 50; x < static_cast<int>(cx) + 50; ++x)
                canvas.blend(x, y, colors[i], paint::fill(paint::roundedBox(vec2(x, y), vec2(cx, top + 7.0f), vec2(48.0f, 6.0f), 6.0f)));
    }
}

int keyCapWidth(TextRenderer& font, const std::string& key, int size) { return font.measure(key, size) + size; }

// A key drawn as a rounded cap whose left edge is at x.
void keyCap(Canvas& canvas, TextRenderer& font, const std::string& key, int x, int baseline, int size)
{
    const int width = keyCapWidth(font, key, size);
    const vec2 center(x + width / 2.0f, baseline - size * 0.35f);
    const vec2 half(width / 2.0f, size * 0.72f);
    for (int y = static_cast<int>(center.y - half.y) - 2; y < center.y + half.y + 2; ++y) {
        for (int px = x - 2; px < x + width + 2; ++px) {
            const float d = paint::roundedBox(vec2(px, y), center, half, 8.0f);
            canvas.blend(px, y, vec3(0.16f, 0.18f, 0.26f), paint::fill(d));
            canvas.blend(px, y, vec3(0.55f, 0.6f, 0.75f), paint::fill(std::abs(d + 1.0f) - 1.0f));
        }
    }
    font.draw(canvas, key, static_cast<int>(center.x), baseline, size, kWhite, Align::Center);
}

void endScreen(Canvas& canvas, const Fonts& fonts, const std::string& message)
{
    fonts.regular.draw(canvas, message, kCenter, 560, 40, kText, Align::Center);
    const int keyX = 250;
    const int textX = keyX + keyCapWidth(fonts.bold, "ENTER", 40) + 36;
    keyCap(canvas, fonts.bold, "ENTER", keyX, 720, 40);
    fonts.regular.draw(canvas, "ends the game", textX, 720, 40, kText);
    keyCap(canvas, fonts.bold, "ESC", keyX, 820, 40);
    fonts.regular.draw(canvas, "quits", textX, 820, 40, kText);
}

}  // namespace

Canvas startScreen(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.4f, 0.6f, 1.0f));
    glowingTitle(canvas, fonts.bold, "ZENtHRA", 330, 170, kWhite);
    colorBars(canvas, 380);
    fonts.regular.draw(canvas, "Seven robots. Four colours. One way out.", kCenter, 490, 38, kDim, Align::Center);
    const int keyX = 200;
    const int textX = keyX + keyCapWidth(fonts.bold, "ENTER", 48) + 40;
    keyCap(canvas, fonts.bold, "ENTER", keyX, 660, 48);
    fonts.bold.draw(canvas, "start the game", textX, 660, 48, kText);
    keyCap(canvas, fonts.bold, "F1", keyX, 780, 48);
    fonts.bold.draw(canvas, "help and rules", textX, 780, 48, kText);
    fonts.regular.draw(canvas, "ESC quits at any time", kCenter, 930, 32, kDim, Align::Center);
    return canvas;
}

Canvas help(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.5f, 0.5f, 0.9f));
    fonts.bold.draw(canvas, "HOW TO PLAY", kCenter, 96, 64, kWhite, Align::Center);
    colorBars(canvas, 118);

    struct Control {
        const char* key;
        const char* action;
    };
    const Control controls[] = {
        {"Mouse", "look around"},
        {"W / S", "walk forward / backward"},
        {"A / D", "step left / right"},
        {"Left Shift + W", "sprint forward"},
        {"Space", "jump"},
        {"Left click", "fire"},
        {"1 2 3 4", "gun colour: white, red, green, blue"},
        {"Enter", "start, leave this screen"},
        {"F1", "show this help"},
        {"F3", "wireframe on / off"},
        {"F8", "frustum culling on / off"},
        {"Escape", "quit"},
    };
    const int size = 31;
    int baseline = 190;
    for (const Control& control : controls) {
        fonts.bold.draw(canvas, control.key, 350, baseline, size, vec3(0.75f, 0.85f, 1.0f), Align::Right);
        fonts.regular.draw(canvas, control.action, 385, baseline, size, kText);
        baseline += 40;
    }

    baseline += 22;
    fonts.bold.draw(canvas, "RULES", kCenter, baseline, 40, kWhite, Align::Center);
    baseline += 48;
    const std::string rules[] = {
        "An enemy dies only from a shot of its own colour.",
        "White shots never run out and take the colour of what they touch first.",
        "Red, green and blue shots are counted. A pickup gives 2 shots and moves your respawn point.",
        "Lava and enemies cost one of your three lives.",
        "When every enemy is dead, touch the exit door.",
    };
    const vec3 bullets[] = {kRed, kWhite, kGreen, vec3(1.0f, 0.55f, 0.1f), kBlue};
    for (int i = 0; i < 5; ++i) {
        bool first = true;
        for (const std::string& line : fonts.regular.wrap(rules[i], 800, size)) {
            if (first) {
                for (int y = baseline - 20; y < baseline; ++y)
                    for (int x = 100; x < 124; ++x)
                        canvas.blend(x, y, bullets[i], paint::fill(glm::length(vec2(x, y) - vec2(111.0f, baseline - 10.0f)) - 8.0f));
            }
            fonts.regular.draw(canvas, line, 140, baseline, size, kText);
            baseline += 37;
            first = false;
        }
    }
    return canvas;
}

Canvas gameOver(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(1.0f, 0.15f, 0.1f));
    glowingTitle(canvas, fonts.bold, "GAME OVER", 340, 130, kRed);
    colorBars(canvas, 400);
    endScreen(canvas, fonts, "You lost all three lives.");
    return canvas;
}

Canvas won(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.2f, 1.0f, 0.35f));
    glowingTitle(canvas, fonts.bold, "YOU WON!", 340, 140, kGreen);
    colorBars(canvas, 400);
    endScreen(canvas, fonts, "Every enemy is down and you found the exit.");
    return canvas;
}

}  // namespace screen_images
