/*
 * Paints the start, help, game over and won pictures as square canvases. Each builder begins with
 * backdrop, adds a title and the colour bars, then places text, key caps and drawings at fixed
 * pixel positions. Later calls paint over earlier ones, so the order of calls is the order of the
 * layers. Text positions are baselines, with y growing downwards, and the two fonts come from the
 * caller.
 */
#include "screen_images.h"

#include <string>
#include <vector>

#include "color_cues.h"
#include "noise.h"
#include "paint.h"
#include "text_renderer.h"

namespace screen_images {

using glm::vec2;
using glm::vec3;
using paint::smooth;
using Align = TextRenderer::Align;

namespace {

// Most positions below are plain pixel numbers chosen for this size; changing it moves what is
// centred but not the rest.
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
        // The glow falls off with the squared distance: 0.3 away from its centre, exp(-0.72)
        // leaves about half of it.
        c += accent * 0.22f * std::exp(-8.0f * glm::dot(p - vec2(0.5f, 0.22f), p - vec2(0.5f, 0.22f)));
        // 32 cells over 1024 pixels put a grid line every 32 pixels, fading out about 2 pixels to
        // either side.
        const vec2 grid = paint::fract(p * 32.0f);
        const float line = 1.0f - smooth(0.0f, 0.06f,
                                         std::min(std::min(grid.x, 1.0f - grid.x), std::min(grid.y, 1.0f - grid.y)));
        c += vec3(0.025f, 0.03f, 0.05f) * line;
        c *= 1.0f + 0.05f * noise.fractal(p, 8, 3);
        // The vignette comes last so that it dims the glow, grid and noise as well. The corners,
        // 0.707 from the centre, keep about 48 percent of their brightness.
        c *= 1.0f - 0.55f * smooth(0.45f, 0.75f, glm::length(p - vec2(0.5f)));
        return c;
    });
    return canvas;
}

// The title with a soft glow: its coverage, blurred, is added under the sharp text.
void glowingTitle(Canvas& canvas, TextRenderer& font, const std::string& text, int baseline, int size, vec3 color)
{
    // The text is drawn in white on a canvas of its own, so the red channel can be read as
    // coverage without the backdrop mixed in.
    Canvas mask(kSize, kSize);
    font.draw(mask, text, kCenter, baseline, size, vec3(1.0f), Align::Center);
    // Only a band of rows around the title is blurred, with a margin wider than the blur's reach.
    // Baseline 260 and size 150 give rows 70 to 374.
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
            // The sum is divided by all 29 samples even where some fall outside the canvas, so
            // those count as empty and the glow thins out there.
            across[static_cast<size_t>(y) * kSize + x] = sum / (2 * radius + 1);
        }
    // Blurring along rows and then along columns equals a 29 x 29 box blur, at 58 reads per pixel
    // instead of 841. The second pass needs the finished result of the first, hence the separate
    // buffer.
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
        // Subtracting 1.5 centres the four bars, at x = 347, 457, 567 and 677. Each is 96 wide,
        // which leaves gaps of 14, and the corner radius equals half the height, so the ends are
        // round.
        const float cx = kCenter + (i - 1.5f) * 110.0f;
        for (int y = top; y < top + 14; ++y)
            for (int x = static_cast<int>(cx) - 50; x < static_cast<int>(cx) + 50; ++x)
                canvas.blend(x, y, colors[i],
                             paint::fill(paint::roundedBox(vec2(x, y), vec2(cx, top + 7.0f), vec2(48.0f, 6.0f), 6.0f)));
    }
}

// The padding is one text size in total, half of it on each side. The screens also use this width
// to place text beside a cap, so it has to agree with what keyCap draws.
int keyCapWidth(TextRenderer& font, const std::string& key, int size) { return font.measure(key, size) + size; }

// A key drawn as a rounded cap whose left edge is at x.
void keyCap(Canvas& canvas, TextRenderer& font, const std::string& key, int x, int baseline, int size)
{
    const int width = keyCapWidth(font, key, size);
    // The cap is centred a little above the baseline, near the middle of the capital letters: 16.8
    // pixels up at size 48.
    const vec2 center(x + width / 2.0f, baseline - size * 0.35f);
    const vec2 half(width / 2.0f, size * 0.72f);
    for (int y = static_cast<int>(center.y - half.y) - 2; y < center.y + half.y + 2; ++y) {
        for (int px = x - 2; px < x + width + 2; ++px) {
            const float d = paint::roundedBox(vec2(px, y), center, half, 8.0f);
            canvas.blend(px, y, vec3(0.16f, 0.18f, 0.26f), paint::fill(d));
            // The coverage is that of a band with d between -2 and 0, a border two pixels wide
            // just inside the cap's edge. It is blended after the fill so that it shows on top.
            canvas.blend(px, y, vec3(0.55f, 0.6f, 0.75f), paint::fill(std::abs(d + 1.0f) - 1.0f));
        }
    }
    font.draw(canvas, key, static_cast<int>(center.x), baseline, size, kWhite, Align::Center);
}

// One row of a key table. It only points at its text, which must outlive the drawing; the tables
// here use string literals.
struct KeyAction {
    const char* key;
    const char* action;
};

// Keys right-aligned on `keyRight`, each with its action beside it.
void keyTable(Canvas& canvas, const Fonts& fonts, const KeyAction* rows, int count, int keyRight, int baseline,
              int size, int lineStep)
{
    for (int i = 0; i < count; ++i, baseline += lineStep) {
        fonts.bold.draw(canvas, rows[i].key, keyRight, baseline, size, vec3(0.75f, 0.85f, 1.0f), Align::Right);
        // The gap between key and action grows with the text, in whole pixels: 20 at size 30, 18
        // at size 28.
        fonts.regular.draw(canvas, rows[i].action, keyRight + size * 2 / 3, baseline, size, kText);
    }
}

// Wraps `text` to `width`; returns the baseline of the line after it.
int textBlock(Canvas& canvas, TextRenderer& font, const std::string& text, int x, int baseline, int width, int size,
              int lineStep)
{
    // The baseline moves on after each line, the last one included, so the caller can continue
    // right below however many lines the text took.
    for (const std::string& line : font.wrap(text, width, size)) {
        font.draw(canvas, line, x, baseline, size, kText);
        baseline += lineStep;
    }
    return baseline;
}

// Distances are measured from pixel centres, hence the 0.5. The loops reach two pixels beyond the
// radius to take in the soft edge.
void disc(Canvas& canvas, vec2 center, float radius, vec3 color)
{
    for (int y = static_cast<int>(center.y - radius) - 2; y < center.y + radius + 2; ++y)
        for (int x = static_cast<int>(center.x - radius) - 2; x < center.x + radius + 2; ++x)
            canvas.blend(x, y, color, paint::fill(glm::length(vec2(x + 0.5f, y + 0.5f) - center) - radius));
}

void bullet(Canvas& canvas, vec2 center, vec3 color) { disc(canvas, center, 8.0f, color); }

// A dot of the HUD as the game draws it: its colour inside a rim of the
// opposite tone, dark around white and green, light around red and blue.
void hudDot(Canvas& canvas, vec2 center, float radius, vec3 color)
{
    // Brightness weighted as the eye sees it: green comes to 0.69, red to 0.47 and blue to 0.497.
    // Blue is only just under the limit, so a slightly lighter kBlue would get the dark rim
    // instead.
    const bool darkColour = glm::dot(color, vec3(0.299f, 0.587f, 0.114f)) < 0.5f;
    // The wider disc goes first and the dot covers its middle, which leaves a rim 3 pixels wide.
    disc(canvas, center, radius + 3.0f, darkColour ? vec3(0.9f) : vec3(0.03f));
    disc(canvas, center, radius, color);
}

// The HUD around the aiming dot, three times its size at 800 x 600: two red
// shots, one green and three blue.
void hudSketch(Canvas& canvas, vec2 center)
{
    // A shot's dot is 20 pixels across with its rim, so this step leaves 4 pixels between
    // neighbours. The red dots sit 60 and 84 to the right, the blue ones 60, 84 and 108 to the
    // left.
    const float step = 24.0f;
    hudDot(canvas, center, 12.0f, kWhite);
    for (int i = 0; i < 2; ++i)
        hudDot(canvas, center + vec2(60.0f + step * i, 0.0f), 7.0f, kRed);
    hudDot(canvas, center + vec2(0.0f, -60.0f), 7.0f, kGreen);
    for (int i = 0; i < 3; ++i)
        hudDot(canvas, center - vec2(60.0f + step * i, 0.0f), 7.0f, kBlue);
}

// A rounded tile of a shot colour darkened where its pattern lies, as the
// game's shaders lay it over things of that colour.
void patternSwatch(Canvas& canvas, vec2 center, vec3 color, color_cues::Cue cue)
{
    const float half = 42.0f;
    for (int y = static_cast<int>(center.y - half) - 2; y < center.y + half + 2; ++y)
        for (int x = static_cast<int>(center.x - half) - 2; x < center.x + half + 2; ++x) {
            const vec2 p(x + 0.5f, y + 0.5f);
            // Dividing by 21 makes the tile span -2 to 2 in the pattern's own coordinates, since
            // it reaches 42 pixels from its centre.
            const float pattern = color_cues::mask(cue, (p - center) / 21.0f);
            // Where the pattern is at full strength the colour keeps 45 percent of its brightness;
            // elsewhere it is unchanged.
            canvas.blend(x, y, color * (1.0f - 0.55f * pattern),
                         paint::fill(paint::roundedBox(p, center, vec2(half), 10.0f)));
        }
}

// Rows 575 to 730 stay free: the game writes the run's time and the best
// time there.
void endScreen(Canvas& canvas, const Fonts& fonts, const std::string& message)
{
    fonts.regular.draw(canvas, message, kCenter, 530, 40, kText, Align::Center);
    const int keyX = 250;
    // The text column is placed past the widest of the three caps, so all three lines start at the
    // same x.
    const int textX = keyX + keyCapWidth(fonts.bold, "ENTER", 40) + 36;
    // At size 40 this cap's top edge lies at 790 - 14 - 28.8 = 747, below the rows kept free.
    // Moving the baseline up by more than about 15 pixels would run into them.
    keyCap(canvas, fonts.bold, "R", keyX, 790, 40);
    fonts.regular.draw(canvas, "play again", textX, 790, 40, kText);
    keyCap(canvas, fonts.bold, "ENTER", keyX, 866, 40);
    fonts.regular.draw(canvas, "ends the game", textX, 866, 40, kText);
    keyCap(canvas, fonts.bold, "ESC", keyX, 942, 40);
    fonts.regular.draw(canvas, "quits", textX, 942, 40, kText);
}

}  // namespace

Canvas startScreen(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.4f, 0.6f, 1.0f));
    glowingTitle(canvas, fonts.bold, "ZENtHRA", 260, 150, kWhite);
    colorBars(canvas, 300);
    fonts.regular.draw(canvas, "Seven robots. Four colours. One way out.", kCenter, 390, 36, kDim, Align::Center);

    // The cap, a gap of 40 and the words are centred as one row, so half their joint width goes
    // left of the middle. The same 40 is used again when the words are drawn, and the two must
    // stay equal.
    const int enterX = kCenter -
                       (keyCapWidth(fonts.bold, "ENTER", 48) + 40 + fonts.bold.measure("start the game", 48)) / 2;
    keyCap(canvas, fonts.bold, "ENTER", enterX, 510, 48);
    fonts.bold.draw(canvas, "start the game", enterX + keyCapWidth(fonts.bold, "ENTER", 48) + 40, 510, 48, kText);

    // What a player needs in the first minute; F1 is named for play, where it works.
    const KeyAction left[] = {
        {"Mouse", "look around"},
        {"W A S D", "walk"},
        {"Shift + W", "sprint"},
        {"Space", "jump"},
    };
    const KeyAction right[] = {
        {"Click", "fire"},
        {"1 2 3 4", "gun colour"},
        {"F1", "help during play"},
        {"Esc", "quit"},
    };
    // keyTable receives a bare pointer, so the count has to match the array's length. Both tables
    // share baseline and step, which keeps their rows level at 620, 676, 732 and 788.
    keyTable(canvas, fonts, left, 4, 300, 620, 30, 56);
    keyTable(canvas, fonts, right, 4, 665, 620, 30, 56);

    fonts.regular.draw(canvas, "Hit each enemy with a shot of its own colour, then find the exit.", kCenter, 910, 28,
                       kDim, Align::Center);
    return canvas;
}

Canvas help(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.5f, 0.5f, 0.9f));
    fonts.bold.draw(canvas, "HOW TO PLAY", kCenter, 84, 60, kWhite, Align::Center);
    colorBars(canvas, 104);

    const KeyAction moving[] = {
        {"Mouse", "look around"},
        {"W / S", "walk forward / back"},
        {"A / D", "step left / right"},
        {"Shift + W", "sprint"},
        {"Space", "jump"},
        {"Left click", "fire"},
        {"M", "sound on / off"},
    };
    const KeyAction other[] = {
        {"1 2 3 4", "white, red, green, blue"}, {"Enter", "leave this screen"}, {"F1", "this help"},
        {"F3", "wireframe on / off"},           {"F8", "frustum culling"},      {"Esc", "quit"},
    };
    const int size = 28;
    // Seven rows from 162 in steps of 33 end at 360, which leaves 60 pixels before the headings at
    // 420. The shorter table on the right ends one row earlier.
    keyTable(canvas, fonts, moving, 7, 230, 162, size, 33);
    keyTable(canvas, fonts, other, 6, 640, 162, size, 33);

    // Both columns of the middle part are placed relative to this row, so they move together when
    // it changes.
    const int sectionTop = 420;
    fonts.bold.draw(canvas, "THE DOTS", 260, sectionTop, 34, kWhite, Align::Center);
    hudSketch(canvas, vec2(260.0f, sectionTop + 80.0f));
    textBlock(canvas, fonts.regular,
              "White: where you aim. One dot per shot you carry: red right, green up, blue left. "
              "Bottom left: your lives and the enemies left.",
              70, sectionTop + 160, 400, 26, 32);

    fonts.bold.draw(canvas, "COLOUR PATTERNS", 760, sectionTop, 34, kWhite, Align::Center);
    const struct {
        vec3 color;
        color_cues::Cue cue;
        const char* name;
    } swatches[] = {
        {kRed, color_cues::Cue::Stripes, "stripes"},
        {kGreen, color_cues::Cue::Dots, "dots"},
        {kBlue, color_cues::Cue::Checker, "checker"},
    };
    for (int i = 0; i < 3; ++i) {
        // The tiles are centred at 640, 760 and 880, so the middle one sits under the heading at
        // 760. Each is 84 wide, which leaves 36 between them.
        const vec2 center(640.0f + 120.0f * i, sectionTop + 70.0f);
        patternSwatch(canvas, center, swatches[i].color, swatches[i].cue);
        fonts.regular.draw(canvas, swatches[i].name, static_cast<int>(center.x), sectionTop + 145, 26, kText,
                           Align::Center);
    }
    textBlock(canvas, fonts.regular, "Enemies, shots, pickups and the painted block carry the pattern of their colour.",
              560, sectionTop + 192, 400, 26, 32);

    const int rulesTop = 740;
    fonts.bold.draw(canvas, "RULES", kCenter, rulesTop, 34, kWhite, Align::Center);
    const std::string rules[] = {
        "An enemy dies only from a shot of its own colour.",
        "White shots never run out and take the colour they hit first.",
        "A pickup: 2 shots of its colour and a new respawn point.",
        "Lava and enemies cost one of your three lives.",
        "With every enemy down, touch the exit door.",
    };
    // Paired with the rules by index, so a rule that is added or moved needs its bullet changed
    // too, along with the loop's count.
    const vec3 bullets[] = {kRed, kWhite, kGreen, vec3(1.0f, 0.55f, 0.1f), kBlue};
    int baseline = rulesTop + 44;
    for (int i = 0; i < 5; ++i) {
        // Raised 10 pixels from the baseline to sit beside the middle of the letters. It is drawn
        // before textBlock moves the baseline on, so it marks the rule's first line.
        bullet(canvas, vec2(96.0f, baseline - 10.0f), bullets[i]);
        // Each rule starts where the previous one ended, so a wrapped rule pushes the later ones
        // down. With one line each the baselines run from 784 to 960; a single extra line puts the
        // last at 1004, still inside the 1024 rows.
        baseline = textBlock(canvas, fonts.regular, rules[i], 120, baseline, 860, 27, 44);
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

// Uses the same title baseline, bar position and endScreen as gameOver, so both endings keep the
// same rows free for the times; a change to the layout of one belongs in the other as well.
Canvas won(const Fonts& fonts)
{
    Canvas canvas = backdrop(vec3(0.2f, 1.0f, 0.35f));
    glowingTitle(canvas, fonts.bold, "YOU WON!", 340, 140, kGreen);
    colorBars(canvas, 400);
    endScreen(canvas, fonts, "Every enemy is down and you found the exit.");
    return canvas;
}

}  // namespace screen_images
