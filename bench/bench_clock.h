#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The wall clock and the order statistics of the benchmark's own programs.
namespace zenthra::bench {

inline double nowMs()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

// The sample at `fraction` of the way from the least to the greatest; 0 for none.
inline double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
}

}  // namespace zenthra::bench
