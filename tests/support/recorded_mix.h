#pragma once

#include <string>
#include <vector>

namespace zenthra::test {

// What OpenAL Soft's wave-file driver wrote: its 32-bit float stereo samples,
// interleaved, left then right; empty when the file is not what the driver
// writes. A file whose writer was stopped before it closed it is read up to
// its end.
std::vector<float> recordedMix(const std::string& path);

}  // namespace zenthra::test
