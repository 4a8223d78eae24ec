/*
 * Turns float samples into 16-bit PCM, has the shared encoder build the WAV bytes, and writes them
 * out in one go.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "audio/wav_encoder.h"

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate)
{
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamped before scaling so that the result fits an int16_t: 1.5 gives 32767, and -1.0
        // gives -32767.
        return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    const std::string bytes = zenthra::audio::encodeWav(sampleRate, pcm);

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
