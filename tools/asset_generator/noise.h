#pragma once

#include <cstdint>

#include <glm/glm.hpp>

// Procedural noise that repeats with a whole-number period, so textures made
// from it tile without seams. The same seed gives the same values on every
// machine: nothing here reads a clock or the C library's random generator.
class TileNoise {
public:
    explicit TileNoise(uint32_t salt) : seed(salt) {}

    // Deterministic hash of integer coordinates to [0, 1).
    float hash(int x, int y, int salt = 0) const;
    // Gradient noise in about [-1, 1] with `period` cells across the unit square.
    float gradient(glm::vec2 uv, int period) const;
    // Sum of `octaves` layers of gradient noise, each twice as fine and half as strong; about [-1, 1].
    float fractal(glm::vec2 uv, int period, int octaves) const;
    // Distances to the nearest and second-nearest of one jittered point per cell (cell units).
    glm::vec2 cells(glm::vec2 uv, int period) const;

private:
    uint32_t seed;
};
