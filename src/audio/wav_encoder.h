#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a 16-bit mono PCM WAV file: a 44-byte header ("fmt " at 12,
// "data" at 36), then the samples. The asset generator writes the game's
// sounds with it and SoundFile reads them back, so it stands apart from the
// game in a library of its own that both link.
namespace zenthra::audio {

std::string encodeWav(int sampleRate, const std::vector<int16_t>& samples);

}  // namespace zenthra::audio
