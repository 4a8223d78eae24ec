#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/support/game_session.h"

namespace zenthra::test {

struct Rgb {
    int r, g, b;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

// The real level seen from a place of the test's choosing: frames drawn into
// the back buffer without running the world, read back and saved as PNGs.
class LevelView : public GameSession {
protected:
    // Puts the eye at `eye` looking at `target`, without running the world.
    void look(const glm::vec3& eye, const glm::vec3& target);
    // Draws one frame as the game does and reads it back.
    void drawOnly();
    // Writes the last frame drawn as `name`.png among the test artifacts,
    // for a person to look at.
    void save(const std::string& name);
    // x from the left, y from the bottom of the last frame read.
    Rgb at(int x, int y) const;
    // Where a world point lands on the screen, in pixels.
    glm::ivec2 toScreen(const glm::vec3& world) const;

    std::vector<unsigned char> pixels;
};

}  // namespace zenthra::test
