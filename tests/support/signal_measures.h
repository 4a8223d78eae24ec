#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Numbers a test can judge a sound by: its level, where its energy sits in
// frequency and how it runs over time. Samples are floats about -1..1.
namespace zenthra::test {

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Splits an interleaved left-right mix.
Stereo channels(const std::vector<float>& interleaved);
// The two channels' average.
std::vector<float> mono(const Stereo& mix);
std::vector<float> fromPcm(const std::vector<int16_t>& pcm);

float peak(const std::vector<float>& samples);
// The larger of the two channels' peaks.
float peak(const Stereo& mix);
float rms(const std::vector<float>& samples);
// The magnitude spectrum's centre of mass in Hz, over frames of 4096 samples.
double spectralCentroid(const std::vector<float>& samples, int sampleRate);
// The share of the energy in each of `bands` bands spaced evenly in pitch
// from 50 Hz to 16 kHz; the shares add up to 1 for a sound that is not silent.
std::vector<double> bandShares(const std::vector<float>& samples, int sampleRate, int bands);
// Loudness every `frameSeconds`, scaled so that the loudest frame is 1.
std::vector<double> envelope(const std::vector<float>& samples, int sampleRate, double frameSeconds);
// Sum of absolute differences; the shorter vector counts as padded with zeros.
double distance(const std::vector<double>& a, const std::vector<double>& b);

// How much of `mix` from sample `at` on, over the first `length` samples of
// `sound`, is that sound: the normalised correlation of the two, 1 when the
// mix holds the sound alone there at any gain, near 0 when the sound is not
// in it or starts at another sample. Past the end the mix counts as silence.
double similarityAt(const std::vector<float>& mix, size_t at, const std::vector<float>& sound, size_t length);
// similarityAt for every start in the mix at once, by FFT.
std::vector<double> similarities(const std::vector<float>& mix, const std::vector<float>& sound, size_t length);

// The magnitude spectrum of `size` samples from `start` (size a power of two),
// Hann-windowed; bin k is k * sampleRate / size Hz.
std::vector<double> magnitudes(const std::vector<float>& samples, size_t start, size_t size);

}  // namespace zenthra::test
