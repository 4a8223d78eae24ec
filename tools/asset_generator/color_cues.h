#pragma once

#include <glm/glm.hpp>

// The second cue each shot colour carries besides its hue, for players who
// cannot tell red from green: the same patterns the game's shaders lay over
// red, green and blue things.
namespace color_cues {

enum class Cue { None, Stripes, Dots, Checker };

// 1 where the pattern darkens the picture, 0 elsewhere; the pattern repeats
// once per unit of `p` on both axes.
float mask(Cue cue, glm::vec2 p);

}  // namespace color_cues
