/*
 * Walks the chunks of a RIFF file held whole in memory and returns the samples of its data chunk,
 * provided an earlier format chunk declared two channels of 32 bits.
 */
#include "tests/support/recorded_mix.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zenthra::test {

namespace {

uint32_t readU32(const std::string& bytes, size_t at)
{
    // Copied bytewise because chunk fields need not be aligned; the value takes the host's byte
    // order.
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

}  // namespace

std::vector<float> recordedMix(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0)
        return {};
    bool stereoFloat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        // A declared size beyond the end of the file is cut to the bytes present, so an unfinished
        // recording still yields samples.
        const size_t size = std::min<size_t>(readU32(bytes, at + 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            const uint16_t channels = static_cast<uint16_t>(readU32(bytes, at + 10) & 0xffff);
            const uint16_t bits = static_cast<uint16_t>(readU32(bytes, at + 22) & 0xffff);
            stereoFloat = channels == 2 && bits == 32;
        } else if (id == "data" && stereoFloat) {
            std::vector<float> samples(size / 4);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 4);
            return samples;
        }
        // Chunks are padded to even length: size 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return {};
}

}  // namespace zenthra::test
