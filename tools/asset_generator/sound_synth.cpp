/*
 * Computes sounds sample by sample: the generators return new signals, while the filters, mix,
 * normalise and fadeEdges change an existing one in place. Curves are called with a sample's time
 * in seconds, so pitch, loudness and cutoff can move within one sound. Oscillator phases are
 * counted in cycles, and phase and filter state live in local variables, so calls share nothing.
 * Since normalise scales whatever is there, it belongs after the last mix or filter that should
 * count towards the peak.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTau = 6.283185307179586;

// The correction that takes the step out of a naive saw or square at each
// wrap of the phase (t in cycles, dt the phase step per sample).
double polyBlep(double t, double dt)
{
    // Just after a wrap the result climbs from -1 to 0, just before one from 0 to 1. With dt at 0
    // neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double waveSample(Wave wave, double phase, double step)
{
    switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Triangle:
        // Its overtones fall fast enough that it needs no band limiting; it
        // starts at zero, rising, like the sine.
        return 1.0 - 4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5);
    // Subtracting the correction brings both sides of the wrap to 0: 1 - 1 just before it, -1 -
    // (-1) just after.
    case Wave::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, step);
    case Wave::Square:
        // A square steps up at phase 0 and down at 0.5, so the second correction is shifted by
        // half a cycle and has the opposite sign.
        return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    return 0.0;
}

}  // namespace

int sampleCount(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

Signal tone(double seconds, Wave wave, const Curve& frequency, const Curve& amplitude)
{
    Signal out(static_cast<size_t>(sampleCount(seconds)));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Half a cycle per sample is the highest pitch the sample rate can hold; the limit also
        // keeps the two ranges in polyBlep from overlapping.
        const double step = std::clamp(frequency(t) / kSampleRate, 0.0, 0.5);
        out[i] = static_cast<float>(waveSample(wave, phase, step) * amplitude(t));
        // Adding up steps keeps the wave continuous while the frequency glides; multiplying the
        // current frequency by t would make the phase jump.
        phase += step;
        phase -= std::floor(phase);
    }
    return out;
}

Signal fmTone(double seconds, const Curve& carrier, double ratio, const Curve& index, const Curve& amplitude)
{
    Signal out(static_cast<size_t>(sampleCount(seconds)));
    double carrierPhase = 0.0;
    double modulatorPhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = carrier(t);
        const double modulation = index(t) * std::sin(kTau * modulatorPhase);
        out[i] = static_cast<float>(std::sin(kTau * carrierPhase + modulation) * amplitude(t));
        carrierPhase += hz / kSampleRate;
        // The modulator wraps separately: at a ratio of 1.5 it is half-way through a cycle when
        // the carrier first wraps.
        modulatorPhase += hz * ratio / kSampleRate;
        carrierPhase -= std::floor(carrierPhase);
        modulatorPhase -= std::floor(modulatorPhase);
    }
    return out;
}

Signal periodicSine(double seconds, double cyclesPerLoop, double amplitude, double phase)
{
    const int count = sampleCount(seconds);
    Signal out(static_cast<size_t>(count));
    // The angle comes from the index, so no rounding error builds up over the loop. The join is
    // exact only if cyclesPerLoop is whole, such as 221 in two seconds for 110.5 Hz.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<float>(amplitude * std::sin(kTau * (cyclesPerLoop * i / count + phase)));
    return out;
}

Signal noise(double seconds, uint32_t seed, const Curve& amplitude)
{
    Signal out(static_cast<size_t>(sampleCount(seconds)));
    // A xorshift state of zero would stay zero for ever, so the lowest bit is forced on. Seeds 22
    // and 23 therefore give the same noise.
    uint32_t state = seed | 1u;
    for (size_t i = 0; i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        out[i] = static_cast<float>(white * amplitude(static_cast<double>(i) / kSampleRate));
    }
    return out;
}

void lowPass(Signal& signal, const Curve& cutoff, double resonance)
{
    // Chamberlin's state-variable filter; the damping keeps it stable up to
    // a sixth of the sample rate, which is as high as a cutoff goes here.
    const double damping = 1.0 / std::max(resonance, 0.5);
    double low = 0.0;
    double band = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double hz = std::clamp(cutoff(static_cast<double>(i) / kSampleRate), 20.0, kSampleRate / 6.0);
        // At the highest cutoff, 7350 Hz, the sine is 0.5 and f reaches 1.
        const double f = 2.0 * std::sin(kTau / 2.0 * hz / kSampleRate);
        // The order matters: low takes the band of the previous sample, and high then uses the new
        // low.
        low += f * band;
        const double high = signal[i] - low - damping * band;
        band += f * high;
        signal[i] = static_cast<float>(low);
    }
}

void highPass(Signal& signal, double cutoff)
{
    const double rc = 1.0 / (kTau * cutoff);
    const double alpha = rc / (rc + 1.0 / kSampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (float& sample : signal) {
        // Only changes in the input feed the output, so a constant offset dies away by the factor
        // alpha per sample.
        const double out = alpha * (previousOut + sample - previousIn);
        previousIn = sample;
        previousOut = out;
        sample = static_cast<float>(out);
    }
}

void mix(Signal& into, const Signal& part, double gain, double atSeconds)
{
    const size_t start = static_cast<size_t>(sampleCount(atSeconds));
    // An empty target grows here too, which lets a sequence of notes start from an empty signal.
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i)
        into[start + i] += static_cast<float>(part[i] * gain);
}

void normalise(Signal& signal, double peak)
{
    float largest = 0.0f;
    for (float sample : signal)
        largest = std::max(largest, std::fabs(sample));
    // Silence, or an empty signal, stays as it is; scaling it would divide by zero.
    if (largest <= 0.0f)
        return;
    const double scale = peak / largest;
    for (float& sample : signal)
        sample = static_cast<float>(sample * scale);
}

void fadeEdges(Signal& signal, double inSeconds, double outSeconds)
{
    // Ramps are cut to the signal's length, so a short signal is never indexed out of range; where
    // the two overlap, both factors apply.
    const size_t in = std::min(signal.size(), static_cast<size_t>(sampleCount(inSeconds)));
    const size_t out = std::min(signal.size(), static_cast<size_t>(sampleCount(outSeconds)));
    for (size_t i = 0; i < in; ++i)
        signal[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / out;
}

Curve constant(double value)
{
    return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds)
{
    // Equal times give equal pitch ratios: 1500 to 380 Hz passes about 755 Hz half-way. Both ends
    // must be non-zero and of the same sign.
    return [=](double t) { return t >= seconds ? to : from * std::pow(to / from, t / seconds); };
}

Curve strike(double attack, double tau)
{
    // An attack of 0 skips the rise and its division. One tau after the peak the level is about
    // 0.37.
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}

double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace synth
