#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"

namespace zenthra::bench {

// What one full-window layer of one program costs: the median of the
// GL_TIME_ELAPSED query around its draw and of the wall clock from one
// glFinish to the next around it.
struct LayerTiming {
    std::string name;
    double gpuMs = 0.0;
    double wallMs = 0.0;
};

// One quad that covers the window exactly, drawn once with each lit program
// of the level (and with the point-shadow yardstick's) with the uniforms and
// textures the main pass gives it, the level's shadow cube among them. The
// quad stands a few units in front of the camera and every normal points at
// the light, so every pixel takes the full light and shadow path. Needs the
// level started and its shadow cube drawn.
class LitLayerBench {
public:
    LitLayerBench();
    ~LitLayerBench();
    LitLayerBench(const LitLayerBench&) = delete;
    LitLayerBench& operator=(const LitLayerBench&) = delete;

    // Each layer `repetitions` times after a warm-up; leaves the main pass's
    // depth, cull and blend state as the game expects it.
    std::vector<LayerTiming> run(int repetitions);

private:
    struct Layer;

    void placeQuad(const glm::mat4& model, const glm::vec3& lightInModelSpace);
    LayerTiming time(const Layer& layer, int repetitions);

    GLuint vertexArray = 0;
    GLuint buffers[5] = {};
    GLuint referenceProgram = 0;
    GLuint referenceTexture = 0;
    GLuint referenceCube = 0;
};

}  // namespace zenthra::bench
