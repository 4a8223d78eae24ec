/*
 * Reads a WAV file within a size limit and unpacks it into 16-bit samples and a rate. The decoder
 * walks the chunks, checks the format chunk, notes where the data lies and copies the samples once
 * both have been found. Multi-byte numbers are put together from single bytes, lowest first, so
 * the result does not depend on the machine's byte order.
 */
#include "audio/sound_file.h"

#include "platform/bounded_file.h"

namespace zenthra::audio {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
constexpr uint16_t kPcmFormat = 1;

uint32_t readU32(const std::string& bytes, size_t at)
{
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

uint16_t readU16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                             << 8);
}

// The format chunk at `at`, of `size` bytes: only 16-bit mono PCM at a
// sensible rate is accepted.
bool readFormat(const std::string& bytes, size_t at, size_t size, int& rate, std::string& problem)
{
    // The last field read below ends at byte 16 of the chunk.
    if (size < 16) {
        problem = "broken format chunk";
        return false;
    }
    const uint16_t format = readU16(bytes, at);
    const uint16_t channels = readU16(bytes, at + 2);
    const uint32_t sampleRate = readU32(bytes, at + 4);
    const uint16_t bits = readU16(bytes, at + 14);
    if (format != kPcmFormat || channels != 1 || bits != 16) {
        problem = "not 16-bit mono PCM";
        return false;
    }
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        problem = "sample rate " + std::to_string(sampleRate) + " out of range";
        return false;
    }
    rate = static_cast<int>(sampleRate);
    return true;
}

}  // namespace

bool SoundFile::load(const std::string& path, std::string& problem)
{
    std::string bytes;
    const platform::FileCheck check = platform::readBoundedFile(path, kMaxBytes, bytes);
    if (check != platform::FileCheck::Ok) {
        problem = platform::describe(check, kMaxBytes);
        return false;
    }
    return decode(bytes, problem);
}

bool SoundFile::decode(const std::string& bytes, std::string& problem)
{
    // Cleared before any check, so bytes that fail to decode leave no samples and a rate of 0.
    rate = 0;
    pcm.clear();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "not a WAV file";
        return false;
    }
    int foundRate = 0;
    size_t dataAt = 0;
    size_t dataBytes = 0;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = readU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whatever size the chunk claims.
        if (size > bytes.size() - body) {
            problem = "truncated";
            return false;
        }
        // The two chunks may come in either order, and chunks with other names are stepped over.
        if (id == "fmt ") {
            if (!readFormat(bytes, body, size, foundRate, problem))
                return false;
        } else if (id == "data") {
            dataAt = body;
            dataBytes = size;
            haveData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    // A rate of 0 can stand for "no format chunk" because readFormat accepts nothing below
    // kMinRate.
    if (foundRate == 0 || !haveData) {
        problem = foundRate ? "no data chunk" : "no format chunk";
        return false;
    }
    if (dataBytes < 2) {
        problem = "no samples";
        return false;
    }
    rate = foundRate;
    // An odd last byte is dropped: 5 data bytes give 2 samples.
    pcm.resize(dataBytes / 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(readU16(bytes, dataAt + 2 * i));
    return true;
}

}  // namespace zenthra::audio
