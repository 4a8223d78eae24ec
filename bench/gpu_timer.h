#pragma once

#include <array>
#include <vector>

#include "render/gl.h"

namespace zenthra::bench {

// GL_TIME_ELAPSED queries around one part of the frame. Results are read a
// few frames later, when the driver has them, so measuring does not stall
// the frame it measures. Owns its query names.
class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // `record` says whether this interval's result joins the samples.
    void begin(bool record);
    void end();
    // Collects every result still outstanding.
    void finish();

    const std::vector<double>& samplesMs() const { return samples; }

private:
    static constexpr int kRing = 4;

    void collect(int slot);

    std::array<GLuint, kRing> queries{};
    std::array<bool, kRing> pending{};
    std::array<bool, kRing> recorded{};
    int slot = 0;
    std::vector<double> samples;
};

}  // namespace zenthra::bench
