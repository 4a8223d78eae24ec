#include "audio/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zenthra::audio {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
constexpr uint16_t kPcmFormat = 1;

uint32_t readU32(const std::string& bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

uint16_t readU16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The format chunk at `at`, of `size` bytes: only 16-bit mono PCM at a
// sensible rate is accepted.
bool readFormat(const std::string& bytes, size_t at, size_t size, int& rate, std::string& problem)
{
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

bool readBounded(const std::string& path, long maxBytes, std::string& bytes, std::string& problem)
{
    // stat first, so that a FIFO or a device is never opened at all.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        problem = errno == ENOENT ? "missing" : std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        return false;
    }
    // O_NONBLOCK in case the path was swapped for a FIFO since the stat.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        problem = "not a regular file";
    else if (info.st_size > maxBytes) {
        ok = false;
        problem = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    bytes.clear();
    // One byte more than the bound is asked for, so that a file that grew
    // after the fstat is still caught.
    char chunk[1 << 16];
    while (ok) {
        const size_t want = std::min(sizeof chunk, static_cast<size_t>(maxBytes + 1) - bytes.size());
        const ssize_t got = read(fd, chunk, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            problem = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else {
            bytes.append(chunk, static_cast<size_t>(got));
            if (bytes.size() > static_cast<size_t>(maxBytes)) {
                ok = false;
                problem = "larger than " + std::to_string(maxBytes) + " bytes";
            }
        }
    }
    close(fd);
    return ok;
}

}  // namespace

bool SoundFile::load(const std::string& path, std::string& problem)
{
    std::string bytes;
    return readBounded(path, kMaxBytes, bytes, problem) && decode(bytes, problem);
}

bool SoundFile::decode(const std::string& bytes, std::string& problem)
{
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
        if (size > bytes.size() - body) {
            problem = "truncated";
            return false;
        }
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
    if (foundRate == 0 || !haveData) {
        problem = foundRate ? "no data chunk" : "no format chunk";
        return false;
    }
    if (dataBytes < 2) {
        problem = "no samples";
        return false;
    }
    rate = foundRate;
    pcm.resize(dataBytes / 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(readU16(bytes, dataAt + 2 * i));
    return true;
}

}  // namespace zenthra::audio
