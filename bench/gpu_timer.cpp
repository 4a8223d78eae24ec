/*
 * Times intervals on the GL clock with a ring of four timestamp queries, one used per `begin` and
 * `end` pair. A slot that comes round again is read before reuse, so the fifth interval first
 * collects the first one's result. `finish` reads what is left, which has to happen before the
 * samples are worked out.
 */
#include "gpu_timer.h"

#include <algorithm>

namespace zenthra::bench {

GpuTimer::GpuTimer(const GpuTimer* previous) : after(previous) { glGenQueries(kRing, queries.data()); }

GpuTimer::~GpuTimer() { glDeleteQueries(kRing, queries.data()); }

void GpuTimer::begin(bool record)
{
    if (pending[slot])
        collect(slot);
    Interval interval;
    interval.recorded = record;
    glGetInteger64v(GL_TIMESTAMP, &interval.issued);
    intervalOfSlot[slot] = intervals.size();
    intervals.push_back(interval);
}

void GpuTimer::end()
{
    glQueryCounter(queries[slot], GL_TIMESTAMP);
    pending[slot] = true;
    slot = (slot + 1) % kRing;
}

void GpuTimer::finish()
{
    for (int i = 0; i < kRing; ++i)
        if (pending[i])
            collect(i);
}

void GpuTimer::collect(int i)
{
    glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &intervals[intervalOfSlot[i]].done);
    pending[i] = false;
}

std::vector<double> GpuTimer::samplesMs() const
{
    std::vector<double> samples;
    for (size_t i = 0; i < intervals.size(); ++i) {
        const Interval& interval = intervals[i];
        if (!interval.recorded)
            continue;
        GLuint64 start = static_cast<GLuint64>(interval.issued);
        // Intervals pair up by index, so both timers need a `begin` in each frame. Issued at 5 ms,
        // with the part before done at 8 and this one at 12, the sample is 4 ms.
        if (after && i < after->intervals.size())
            start = std::max(start, after->intervals[i].done);
        samples.push_back(interval.done > start ? static_cast<double>(interval.done - start) * 1e-6 : 0.0);
    }
    return samples;
}

}  // namespace zenthra::bench
