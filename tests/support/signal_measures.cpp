/*
 * Measures sounds held as float samples: their level over time, their spectrum, and how well one
 * matches another. The spectral measures share one path: magnitudes windows a stretch of samples
 * and runs the in-place fft, powerSpectrum sums the squared results over overlapping frames, and
 * spectralCentroid and bandShares reduce that sum to a few numbers. similarities uses the same fft
 * to get for every start what similarityAt computes directly for one. No function keeps state
 * between calls.
 */
#include "tests/support/signal_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace zenthra::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kFrame = 4096;

// Forward radix-2 transform in place, without scaling. The size must be a power of two, since the
// reordering and the doubling block length both depend on halving it evenly.
void fft(std::vector<std::complex<double>>& values)
{
    const size_t n = values.size();
    // Reorders the values by bit-reversed index, with j counting in reversed binary beside i: for
    // n = 8, index 1 swaps with 4 and 3 with 6. The i < j test swaps a pair once, as a second swap
    // would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Joins neighbouring transforms of length / 2 into one of length; w is the rotation for bin k
    // and advances by one step per bin.
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[i + k];
                const std::complex<double> odd = values[i + k + length / 2] * w;
                values[i + k] = even + odd;
                values[i + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

// Energy per spectrum bin, summed over every frame of the sound.
std::vector<double> powerSpectrum(const std::vector<float>& samples)
{
    std::vector<double> power(kFrame / 2, 0.0);
    // Frames start every 2048 samples and so overlap by half: samples that one frame's window
    // fades out count near the middle of the next. A frame that runs past the end is filled up
    // with zeros by magnitudes.
    for (size_t start = 0; start < samples.size(); start += kFrame / 2) {
        const std::vector<double> frame = magnitudes(samples, start, kFrame);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += frame[k] * frame[k];
    }
    return power;
}

}  // namespace

Stereo channels(const std::vector<float>& interleaved)
{
    Stereo out;
    // A last left sample without a right partner is dropped.
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        out.left.push_back(interleaved[i]);
        out.right.push_back(interleaved[i + 1]);
    }
    return out;
}

std::vector<float> mono(const Stereo& mix)
{
    // The length comes from the left channel, so the right one must be at least as long.
    std::vector<float> out(mix.left.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = 0.5f * (mix.left[i] + mix.right[i]);
    return out;
}

std::vector<float> fromPcm(const std::vector<int16_t>& pcm)
{
    std::vector<float> out(pcm.size());
    // Maps -32768 to exactly -1, while 32767 ends just short of 1.
    std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t s) { return s / 32768.0f; });
    return out;
}

float peak(const std::vector<float>& samples)
{
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    return largest;
}

float peak(const Stereo& mix) { return std::max(peak(mix.left), peak(mix.right)); }

float rms(const std::vector<float>& samples)
{
    if (samples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<double> magnitudes(const std::vector<float>& samples, size_t start, size_t size)
{
    std::vector<std::complex<double>> values(size);
    for (size_t i = 0; i < size; ++i) {
        // Dividing by size - 1 brings the window to zero at both the first and the last sample;
        // size must therefore be above 1.
        const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(size - 1));
        values[i] = start + i < samples.size() ? samples[start + i] * window : 0.0;
    }
    fft(values);
    // Real input gives a mirrored spectrum, so the lower half is enough.
    std::vector<double> out(size / 2);
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = std::abs(values[k]);
    return out;
}

double spectralCentroid(const std::vector<float>& samples, int sampleRate)
{
    const std::vector<double> power = powerSpectrum(samples);
    double weighted = 0.0;
    double total = 0.0;
    for (size_t k = 0; k < power.size(); ++k) {
        // Weights by the root of the summed energy, so strong bins pull less than they would by
        // energy. Bin k stands for k * sampleRate / 4096 Hz: at 44100 Hz, bin 100 is about 1077
        // Hz.
        const double magnitude = std::sqrt(power[k]);
        weighted += magnitude * static_cast<double>(k) * sampleRate / kFrame;
        total += magnitude;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

std::vector<double> bandShares(const std::vector<float>& samples, int sampleRate, int bands)
{
    const std::vector<double> power = powerSpectrum(samples);
    std::vector<double> shares(static_cast<size_t>(bands), 0.0);
    const double low = std::log(50.0);
    const double high = std::log(16000.0);
    double total = 0.0;
    // Skips bin 0, because 0 Hz has no finite logarithm.
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * sampleRate / kFrame;
        // With 4 bands, 1000 Hz lies 0.52 of the way from 50 to 16000 Hz on the log scale, which
        // gives 2.08 and so band 2.
        const int band = static_cast<int>((std::log(hz) - low) / (high - low) * bands);
        // Bins left out here do not enter the total either, so the shares still add up to 1.
        if (band < 0 || band >= bands)
            continue;
        shares[static_cast<size_t>(band)] += power[k];
        total += power[k];
    }
    if (total > 0.0)
        for (double& share : shares)
            share /= total;
    return shares;
}

std::vector<double> envelope(const std::vector<float>& samples, int sampleRate, double frameSeconds)
{
    // At least one sample per frame, or the loop below would never advance.
    const size_t frame = std::max<size_t>(1, static_cast<size_t>(frameSeconds * sampleRate));
    std::vector<double> out;
    for (size_t start = 0; start < samples.size(); start += frame) {
        const size_t end = std::min(samples.size(), start + frame);
        out.push_back(rms(
            std::vector<float>(samples.begin() + static_cast<long>(start), samples.begin() + static_cast<long>(end))));
    }
    const double loudest = out.empty() ? 0.0 : *std::max_element(out.begin(), out.end());
    if (loudest > 0.0)
        for (double& value : out)
            value /= loudest;
    return out;
}

double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        sum += std::fabs((i < a.size() ? a[i] : 0.0) - (i < b.size() ? b[i] : 0.0));
    return sum;
}

double similarityAt(const std::vector<float>& mix, size_t at, const std::vector<float>& sound, size_t length)
{
    length = std::min(length, sound.size());
    double product = 0.0, mixEnergy = 0.0, soundEnergy = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double m = at + i < mix.size() ? mix[at + i] : 0.0;
        product += m * sound[i];
        mixEnergy += m * m;
        soundEnergy += static_cast<double>(sound[i]) * sound[i];
    }
    // Silence on either side gives 0 instead of a division by zero.
    return mixEnergy > 0.0 && soundEnergy > 0.0 ? product / std::sqrt(mixEnergy * soundEnergy) : 0.0;
}

std::vector<double> similarities(const std::vector<float>& mix, const std::vector<float>& sound, size_t length)
{
    length = std::min(length, sound.size());
    size_t size = 1;
    // The transform treats its input as a circle. Room for both lengths keeps late starts from
    // being compared with the beginning of the mix; 5000 and 1000 samples give a size of 8192.
    while (size < mix.size() + length)
        size <<= 1;
    std::vector<std::complex<double>> heard(size), wanted(size);
    for (size_t i = 0; i < mix.size(); ++i)
        heard[i] = mix[i];
    double soundEnergy = 0.0;
    for (size_t i = 0; i < length; ++i) {
        wanted[i] = sound[i];
        soundEnergy += static_cast<double>(sound[i]) * sound[i];
    }
    fft(heard);
    fft(wanted);
    // The correlation is the inverse transform of one spectrum times the
    // other's conjugate; an inverse FFT is a forward one of the conjugate.
    for (size_t k = 0; k < size; ++k)
        heard[k] = std::conj(heard[k] * std::conj(wanted[k]));
    fft(heard);
    // The mix's energy under the sound at each start, from running sums.
    std::vector<double> running(mix.size() + 1, 0.0);
    for (size_t i = 0; i < mix.size(); ++i)
        running[i + 1] = running[i] + static_cast<double>(mix[i]) * mix[i];
    std::vector<double> out(mix.size(), 0.0);
    for (size_t at = 0; at < mix.size(); ++at) {
        const double mixEnergy = running[std::min(mix.size(), at + length)] - running[at];
        // Near-silent stretches stay 0, since dividing by a tiny energy would blow rounding noise
        // up into a match. The division by size makes up for the unscaled fft, and the real part
        // is enough because both inputs are real.
        if (mixEnergy > 1e-12 && soundEnergy > 0.0)
            out[at] = heard[at].real() / static_cast<double>(size) / std::sqrt(mixEnergy * soundEnergy);
    }
    return out;
}

}  // namespace zenthra::test
