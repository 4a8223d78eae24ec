/*
 * Draws each texture by computing a colour for every pixel from its position, mostly on a grid of
 * cells. The painting functions take u and v, scale them to a whole number of cells, use the cell
 * number for variation between cells and the position inside the cell for edges. Layers are
 * applied in order, base colour, grain, bevel and then joints, so a later mix covers what came
 * before it. Each function has its own noise seed and shares no state with the others. The door is
 * the exception to the grid: after painting, it gets a sign, text and an arrow blended on in pixel
 * coordinates.
 */
#include "surface_textures.h"

#include "noise.h"
#include "paint.h"
#include "text_renderer.h"

namespace surface_textures {

using glm::vec2;
using glm::vec3;
using paint::smooth;

namespace {

// The pixel positions of the door's sign, text and arrow are written for this size and do not
// scale with it.
constexpr int kSize = 512;

// Shading of a bevelled edge lit from the top left: brighter on the top and
// left rims, darker on the bottom and right ones.
float bevel(vec2 local, float width)
{
    // Each term is 1 at its own edge and fades to 0 at `width`, so the middle of a cell gets 0.
    // Callers add the result to 1 as a brightness factor: about 1.36 in the top left corner, 0.56
    // in the bottom right one, and 0.96 where a bright and a dark rim meet.
    const float top = 1.0f - smooth(0.0f, width, local.y);
    const float left = 1.0f - smooth(0.0f, width, local.x);
    const float bottom = 1.0f - smooth(0.0f, width, 1.0f - local.y);
    const float right = 1.0f - smooth(0.0f, width, 1.0f - local.x);
    return 0.18f * (top + left) - 0.22f * (bottom + right);
}

}  // namespace

Canvas floorTiles()
{
    const TileNoise noise(11);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        // Four tiles each way make a tile 128 pixels wide. The count must stay whole, or a tile
        // would be cut off at the image's edge.
        const vec2 tile = vec2(u, v) * 4.0f;
        const vec2 local = paint::fract(tile);
        const glm::ivec2 id(glm::floor(tile));
        // The hash depends only on the tile's number, so the shade is constant within a tile and
        // differs between tiles.
        const float shade = 0.86f + 0.22f * noise.hash(id.x, id.y);
        const float grain = noise.fractal({u, v}, 16, 5);
        const float speckle = noise.fractal({u, v}, 64, 2);
        vec3 stone = vec3(0.58f, 0.54f, 0.48f) * shade * (1.0f + 0.16f * grain + 0.08f * speckle);
        stone *= 1.0f + bevel(local, 0.05f);
        const float grout = 1.0f - smooth(0.012f, 0.022f, paint::edgeDistance(local));
        // The grout goes on last, so neither the tile's shade nor its bevel shows in it; only the
        // grain carries over.
        return glm::mix(stone, vec3(0.16f, 0.15f, 0.14f) * (1.0f + 0.2f * grain), grout);
    });
    return canvas;
}

Canvas stoneWall()
{
    const TileNoise noise(23);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const int row = static_cast<int>(v * 4.0f);
        // Stones are half the image wide and a quarter high, and odd rows move by half a stone to
        // form the bond.
        const float shifted = u * 2.0f + (row % 2 ? 0.5f : 0.0f);
        const vec2 cell(shifted, v * 4.0f);
        const vec2 local = paint::fract(cell);
        // In shifted rows the last half stone has number 2, and the remainder turns it into 0. It
        // is the same stone as the half at the left edge, so both get the same shade and tint: u =
        // 0.9 gives 2.3 and column 0, as u = 0.1 does with 0.7.
        const int column = static_cast<int>(std::floor(shifted)) % 2;
        const float shade = 0.82f + 0.3f * noise.hash(column, row, 7);
        const float grain = noise.fractal({u, v}, 8, 6);
        // Doubling u squeezes the pattern sideways, giving marks taller than they are wide; a
        // whole factor lets a repeating pattern still meet at the edges.
        const float chisel = noise.fractal({u * 2.0f, v}, 32, 2);
        vec3 stone = vec3(0.44f, 0.46f, 0.5f) * shade * (1.0f + 0.22f * grain + 0.07f * chisel);
        stone = glm::mix(stone, vec3(0.5f, 0.46f, 0.4f), 0.25f * noise.hash(column, row, 9));
        stone *= 1.0f + bevel(vec2(local.x, local.y), 0.04f);
        // Mortar is measured in pixels so the joints are equally thick both ways.
        const float mortarX = std::min(local.x, 1.0f - local.x) * kSize / 2.0f;
        // A stone is 256 by 128 pixels, hence the different divisors for the two directions.
        // Taking the smaller distance joins both sets of joints into one net.
        const float mortarY = std::min(local.y, 1.0f - local.y) * kSize / 4.0f;
        const float mortar = 1.0f - smooth(2.5f, 4.0f, std::min(mortarX, mortarY));
        return glm::mix(stone, vec3(0.2f, 0.2f, 0.21f) * (1.0f + 0.3f * grain), mortar);
    });
    return canvas;
}

Canvas hullPlates()
{
    const TileNoise noise(37);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 plate = vec2(u, v) * 2.0f;
        const vec2 local = paint::fract(plate);
        const glm::ivec2 id(glm::floor(plate));
        const float wear = noise.fractal({u, v}, 8, 5);
        // Stretching u by 8 but not v turns the noise into thin streaks that run along v.
        const float scratches = noise.fractal({u * 8.0f, v}, 8, 3);
        vec3 metal = vec3(0.93f, 0.58f, 0.18f) * (0.9f + 0.12f * noise.hash(id.x, id.y) + 0.08f * wear);
        metal = glm::mix(metal, vec3(0.55f, 0.38f, 0.2f), smooth(0.55f, 0.8f, scratches) * 0.35f);
        metal *= 1.0f + bevel(local, 0.03f);
        // A darker inset band inside each plate.
        const float inset = paint::edgeDistance(local);
        // The difference of two smooth steps is 1 only between them, here from 0.1 to 0.12 of a
        // plate, with a soft edge on either side.
        metal *= 1.0f - 0.18f * (smooth(0.09f, 0.1f, inset) - smooth(0.12f, 0.13f, inset));
        // Rivets along the plate rims.
        const vec2 rivetCell = local * 8.0f;
        const vec2 rivetLocal = paint::fract(rivetCell) - vec2(0.5f);
        const bool onRim = inset < 0.0625f;
        if (onRim) {
            const float r = glm::length(rivetLocal);
            const float rivet = 1.0f - smooth(0.16f, 0.22f, r);
            // Lit from the top left like the bevel: an offset of (-0.1, -0.1) gives 1.16, and
            // (0.1, 0.1) gives 0.84.
            const float light = 1.0f + 0.8f * (-rivetLocal.x - rivetLocal.y);
            metal = glm::mix(metal, vec3(0.75f, 0.5f, 0.22f) * light, rivet);
        }
        // Seams are mixed in after the rivets, so they stay dark all the way round a plate.
        const float seam = 1.0f - smooth(0.004f, 0.009f, inset);
        return glm::mix(metal, vec3(0.12f, 0.08f, 0.05f), seam);
    });
    return canvas;
}

Canvas lava()
{
    const TileNoise noise(41);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const float flow = noise.fractal({u, v}, 4, 4);
        // Shifting the position by noise bends the cell borders. Swapping u and v draws a second,
        // different offset from the same noise.
        const vec2 warped(u + 0.04f * flow, v + 0.04f * noise.fractal({v, u}, 4, 4));
        // The shift can push the position past the image's edge, so it is wrapped back before the
        // cell lookup.
        const vec2 cell = noise.cells(paint::fract(warped), 6);
        // The two cell distances are equal on the border between cells, so a small difference
        // marks a crack; from 0.22 on there is none.
        const float crack = 1.0f - smooth(0.0f, 0.22f, cell.y - cell.x);
        const float heat = paint::saturate(crack + 0.35f * noise.fractal({u, v}, 16, 3));
        const vec3 crust = vec3(0.14f, 0.05f, 0.03f) * (0.7f + 0.6f * noise.fractal({u, v}, 32, 3) + 0.3f);
        const vec3 glow = glm::mix(vec3(0.9f, 0.2f, 0.02f), vec3(1.0f, 0.85f, 0.35f), smooth(0.6f, 1.0f, heat));
        // Heat drives two blends: crust gives way to glow between 0.15 and 0.75, while the glow
        // itself turns from red to yellow only above 0.6. A heat of 0.45 is thus half crust, half
        // red.
        return glm::mix(crust, glow, smooth(0.15f, 0.75f, heat));
    });
    return canvas;
}

Canvas paintPanels()
{
    const TileNoise noise(53);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 panel = vec2(u, v) * 2.0f;
        const vec2 local = paint::fract(panel);
        const float grain = noise.fractal({u, v}, 16, 4);
        vec3 surface = vec3(0.84f, 0.85f, 0.86f) * (1.0f + 0.05f * grain);
        surface *= 1.0f + 0.6f * bevel(local, 0.04f);
        const float inner = paint::roundedBox(local, vec2(0.5f), vec2(0.3f), 0.06f);
        // The distance is negative inside the box, so this darkens a thin line just outside its
        // outline.
        surface *= 1.0f - 0.08f * (smooth(-0.01f, 0.0f, inner) - smooth(0.015f, 0.025f, inner));
        // Vent slots in the middle of every panel.
        if (std::abs(local.x - 0.5f) < 0.16f && std::abs(local.y - 0.5f) < 0.12f) {
            // The vent area is 0.24 of a panel high, and 0.24 * 12.5 gives exactly three slots,
            // each darkest from 0.4 to 0.6 of its height.
            const float slot = paint::fract(vec2(0.0f, (local.y - 0.38f) * 12.5f)).y;
            surface *= 1.0f - 0.35f * (smooth(0.3f, 0.4f, slot) - smooth(0.6f, 0.7f, slot));
        }
        const float seam = 1.0f - smooth(0.005f, 0.01f, paint::edgeDistance(local));
        return glm::mix(surface, vec3(0.35f, 0.36f, 0.38f), seam);
    });
    return canvas;
}

Canvas lightPanels()
{
    const TileNoise noise(67);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 local = paint::fract(vec2(u, v) * 4.0f);
        const float glow = noise.fractal({u, v}, 4, 3);
        float value = 0.95f + 0.035f * glow;
        // The edges are dimmed by only 0.1, so the panel grid shows while the texture stays near
        // white.
        value -= 0.1f * (1.0f - smooth(0.01f, 0.03f, paint::edgeDistance(local)));
        return vec3(value, value, value * 0.98f);
    });
    return canvas;
}

Canvas exitDoor(TextRenderer& text)
{
    const TileNoise noise(79);
    Canvas canvas(kSize, kSize);
    canvas.paint([&](float u, float v) {
        const vec2 p(u, v);
        const float grain = noise.fractal(p, 16, 4);
        vec3 steel = vec3(0.3f, 0.33f, 0.38f) * (1.0f + 0.1f * grain);
        // Frame around the two leaves.
        const float frame = paint::roundedBox(p, vec2(0.5f, 0.56f), vec2(0.4f, 0.4f), 0.02f);
        // Negative means inside the frame, which spans 0.1 to 0.9 across and 0.16 to 0.96 down.
        // The leaves meet at u = 0.5, so the strips at 0.3 and 0.7 run down their middles.
        if (frame < 0.0f) {
            const float leaf = std::abs(u - 0.5f);
            steel = vec3(0.42f, 0.47f, 0.52f) * (1.0f + 0.08f * grain);
            steel *= 1.0f - 0.45f * (1.0f - smooth(0.004f, 0.008f, leaf));
            const float ribs = paint::fract(vec2(0.0f, v * 10.0f)).y;
            steel *= 1.0f + 0.08f * (smooth(0.0f, 0.1f, ribs) - smooth(0.45f, 0.55f, ribs));
            // Glowing green guide strips on both leaves.
            const float strip = std::min(std::abs(u - 0.3f), std::abs(u - 0.7f));
            steel = glm::mix(steel, vec3(0.25f, 1.0f, 0.45f), 1.0f - smooth(0.008f, 0.02f, strip));
        }
        steel *= 1.0f - 0.5f * (1.0f - smooth(0.0f, 0.015f, std::abs(frame)));
        // Hazard stripes along the bottom sill.
        if (v > 0.93f) {
            const float stripe = paint::fract(vec2((u + v) * 10.0f, 0.0f)).x;
            // This replaces the colour instead of mixing, so the sill hides the lower end of the
            // leaves and frame. Adding u and v makes the stripes diagonal.
            steel = stripe < 0.5f ? vec3(0.95f, 0.75f, 0.1f) : vec3(0.08f, 0.08f, 0.08f);
        }
        return steel;
    });
    // The lit sign above the leaves.
    const int signTop = 18;
    const int signBottom = 92;
    for (int y = signTop; y < signBottom; ++y) {
        for (int x = 120; x < 392; ++x) {
            // The box covers x 122 to 390 and y 20 to 90; the loops go about two pixels further
            // for its soft edge.
            const float d = paint::roundedBox(vec2(x, y), vec2(256.0f, 55.0f), vec2(134.0f, 35.0f), 10.0f);
            canvas.blend(x, y, vec3(0.02f, 0.25f, 0.08f), paint::fill(d));
            // Turns the filled shape into an outline three pixels thick, centred three pixels
            // inside the sign's edge.
            canvas.blend(x, y, vec3(0.5f, 1.0f, 0.6f), paint::fill(std::abs(d + 3.0f) - 1.5f));
        }
    }
    text.draw(canvas, "EXIT", 256, 78, 60, vec3(0.75f, 1.0f, 0.8f), TextRenderer::Align::Center);
    // A running-man arrow pointing through the door.
    for (int y = 220; y < 330; ++y) {
        for (int x = 196; x < 316; ++x) {
            const float dx = static_cast<float>(x - 196);
            const float dy = std::abs(static_cast<float>(y) - 275.0f);
            // 99 stands for far outside and ends the shaft, 28 pixels thick, after dx = 60.
            const float shaft = std::max(std::abs(static_cast<float>(y) - 275.0f) - 14.0f, dx > 60.0f ? 99.0f : -1.0f);
            // The head narrows by one pixel on each side per column: 30 pixels either way at dx =
            // 85, a point at dx = 115. It starts at 55, overlapping the shaft so that no gap
            // shows.
            const float head = dx >= 55.0f ? dy - (115.0f - dx) : 99.0f;
            const float arrow = std::min(shaft, head);
            canvas.blend(x, y, vec3(0.55f, 1.0f, 0.65f), paint::fill(arrow));
        }
    }
    return canvas;
}

}  // namespace surface_textures
