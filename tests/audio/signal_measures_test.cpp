// The measure the game's tests hear events by: where in a mix a sound starts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/signal_measures.h"

namespace zenthra::test {
namespace {

// Noise of the same level every run, different for each seed: unlike any
// shifted copy of itself.
std::vector<float> noise(size_t length, float level, uint32_t seed)
{
    std::vector<float> out(length);
    uint32_t state = seed;
    for (float& s : out) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state, 0 to 16777215, fit a float exactly; divided by 2^23 and
        // less 1 they run from -1 up to just under 1, before `level` scales them.
        s = level * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

struct Placed {
    std::vector<float> mix;
    std::vector<float> sound;
    size_t at;
};

Placed soundInNoise(float gain, float noiseLevel)
{
    // The sound covers samples 7000 to 10999 of the 20000. Its seed differs from the background's,
    // so the two do not match each other.
    Placed placed{noise(20000, noiseLevel, 12345), noise(4000, 1.0f, 777), 7000};
    for (size_t i = 0; i < placed.sound.size(); ++i)
        placed.mix[placed.at + i] += gain * placed.sound[i];
    return placed;
}

TEST(SignalMeasuresTest, ASoundIsFoundWhereItStartsAtAnyGain)
{
    for (float gain : {0.05f, 0.5f, 3.0f}) {
        const Placed p = soundInNoise(gain, 0.01f);
        EXPECT_GT(similarityAt(p.mix, p.at, p.sound, p.sound.size()), 0.95) << gain;
        // One sample off, noise no longer lines up with itself, so the match is a single sample
        // wide.
        EXPECT_LT(similarityAt(p.mix, p.at + 1, p.sound, p.sound.size()), 0.1) << gain;
        EXPECT_LT(std::fabs(similarityAt(p.mix, 100, p.sound, p.sound.size())), 0.1) << gain;
    }
}

TEST(SignalMeasuresTest, NoiseAsLoudAsTheSoundHalvesItsMatchAndSilenceMatchesNothing)
{
    const Placed p = soundInNoise(0.5f, 0.5f);
    // Gain 0.5 makes the sound as strong as the noise, and the match is 0.5 / sqrt(0.25 + 0.25),
    // about 0.71.
    EXPECT_NEAR(similarityAt(p.mix, p.at, p.sound, p.sound.size()), std::sqrt(0.5), 0.05);
    EXPECT_EQ(similarityAt(std::vector<float>(20000, 0.0f), p.at, p.sound, p.sound.size()), 0.0);
    EXPECT_EQ(similarityAt(p.mix, p.mix.size(), p.sound, p.sound.size()), 0.0) << "past the end is silence";
}

TEST(SignalMeasuresTest, EveryStartAtOnceAgreesWithEachStartAlone)
{
    const Placed p = soundInNoise(0.5f, 0.1f);
    const std::vector<double> all = similarities(p.mix, p.sound, 2500);
    ASSERT_EQ(all.size(), p.mix.size());
    EXPECT_EQ(static_cast<size_t>(std::max_element(all.begin(), all.end()) - all.begin()), p.at);
    // The neighbours of the true start, and 19000, whose 2500 samples run 1500 past the end of the
    // mix.
    for (size_t at : {size_t{0}, size_t{3333}, p.at - 1, p.at, p.at + 1, size_t{19000}})
        EXPECT_NEAR(all[at], similarityAt(p.mix, at, p.sound, 2500), 1e-6) << at;
}

}  // namespace
}  // namespace zenthra::test
