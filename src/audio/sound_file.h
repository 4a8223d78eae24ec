#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sound decoded from a WAV file: 16-bit mono PCM samples and their rate.
// Needs no audio device, so reading and decoding can be tested on their own.
namespace zenthra::audio {

class SoundFile {
public:
    // The game's longest sound lasts a few seconds; anything larger is refused unread.
    static constexpr size_t kMaxBytes = size_t{4} << 20;

    // Reads a regular file of at most kMaxBytes and decodes it. A FIFO, a
    // device or a folder is refused at once, without waiting for data. False,
    // with `problem` saying why in a few words, when the file cannot be used.
    bool load(const std::string& path, std::string& problem);
    // Decodes the bytes of a RIFF WAVE file holding 16-bit mono PCM samples,
    // as encodeWav writes them.
    bool decode(const std::string& bytes, std::string& problem);

    int sampleRate() const { return rate; }
    const std::vector<int16_t>& samples() const { return pcm; }
    double seconds() const { return rate > 0 ? static_cast<double>(pcm.size()) / rate : 0.0; }

private:
    int rate = 0;
    std::vector<int16_t> pcm;
};

}  // namespace zenthra::audio
