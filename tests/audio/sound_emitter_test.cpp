// A sound emitter as its owner uses it: one running sound at a time, which
// goes where the owner goes and ends with the emitter however it ends.
#include "audio/sound_emitter.h"

#include <memory>

#include <AL/al.h>
#include <gtest/gtest.h>

#include "tests/support/loopback_fixture.h"

namespace zenthra::test {
namespace {

using audio::SoundEmitter;
using audio::SoundId;

// A silent mix is exactly zero; OpenAL Soft's gain ramps leave no residue.
constexpr float kSilence = 1e-6f;

class SoundEmitterTest : public LoopbackSoundTest {
protected:
    // What the emitters sound like once the mixer has their latest positions.
    Stereo settleAndHear(double seconds)
    {
        sounds.update();
        hear(0.05);
        return hear(seconds);
    }
};

TEST_F(SoundEmitterTest, FollowsItsOwnerAndStartedAgainPlaysInPlaceOfWhatItPlayed)
{
    SoundEmitter emitter(sounds);
    emitter.startLoop(SoundId::EnemyHum, glm::vec3(-3, 0, 0));
    const Stereo left = settleAndHear(0.5);
    EXPECT_GT(rms(left.left), 2.0f * rms(left.right));

    emitter.moveTo(glm::vec3(3, 0, 0));
    const Stereo right = settleAndHear(0.5);
    EXPECT_GT(rms(right.right), 2.0f * rms(right.left));

    emitter.startLoop(SoundId::EnemyHum, glm::vec3(-3, 0, 0));
    const Stereo restarted = settleAndHear(0.5);
    EXPECT_GT(rms(restarted.left), 2.0f * rms(restarted.right)) << "the first loop did not go on on the right";
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundEmitterTest, EndsItsSoundWhenDestroyedAndStopsOnlyItsOwn)
{
    auto gone = std::make_unique<SoundEmitter>(sounds);
    SoundEmitter staying(sounds);
    gone->startLoop(SoundId::EnemyHum, glm::vec3(-3, 0, 0));
    staying.startLoop(SoundId::EnemyHum, glm::vec3(3, 0, 0));
    const Stereo both = settleAndHear(0.5);
    gone.reset();
    const Stereo one = settleAndHear(0.5);
    EXPECT_GT(rms(both.left), 2.0f * rms(one.left)) << "the one on the left is gone";
    EXPECT_GT(rms(one.right), 0.8f * rms(both.right)) << "the one on the right plays on";

    SoundEmitter neverStarted(sounds);
    neverStarted.stop();
    staying.stop();
    staying.stop();
    EXPECT_LT(peak(settleAndHear(0.5)), kSilence);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

}  // namespace
}  // namespace zenthra::test
