#pragma once

#include <string>
#include <vector>

// Writes mono samples (about -1..1, clipped outside) as a 16-bit PCM WAV
// file, creating missing parent folders. False when it cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
