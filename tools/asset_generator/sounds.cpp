#include "sounds.h"

#include <cmath>
#include <initializer_list>

using namespace synth;

namespace sounds {
namespace {

constexpr double kTau = 6.283185307179586;

// Fades both ends and sets the loudness. Shots are heard most often and sit
// below the events that matter more.
Signal finished(Signal signal, double peak)
{
    fadeEdges(signal, 0.002, 0.012);
    normalise(signal, peak);
    return signal;
}

// A note or a part of a sound cut to length: its end fades instead of
// stopping dead, which would click.
Signal part(Signal signal)
{
    fadeEdges(signal, 0.001, 0.02);
    return signal;
}

Curve times(Curve a, Curve b)
{
    return [a, b](double t) { return a(t) * b(t); };
}

// A slow sine around 1 by `depth`: vibrato on a frequency, tremolo on an amplitude.
Curve wobble(double hz, double depth)
{
    return [=](double t) { return 1.0 + depth * std::sin(kTau * hz * t); };
}

// A high, short tick for the first instant of a hit.
Signal click(double seconds, uint32_t seed, double cutoff)
{
    Signal tick = noise(seconds, seed, strike(0.0005, seconds / 3.0));
    highPass(tick, cutoff);
    return tick;
}

// A struck metal bar: partials that are not whole multiples, the high ones
// fading first.
Signal bell(double seconds, double hz, double tau)
{
    Signal out = tone(seconds, Wave::Sine, constant(hz), strike(0.001, tau));
    mix(out, tone(seconds, Wave::Sine, constant(hz * 2.76), strike(0.001, tau * 0.4)), 0.3);
    mix(out, tone(seconds, Wave::Sine, constant(hz * 5.40), strike(0.001, tau * 0.2)), 0.1);
    return out;
}

// A filtered saw: the brass of the fanfares and the growl of the red shot.
Signal brass(double seconds, const Curve& frequency, const Curve& amplitude, const Curve& cutoff)
{
    Signal out = tone(seconds, Wave::Saw, frequency, amplitude);
    lowPass(out, cutoff, 0.9);
    return out;
}

}  // namespace

// A clean falling "pew".
Signal shotWhite()
{
    const double length = 0.2;
    Signal out = tone(length, Wave::Sine, glide(1500, 380, 0.16), strike(0.002, 0.05));
    mix(out, tone(length, Wave::Triangle, glide(3000, 760, 0.16), strike(0.002, 0.03)), 0.25);
    mix(out, click(0.012, 11, 2000), 0.4);
    return finished(out, 0.62);
}

// Lower and rougher: a saw that falls and darkens, over a crackle.
Signal shotRed()
{
    const double length = 0.28;
    Signal out = brass(length, glide(640, 120, 0.22), strike(0.002, 0.08), glide(6000, 500, 0.22));
    Signal crackle = noise(length, 23, strike(0.001, 0.04));
    lowPass(crackle, glide(4000, 800, 0.1));
    mix(out, crackle, 0.5);
    return finished(out, 0.66);
}

// A rising, bubbling chirp.
Signal shotGreen()
{
    const double length = 0.26;
    Signal out = fmTone(
        length, times(glide(420, 700, 0.2), wobble(28, 0.04)), 1.5, [](double t) { return 3.0 * std::exp(-t / 0.06); },
        strike(0.003, 0.07));
    return finished(out, 0.62);
}

// High and glassy, with a fast shimmer.
Signal shotBlue()
{
    const double length = 0.34;
    Signal out = tone(length, Wave::Square, glide(1250, 880, 0.25), times(strike(0.001, 0.09), wobble(45, 0.35)));
    lowPass(out, constant(5000));
    mix(out, tone(length, Wave::Sine, glide(2500, 1760, 0.25), strike(0.001, 0.12)), 0.35);
    return finished(out, 0.55);
}

// Two dull, beating buzzes: "no".
Signal wrongColor()
{
    const double length = 0.34;
    const Curve twoPulses = [](double t) {
        const Curve pulse = strike(0.004, 0.05);
        return t < 0.15 ? pulse(t) : pulse(t - 0.15);
    };
    Signal out = tone(length, Wave::Square, constant(150), twoPulses);
    mix(out, tone(length, Wave::Square, constant(159), twoPulses));
    lowPass(out, constant(1400));
    mix(out, tone(length, Wave::Sine, glide(140, 70, 0.08), strike(0.002, 0.05)), 0.8);
    return finished(out, 0.7);
}

// A burst of darkening noise over a falling boom and a last falling zap.
Signal enemyKilled()
{
    const double length = 0.95;
    Signal out = noise(length, 37, strike(0.002, 0.22));
    lowPass(out, glide(4500, 150, 0.7), 0.9);
    mix(out, tone(length, Wave::Sine, glide(200, 38, 0.5), strike(0.003, 0.25)), 1.0);
    mix(out, tone(length, Wave::Triangle, glide(1200, 150, 0.4), strike(0.002, 0.12)), 0.35);
    return finished(out, 0.85);
}

// The "pting" of a shot glancing off metal, ringing as it falls in pitch.
Signal ricochet()
{
    const double length = 0.55;
    const Curve pitch = times(glide(2900, 2000, 0.5), wobble(23, 0.01));
    Signal out = tone(length, Wave::Sine, pitch, strike(0.001, 0.14));
    mix(out, tone(length, Wave::Sine, times(pitch, constant(2.37)), strike(0.001, 0.05)), 0.35);
    mix(out, click(0.01, 53, 3000), 0.5);
    return finished(out, 0.6);
}

// A quick rising major arpeggio.
Signal pickup()
{
    Signal out;
    double at = 0.0;
    for (int note : {84, 88, 91, 96}) {
        const double tau = note == 96 ? 0.18 : 0.09;
        const double hz = noteHz(note);
        Signal step = tone(0.25, Wave::Triangle, constant(hz), strike(0.002, tau));
        mix(step, tone(0.25, Wave::Sine, constant(hz * 2.0), strike(0.002, tau * 0.6)), 0.2);
        mix(out, part(step), 1.0, at);
        at += 0.065;
    }
    return finished(out, 0.6);
}

// A thump and a wobbling fall: hurt.
Signal lifeLost()
{
    const double length = 0.85;
    Signal out = brass(length, times(glide(330, 110, 0.7), wobble(7, 0.03)),
                       times(strike(0.005, 0.35), wobble(11, 0.25)), glide(3000, 400, 0.7));
    mix(out, tone(length, Wave::Sine, glide(120, 50, 0.15), strike(0.002, 0.08)), 0.8);
    return finished(out, 0.75);
}

// Three falling notes and a low minor chord that fades with a tremble.
Signal gameOver()
{
    Signal out;
    double at = 0.0;
    for (int note : {67, 63, 60}) {
        Signal step = tone(0.3, Wave::Square, constant(noteHz(note)), strike(0.005, 0.2));
        lowPass(step, constant(1800));
        mix(step, tone(0.3, Wave::Triangle, constant(noteHz(note)), strike(0.005, 0.2)));
        mix(out, part(step), 0.8, at);
        at += 0.32;
    }
    for (int note : {48, 51, 55}) {
        Signal chord = tone(1.0, Wave::Triangle, times(constant(noteHz(note)), wobble(5, 0.006)), strike(0.01, 0.45));
        mix(out, part(chord), 0.5, at);
    }
    return finished(out, 0.7);
}

// A brass fanfare: three rising notes into a held major chord.
Signal allEnemiesKilled()
{
    Signal out;
    double at = 0.0;
    for (int note : {67, 72, 76}) {
        mix(out, part(brass(0.12, constant(noteHz(note)), strike(0.004, 0.1), glide(4000, 1500, 0.12))), 1.0, at);
        at += 0.1;
    }
    for (int note : {72, 76, 79, 84}) {
        const Curve pitch = times(constant(noteHz(note)), wobble(5.5, 0.004));
        mix(out, part(brass(0.9, pitch, strike(0.01, 0.35), constant(2500))), 0.5, at);
    }
    return finished(out, 0.7);
}

// Bells climbing two octaves over a soft chord: the way out.
Signal exitReached()
{
    Signal out;
    double at = 0.0;
    for (int note : {72, 76, 79, 84, 88, 91, 96}) {
        mix(out, part(bell(1.2, noteHz(note), 0.5)), 0.6, at);
        at += 0.07;
    }
    for (int note : {60, 67, 72})
        mix(out, tone(1.8, Wave::Triangle, constant(noteHz(note)), strike(0.2, 0.6)), 0.3);
    return finished(out, 0.7);
}

// A soft two-note "ready".
Signal screenEnter()
{
    Signal out;
    double at = 0.0;
    for (double hz : {880.0, 1320.0}) {
        const double tau = at > 0.0 ? 0.045 : 0.03;
        Signal step = tone(0.12, Wave::Sine, constant(hz), strike(0.002, tau));
        mix(step, tone(0.12, Wave::Triangle, constant(hz), strike(0.002, tau)), 0.3);
        mix(out, part(step), 1.0, at);
        at += 0.06;
    }
    return finished(out, 0.55);
}

// A low electric hum that beats slowly. Every part makes a whole number of
// cycles in the loop's two seconds, so its end runs into its start.
Signal enemyHum()
{
    const double length = 2.0;
    const double fundamental = 110.0;
    const double harmonics[] = {1.0, 0.5, 0.35, 0.2, 0.12, 0.08};
    Signal out = periodicSine(length, 2.0 * 110.5, 0.6);
    mix(out, periodicSine(length, 2.0 * 221.0, 0.3, 0.25));
    for (int k = 0; k < 6; ++k)
        mix(out, periodicSine(length, 2.0 * fundamental * (k + 1), harmonics[k], 0.1 * k));
    const Signal tremolo = periodicSine(length, 2.0 * 3.0, 0.2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.8f + tremolo[i];
    normalise(out, 0.3);
    return out;
}

}  // namespace sounds
