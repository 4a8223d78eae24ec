#include "gpu_timer.h"

namespace zenthra::bench {

GpuTimer::GpuTimer() { glGenQueries(kRing, queries.data()); }

GpuTimer::~GpuTimer() { glDeleteQueries(kRing, queries.data()); }

void GpuTimer::begin(bool record)
{
    if (pending[slot])
        collect(slot);
    recorded[slot] = record;
    glBeginQuery(GL_TIME_ELAPSED, queries[slot]);
}

void GpuTimer::end()
{
    glEndQuery(GL_TIME_ELAPSED);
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
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &nanoseconds);
    if (recorded[i])
        samples.push_back(static_cast<double>(nanoseconds) * 1e-6);
    pending[i] = false;
}

}  // namespace zenthra::bench
