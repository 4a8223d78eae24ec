#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Building blocks for the game's sounds: oscillators, noise, a filter and
// envelopes over mono signals in floats (about -1..1) at one sample rate.
// Nothing reads a clock or the C library's random generator, so a sound is
// the same, sample for sample, on every run.
namespace synth {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;
// A value that changes over a sound's time, in seconds from its start.
using Curve = std::function<double(double seconds)>;

enum class Wave { Sine, Triangle, Saw, Square };

int sampleCount(double seconds);

// An oscillator whose frequency (Hz) and amplitude follow the two curves.
// Saw and square are band-limited, so high notes do not alias into hiss.
Signal tone(double seconds, Wave wave, const Curve& frequency, const Curve& amplitude);
// Two-operator FM: a sine carrier phase-modulated by a sine at `ratio`
// times its frequency, `index` setting how bright it is.
Signal fmTone(double seconds, const Curve& carrier, double ratio, const Curve& index, const Curve& amplitude);
// A sine whose frequency is a whole number of cycles per `seconds`, so that
// the signal repeats exactly when played again from its start.
Signal periodicSine(double seconds, double cyclesPerLoop, double amplitude, double phase = 0.0);
// White noise from a fixed seed, shaped by `amplitude`.
Signal noise(double seconds, uint32_t seed, const Curve& amplitude);

// A resonant state-variable filter run over the signal in place; `cutoff`
// follows a curve so that a sound can darken as it fades.
void lowPass(Signal& signal, const Curve& cutoff, double resonance = 0.7);
void highPass(Signal& signal, double cutoff);

// Adds `part` times `gain` into `into` from `atSeconds` on, growing `into` as needed.
void mix(Signal& into, const Signal& part, double gain = 1.0, double atSeconds = 0.0);
// Scales the signal so that its largest sample is `peak`.
void normalise(Signal& signal, double peak);
// Short linear ramps at both ends, so a one-shot starts and ends at zero.
void fadeEdges(Signal& signal, double inSeconds, double outSeconds);

// Curves.
Curve constant(double value);
// From `from` to `to` in `seconds` on an exponential path (pitch glides), then `to`.
Curve glide(double from, double to, double seconds);
// A linear rise over `attack` seconds, then an exponential fall with time constant `tau`.
Curve strike(double attack, double tau);
// A note's frequency in Hz from its number (A4 = 69 = 440 Hz).
double noteHz(int midiNote);

}  // namespace synth
