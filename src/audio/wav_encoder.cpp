/*
 * Builds the whole file image in one string, with two helpers that write numbers low byte first
 * whatever the host's byte order.
 */
#include "audio/wav_encoder.h"

namespace zenthra::audio {
namespace {

// 0x01020304 goes out as 04 03 02 01.
void putU32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void putU16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

std::string encodeWav(int sampleRate, const std::vector<int16_t>& samples)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    std::string bytes = "RIFF";
    // This size leaves out the first 8 bytes, the tag and itself: 100 samples give 200 data bytes,
    // so 236 in a 244-byte file.
    putU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    putU32(bytes, 16);
    putU16(bytes, 1);  // PCM
    putU16(bytes, 1);  // mono
    putU32(bytes, rate);
    putU32(bytes, rate * 2);  // bytes per second
    putU16(bytes, 2);         // bytes per sample
    putU16(bytes, 16);
    bytes += "data";
    putU32(bytes, dataBytes);
    for (int16_t sample : samples)
        putU16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

}  // namespace zenthra::audio
