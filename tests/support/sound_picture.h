#pragma once

#include <string>
#include <vector>

// Draws a sound for a person to look at: its waveform above and its
// spectrogram below (time across, pitch up on a log scale from 50 Hz to
// 16 kHz, brighter for louder). False when the picture cannot be written.
namespace zenthra::test {

bool saveSoundPicture(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace zenthra::test
