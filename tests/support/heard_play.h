#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "audio/sound_id.h"
#include "tests/support/level_play.h"
#include "tests/support/signal_measures.h"

namespace zenthra::scene {
class Ammunition;
}

namespace zenthra::test {

// What the game did in one frame, seen from outside after it, and so which
// sounds it should have started in that frame.
struct HeardFrame {
    // Where the frame's sound begins in the recording.
    size_t firstSample = 0;
    // The lines the player was told, in the screen's words.
    std::vector<std::string> told;
    bool fired = false;
    glm::vec3 shotColor{1.0f};
    // White shots that took a colour other than white: off the painted block.
    int shotsColoured = 0;
    bool leftAScreen = false;
    bool enterHeldBefore = false;
    bool becameGameOver = false;
    // Won, and not lost in the same frame: the game-over screen shows then.
    bool becameWon = false;
};

// The real level as LevelPlay plays it, with the game's own sound on OpenAL
// Soft's loopback device, opened before the level is built as the game opens
// its output. After every frame the mix of that frame's 1/60 s is rendered
// and kept, so the recording runs in step with the game clock and the sounds
// a frame started begin exactly at that frame's first sample. A small window
// keeps the frames cheap: nothing here looks at pixels.
class HeardPlay : public LevelPlay {
protected:
    static constexpr int kRate = 44100;
    static constexpr size_t kFrameSamples = kRate / 60;
    // A match this close says the sound is in the mix from that sample on.
    static constexpr double kHeard = 0.5;

    void SetUp() override;
    void TearDown() override;
    void afterFrame() override;

    // Ends the level and its sound as the game's teardown does, and starts
    // both afresh on the start screen, as a new run of the game would, with
    // whatever the controls globals now hold; restartLevel then leaves the
    // start screen.
    void restartOnTheStartScreen();
    void restartLevel();

    // The sounds the game should have started in `frame`, from what it did.
    std::set<audio::SoundId> expectedSounds(size_t frame) const;
    // How much the recording from `frame`'s first sample on is `id`'s file,
    // once every other sound the game should be playing meanwhile has been
    // taken out at the gains that fit best: 1 for the sound alone, near 0
    // where it does not start. The enemies' hums stay in.
    double match(audio::SoundId id, size_t frame) const;
    bool startsAt(audio::SoundId id, size_t frame) const;
    // Samples from `frame`'s first to where, within half a frame, `id` matches best.
    long startOffset(audio::SoundId id, size_t frame) const;
    // Every one-shot sound started exactly in the frames where the game did
    // what makes it, and in no other frame. Returns how many were heard.
    int expectEverySoundAtItsFrame() const;

    // The frames in which the player was told `line`.
    std::vector<size_t> framesTelling(const std::string& line) const;
    // The recording from `frame`'s first sample, `seconds` long.
    Stereo heardFrom(size_t frame, double seconds) const;
    // The recording of the frames run since `from`.
    Stereo heardSince(size_t from) const
    {
        return heardFrom(from, static_cast<double>(heardFrames.size() - from) / 60.0);
    }
    const std::vector<float>& file(audio::SoundId id) const { return files[audio::soundIndex(id)]; }

    Stereo recording;
    std::vector<float> recordingMono;
    std::vector<HeardFrame> heardFrames;

private:
    struct Start {
        audio::SoundId id;
        size_t frame;
    };
    const std::vector<Start>& expectedStarts() const;
    size_t matchLength(audio::SoundId id) const;
    // The recording from sample `from` to `to` less the other sounds that
    // play during `id`'s match from `frame`.
    std::vector<float> othersRemoved(audio::SoundId id, size_t frame, size_t from, size_t to) const;
    void openSound();
    void forgetTheRecording();

    std::vector<std::vector<float>> files;
    mutable std::vector<Start> knownStarts;
    mutable size_t startsKnownFor = 0;
    double lastToldTime = -1.0;
    glm::vec3 gunColorBefore{1.0f};
    bool triggerHeldBefore = false;
    bool onAScreenBefore = true;
    bool enterHeldBefore = false;
    bool gameOverBefore = false;
    bool gameWonBefore = false;
    std::vector<scene::Ammunition*> shotsBefore;
    std::vector<scene::Ammunition*> uncolouredBefore;
    int savedWidth = 0;
    int savedHeight = 0;
};

}  // namespace zenthra::test
