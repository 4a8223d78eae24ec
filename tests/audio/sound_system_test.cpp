// The mix as a player would hear it, rendered through OpenAL Soft's loopback
// device: what plays, from which side, how loud, and what stops it.
#include <cmath>
#include <string>
#include <vector>

#include <AL/al.h>
#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "audio/sound_id.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/loopback_fixture.h"

namespace zenthra::test {
namespace {

using audio::kNoLoop;
using audio::LoopId;
using audio::SoundId;

constexpr int kBands = 24;
// A silent mix is exactly zero; OpenAL Soft's gain ramps leave no residue.
constexpr float kSilence = 1e-6f;

class SoundSystemTest : public LoopbackSoundTest {};

// The silence is the sound system's own, not that of one that plays nothing:
// the same mix then carries the first sound played.
TEST_F(SoundSystemTest, NothingIsHeardBeforeASoundPlays)
{
    EXPECT_LT(peak(hear(0.3)), kSilence);
    sounds.play(SoundId::ShotWhite, glm::vec3(0.0f, 0.0f, -1.5f));
    EXPECT_GT(rms(mono(hear(0.3))), 0.02f) << "a sound system that plays nothing is silent too";
}

TEST_F(SoundSystemTest, AShotInFrontOfThePlayerIsHeardAndThenEnds)
{
    sounds.play(SoundId::ShotWhite, glm::vec3(0.0f, 0.0f, -1.5f));
    // The loopback device mixes only when asked, so time moves on by what is rendered: this is the
    // first 0.3 s of the shot, and the next hear() goes on from there.
    const Stereo shot = hear(0.3);
    EXPECT_GT(rms(mono(shot)), 0.02f);
    EXPECT_GT(peak(shot), 0.1f);
    EXPECT_LT(peak(hear(0.5)), kSilence) << "a one-shot plays once";
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Each sound, played alone and recorded, is nearer in spectrum and rhythm to
// its own file than to any other file: every event is heard as itself.
TEST_F(SoundSystemTest, EverySoundIdIsHeardAsItsOwnSound)
{
    // What a sound is compared by: its share of energy in each of 24 bands, and its envelope in
    // steps of 20 ms.
    struct Features {
        std::vector<double> spectrum;
        std::vector<double> rhythm;
    };
    const auto features = [](const std::vector<float>& samples) {
        return Features{bandShares(samples, kRate, kBands), envelope(samples, kRate, 0.02)};
    };
    // 0 for equal sounds. The rhythm part is divided by the longer one's number of frames, so a
    // long sound's rhythm does not outweigh its spectrum.
    const auto apart = [](const Features& a, const Features& b) {
        return distance(a.spectrum, b.spectrum) +
               distance(a.rhythm, b.rhythm) / static_cast<double>(std::max(a.rhythm.size(), b.rhythm.size()));
    };

    std::vector<Features> files;
    std::vector<double> lengths;
    for (const char* file : audio::kSoundFiles) {
        audio::SoundFile sound;
        std::string problem;
        ASSERT_TRUE(sound.load(runtimePath(file), problem)) << file << ": " << problem;
        files.push_back(features(fromPcm(sound.samples())));
        lengths.push_back(sound.seconds());
    }
    // `i` serves as SoundId and as index into kSoundFiles, so the ids must run from 0 in the order
    // of the files.
    for (int i = 0; i < audio::kSoundCount; ++i) {
        const SoundId id = static_cast<SoundId>(i);
        // Stays kNoLoop for a one-shot, and stopLoop() below then does nothing.
        LoopId loop = kNoLoop;
        if (id == SoundId::EnemyHum)
            loop = sounds.startLoop(id, glm::vec3(0.0f, 0.0f, -1.0f));
        else
            sounds.playAtListener(id);
        const std::vector<float> heard = mono(hear(lengths[i]));
        sounds.stopLoop(loop);
        EXPECT_GT(rms(heard), 0.01f) << audio::kSoundFiles[i];

        const Features recorded = features(heard);
        for (int other = 0; other < audio::kSoundCount; ++other) {
            if (other == i)
                continue;
            EXPECT_LT(apart(recorded, files[i]), apart(recorded, files[other]))
                << audio::kSoundFiles[i] << " sounds more like " << audio::kSoundFiles[other];
        }
        // What still rang here would be mixed into the next sound's recording.
        EXPECT_LT(peak(hear(0.1)), kSilence) << audio::kSoundFiles[i] << " has ended before the next";
    }
}

struct SideCase {
    const char* name;
    glm::vec3 listener;
    glm::vec3 forward;
    glm::vec3 source;
    bool left;
};

void PrintTo(const SideCase& side, std::ostream* out) { *out << side.name; }

class SoundSideTest : public LoopbackSoundTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SoundSideTest, ASoundIsLouderInTheEarOnItsSide)
{
    const SideCase& side = GetParam();
    listen(side.listener, side.forward);
    sounds.play(SoundId::EnemyKilled, side.source);
    const Stereo mix = hear(0.5);
    const float near = rms(side.left ? mix.left : mix.right);
    const float far = rms(side.left ? mix.right : mix.left);
    EXPECT_GT(near, 0.01f);
    EXPECT_GT(near, 2.0f * far) << "near ear " << near << ", far ear " << far;
}

// With +y up, a player's right is forward x up: looking down +x it is +z, looking down -x it is
// -z. The turned cases fail if the direction is ignored, and the one at (10, 1, 10) if the
// position is: its source has x = 6, right of the origin, yet lies 4 to the player's left.
INSTANTIATE_TEST_SUITE_P(
    Positions, SoundSideTest,
    ::testing::Values(
        SideCase{"left of a player looking down -z", {0, 0, 0}, {0, 0, -1}, {-4, 0, 0}, true},
        SideCase{"right of a player looking down -z", {0, 0, 0}, {0, 0, -1}, {4, 0, 0}, false},
        SideCase{"ahead of -z is left once the player looks down +x", {0, 0, 0}, {1, 0, 0}, {0, 0, -4}, true},
        SideCase{"behind +z is right once the player looks down +x", {0, 0, 0}, {1, 0, 0}, {0, 0, 4}, false},
        SideCase{"left of a player who walked away from the origin", {10, 1, 10}, {0, 0, -1}, {6, 1, 10}, true},
        SideCase{"right of a player looking down -x", {-5, 0, 0}, {-1, 0, 0}, {-5, 0, -3}, false}));

TEST_F(SoundSystemTest, AFarSoundIsQuieterThanANearOne)
{
    sounds.play(SoundId::EnemyKilled, glm::vec3(0.0f, 0.0f, -2.0f));
    const float near = rms(mono(hear(1.0)));
    // Both recordings last one second, so their levels compare directly; only the distance, 2
    // against 25, differs.
    sounds.play(SoundId::EnemyKilled, glm::vec3(0.0f, 0.0f, -25.0f));
    const float far = rms(mono(hear(1.0)));
    EXPECT_GT(far, 0.0f) << "still heard across the level";
    EXPECT_LT(far, 0.5f * near);
}

TEST_F(SoundSystemTest, ASoundAtTheListenerIsInTheMiddleWhereverThePlayerIs)
{
    sounds.playAtListener(SoundId::Pickup);
    const Stereo atOrigin = hear(0.5);
    // About 36 units from the origin, and turned. A sound left behind at the origin would now be
    // faint and off to the right.
    listen(glm::vec3(30.0f, 2.0f, -20.0f), glm::vec3(1.0f, 0.0f, 1.0f));
    sounds.playAtListener(SoundId::Pickup);
    const Stereo elsewhere = hear(0.5);
    EXPECT_GT(rms(atOrigin.left), 0.02f);
    EXPECT_NEAR(rms(atOrigin.left), rms(atOrigin.right), 0.02f * rms(atOrigin.left));
    EXPECT_NEAR(rms(elsewhere.left), rms(atOrigin.left), 0.02f * rms(atOrigin.left));
    EXPECT_NEAR(rms(elsewhere.right), rms(atOrigin.right), 0.02f * rms(atOrigin.right));
}

TEST_F(SoundSystemTest, AHumFollowsItsEnemyAndFallsSilentWhenStopped)
{
    const LoopId hum = sounds.startLoop(SoundId::EnemyHum, glm::vec3(-3.0f, 0.0f, 0.0f));
    ASSERT_NE(hum, kNoLoop);
    sounds.update();
    const Stereo fromLeft = hear(1.0);
    EXPECT_GT(rms(fromLeft.left), 2.0f * rms(fromLeft.right));

    sounds.moveLoop(hum, glm::vec3(3.0f, 0.0f, 0.0f));
    sounds.update();
    // Thrown away: the gains glide to the new place over this stretch, and the old side would
    // spoil the ratio.
    hear(0.05);
    const Stereo fromRight = hear(1.0);
    EXPECT_GT(rms(fromRight.right), 2.0f * rms(fromRight.left));

    // After this about 5 s have been mixed, and the sound files test allows no file more than 2.5
    // s, so only a loop can still be heard.
    hear(3.0);
    EXPECT_GT(rms(mono(hear(1.0))), 0.005f) << "the hum goes on past the end of its file";

    sounds.stopLoop(hum);
    hear(0.05);
    EXPECT_LT(peak(hear(0.5)), kSilence);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundSystemTest, EveryEnemyHasAHumOfItsOwnAndStoppingOneLeavesTheOthers)
{
    std::vector<LoopId> hums;
    // The ids must differ even for the same sound in the same place; an owner has nothing else to
    // stop its own hum by.
    for (int i = 0; i < 7; ++i)
        hums.push_back(sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f)));
    for (size_t i = 0; i < hums.size(); ++i) {
        EXPECT_NE(hums[i], kNoLoop);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(hums[i], hums[j]);
    }
    // All but the first stop. One hum must then remain, and stopping that one must leave nothing,
    // so no stop reached the wrong hum.
    for (size_t i = 1; i < hums.size(); ++i)
        sounds.stopLoop(hums[i]);
    hear(0.05);
    const float one = rms(mono(hear(2.0)));
    EXPECT_GT(one, 0.005f);
    sounds.stopLoop(hums[0]);
    hear(0.05);
    EXPECT_LT(peak(hear(0.5)), kSilence);
}

// Two copies of one hum in step would add up to twice its level; hums of
// their own pitch and phase add up to about 1.4 times, like unrelated sounds.
TEST_F(SoundSystemTest, TwoHumsInOnePlaceDoNotSoundAsOneLouderHum)
{
    const LoopId first = sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    const float one = rms(mono(hear(2.0)));
    sounds.stopLoop(first);
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    hear(0.05);
    // Hums of different pitch drift in and out of step, so the level is taken over a longer
    // stretch, 4 s.
    const float two = rms(mono(hear(4.0)));
    // Unrelated sounds add in power: sqrt(2), about 1.41, lies between the limits, while 2, for
    // hums in step, does not.
    EXPECT_GT(two, 1.2f * one);
    EXPECT_LT(two, 1.7f * one);
}

TEST_F(SoundSystemTest, MuteSilencesEverythingAndUnmuteBringsItBack)
{
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    const float before = rms(mono(hear(2.0)));
    ASSERT_GT(before, 0.005f);

    sounds.setMuted(true);
    EXPECT_TRUE(sounds.muted());
    hear(0.05);
    sounds.play(SoundId::EnemyKilled, glm::vec3(0.0f, 0.0f, -1.0f));
    sounds.playAtListener(SoundId::GameOver);
    EXPECT_LT(peak(hear(1.0)), kSilence);

    sounds.toggleMute();
    EXPECT_FALSE(sounds.muted());
    // With the second under the mute this makes 2.5 s, the longest the sound files test lets a
    // file last, so the two one-shots are over and the hum is measured alone.
    hear(1.5);
    EXPECT_NEAR(rms(mono(hear(2.0))), before, 0.05f * before) << "the hum comes back as it was";
    sounds.playAtListener(SoundId::Pickup);
    EXPECT_GT(rms(mono(hear(0.3))), before);
}

// While a screen is up the world is held and its hums with it; the
// screens' own sounds still play over the silence.
TEST_F(SoundSystemTest, HeldHumsFallSilentAndComeBackWhenReleased)
{
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    hear(0.05);
    const float one = rms(mono(hear(2.0)));
    ASSERT_GT(one, 0.005f);

    sounds.holdLoops(true);
    // A hum started during the hold still has to be kept for the release: `two` below comes out
    // too low without it.
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    hear(0.05);
    EXPECT_LT(peak(hear(1.0)), kSilence) << "neither the running hum nor the one started meanwhile";
    sounds.playAtListener(SoundId::ScreenEnter);
    EXPECT_GT(rms(mono(hear(0.2))), 0.01f) << "a screen's own sound";
    hear(2.0);
    EXPECT_LT(peak(hear(0.5)), kSilence);

    sounds.holdLoops(false);
    hear(0.05);
    const float two = rms(mono(hear(4.0)));
    EXPECT_GT(two, 1.2f * one) << "both hums, the second one too";
    EXPECT_LT(two, 1.7f * one);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

struct VolumeCase {
    float set;
    // What volume() gives back, and the share of the full level that is heard.
    float expected;
};

void PrintTo(const VolumeCase& level, std::ostream* out) { *out << "volume " << level.set; }

class SoundVolumeTest : public LoopbackSoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, TheMasterVolumeScalesTheLevel)
{
    sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f, 0.0f, -2.0f));
    // Two seconds are one whole turn of the hum: the same level every time.
    const float full = rms(mono(hear(2.0)));
    ASSERT_GT(full, 0.005f);
    sounds.setVolume(GetParam().set);
    EXPECT_FLOAT_EQ(sounds.volume(), GetParam().expected);
    hear(0.05);
    const float scaled = rms(mono(hear(2.0)));
    // The tolerance is a share of the full level, not of the expected one, which may be 0 and
    // would then allow nothing.
    EXPECT_NEAR(scaled, full * GetParam().expected, 0.03f * full);
    // Volume 0 is silent without being a mute; the two are kept apart.
    EXPECT_FALSE(sounds.muted());
}

// Values are held within 0 to 1: 3 becomes 1 and -1 becomes 0. NaN fails every ordered comparison,
// so a plain clamp could let it through; it has to come out as 0.
INSTANTIATE_TEST_SUITE_P(Levels, SoundVolumeTest,
                         ::testing::Values(VolumeCase{0.5f, 0.5f}, VolumeCase{0.25f, 0.25f}, VolumeCase{0.0f, 0.0f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{3.0f, 1.0f}, VolumeCase{-1.0f, 0.0f},
                                           VolumeCase{std::nanf(""), 0.0f}));

TEST_F(SoundSystemTest, TheVolumeOutlastsAMute)
{
    sounds.setVolume(0.4f);
    // 0.4 must come back afterwards, so a mute may not overwrite the volume with 0.
    sounds.setMuted(true);
    sounds.setMuted(false);
    EXPECT_FLOAT_EQ(sounds.volume(), 0.4f);
    sounds.setMuted(true);
    sounds.setVolume(0.7f);
    EXPECT_TRUE(sounds.muted()) << "changing the volume does not unmute";
    sounds.playAtListener(SoundId::Pickup);
    EXPECT_LT(peak(hear(0.5)), kSilence);
}

TEST_F(SoundSystemTest, MoreShotsThanSourcesCutTheOldestShortAndAllStillWork)
{
    // Three times as many plays as sources, with no hear() between them, so none can have ended:
    // two thirds of the plays have to take over a source in use.
    for (int i = 0; i < 3 * audio::SoundSystem::kOneShotSources; ++i)
        sounds.play(SoundId::ShotRed, glm::vec3(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    hear(1.0);
    sounds.play(SoundId::ShotBlue, glm::vec3(0.0f, 0.0f, -2.0f));
    EXPECT_GT(rms(mono(hear(0.3))), 0.01f);
}

TEST_F(SoundSystemTest, UnknownAndStoppedLoopsAreIgnored)
{
    const LoopId hum = sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f));
    sounds.stopLoop(hum);
    // From here every id is stale, kNoLoop or never given out; -3 would be out of bounds if used
    // unchecked as an index. None may cause a sound or an OpenAL error.
    sounds.stopLoop(hum);
    sounds.moveLoop(hum, glm::vec3(1.0f));
    sounds.moveLoop(kNoLoop, glm::vec3(1.0f));
    sounds.stopLoop(kNoLoop);
    sounds.stopLoop(hum + 100);
    sounds.moveLoop(-3, glm::vec3(1.0f));
    sounds.update();
    EXPECT_LT(peak(hear(0.3)), kSilence);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundSystemTest, ShutdownFreesTheDeviceAndLaterCallsAreSilentNoOps)
{
    // A hum and a shot are left running, so shutdown() has to deal with sources in use.
    const LoopId hum = sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f));
    sounds.play(SoundId::ShotGreen, glm::vec3(0.0f));
    sounds.shutdown();
    EXPECT_FALSE(sounds.active());
    // OpenAL does not let a current context be destroyed, so it must first be made not current;
    // null shows that it was.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    sounds.play(SoundId::ShotGreen, glm::vec3(0.0f));
    sounds.playAtListener(SoundId::Pickup);
    EXPECT_EQ(sounds.startLoop(SoundId::EnemyHum, glm::vec3(0.0f)), kNoLoop);
    sounds.moveLoop(hum, glm::vec3(1.0f));
    sounds.stopLoop(hum);
    sounds.setVolume(0.5f);
    sounds.toggleMute();
    sounds.update();
    sounds.shutdown();
    EXPECT_TRUE(sounds.render(100).empty());
}

TEST_F(SoundSystemTest, ReopeningAfterShutdownPlaysAgain)
{
    sounds.shutdown();
    ASSERT_TRUE(sounds.openLoopback(kRate));
    // OpenAL buffers belong to their device and went with it, so the sounds have to be loaded
    // again and the listener placed anew.
    sounds.loadSounds(ZENTHRA_RUNTIME_DIR);
    listen(glm::vec3(0.0f), glm::vec3(0, 0, -1));
    sounds.play(SoundId::ShotWhite, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_GT(rms(mono(hear(0.2))), 0.02f);
}

}  // namespace
}  // namespace zenthra::test
