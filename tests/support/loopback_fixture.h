#pragma once

#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "audio/sound_system.h"
#include "tests/support/signal_measures.h"

namespace zenthra::test {

// A SoundSystem on OpenAL Soft's loopback device with the game's own sound
// files loaded, and the listener at the origin looking down -z. What it
// plays is heard by rendering the mix into memory.
class LoopbackSoundTest : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override;
    void TearDown() override;

    // Sets the listener and hands it to the mixer, as a frame's end does.
    void listen(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    // The next `seconds` of the mix.
    Stereo hear(double seconds);

    audio::SoundSystem sounds;
};

}  // namespace zenthra::test
