#pragma once

#include <array>
#include <vector>

#include "render/gl.h"

namespace zenthra::bench {

// How long the OpenGL implementation takes over one part of each frame:
// from the moment its first command is issued, or the part before it
// (`after`) is done if that is later, to the moment its last command is
// done. The end is a GL_TIMESTAMP query, whose result is the time when every
// earlier command has completed; the start is the GL clock read when the
// part begins. A GL_TIME_ELAPSED query does not do on the software
// rasteriser: around one full-window layer that takes 9 ms from glFinish to
// glFinish it reports under 0.1 ms, and around the shadow pass less than the
// pass's own submission takes. Results are read a few frames later, when the
// driver has them, so measuring does not stall the frame it measures. Owns
// its query names.
class GpuTimer {
public:
    explicit GpuTimer(const GpuTimer* after = nullptr);
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // `record` says whether this interval's result joins the samples.
    void begin(bool record);
    void end();
    // Collects every result still outstanding; call before `samplesMs`.
    void finish();

    // One duration per recorded interval, in the order they were timed.
    std::vector<double> samplesMs() const;

private:
    static constexpr int kRing = 4;

    struct Interval {
        GLint64 issued = 0;
        GLuint64 done = 0;
        bool recorded = false;
    };

    void collect(int slot);

    const GpuTimer* after;
    std::array<GLuint, kRing> queries{};
    std::array<bool, kRing> pending{};
    std::array<size_t, kRing> intervalOfSlot{};
    int slot = 0;
    std::vector<Interval> intervals;
};

}  // namespace zenthra::bench
