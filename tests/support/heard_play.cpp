/*
 * Records the game's sound frame by frame and compares it with what the game did. afterFrame
 * appends the frame's mix and a HeardFrame, found by comparing the game's globals with their
 * values after the frame before. expectedSounds turns a HeardFrame into the sounds it should
 * start, and expectedStarts lists these for the whole recording. othersRemoved uses that list to
 * subtract overlapping sounds, and match and startOffset compare the rest with a decoded file.
 * Sound must be open before the first frame runs, and the remembered state must be reset with
 * every new level.
 */
#include "tests/support/heard_play.h"

#include <algorithm>

#include "app/game_loop.h"
#include "app/input.h"
#include "audio/sound_file.h"
#include "audio/sound_system.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "scene/ammunition.h"
#include "scene/game_colors.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::test {

using app::gameOver;
using app::gameWon;
using app::gunColor;
using app::helpScreenActive;
using app::startScreenActive;
using app::triggerHeld;
using audio::sound;
using audio::SoundId;
using platform::screenHeight;
using platform::screenWidth;
using scene::kWhite;

namespace {

// A window of a sound's file long enough to tell it from every other.
constexpr size_t kMatchSamples = 44100 * 3 / 10;

struct LineSound {
    const char* line;
    SoundId sound;
};

// The texts are compared whole, so a change to a message in the game, even to its spaces or
// dashes, needs the same change here. Two lines may share a sound, as the two about losing a life
// do.
const LineSound kLineSounds[] = {
    {"-Enemy killed-", SoundId::EnemyKilled},
    {"-Wrong color!-", SoundId::WrongColor},
    {"-You killed all Enemies! Find the Exit-", SoundId::AllEnemiesKilled},
    {"- picked up 2 ammo-", SoundId::Pickup},
    {"-Lost one life!-", SoundId::LifeLost},
    {"-You died!-", SoundId::LifeLost},
};

template <typename T>
bool contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The small size is set before the base SetUp, which may open the window and places the mouse at
// the centre of these values. The sound is opened before it too, because the base SetUp already
// runs frames, and afterFrame renders sound in each of them.
void HeardPlay::SetUp()
{
    savedWidth = screenWidth;
    savedHeight = screenHeight;
    screenWidth = 320;
    screenHeight = 240;
    for (const char* name : audio::kSoundFiles) {
        audio::SoundFile decoded;
        std::string problem;
        ASSERT_TRUE(decoded.load(std::string(ZENTHRA_RUNTIME_DIR) + "/" + name, problem)) << name << ": " << problem;
        files.push_back(fromPcm(decoded.samples()));
    }
    openSound();
    LevelPlay::SetUp();
}

// The size globals outlive the fixture, so they are put back for later tests in the same process.
void HeardPlay::TearDown()
{
    LevelPlay::TearDown();
    screenWidth = savedWidth;
    screenHeight = savedHeight;
}

void HeardPlay::openSound()
{
    testing::internal::CaptureStderr();
    const bool opened = sound.openLoopback(kRate);
    sound.loadSounds(ZENTHRA_RUNTIME_DIR);
    // The capture ends before the asserts, since a failed assert returns from here and would leave
    // stderr captured for the next call.
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages, "") << "every sound file loads";
}

// Sets the state that afterFrame compares with to that of a game on its start screen. The start
// cache is keyed by the number of frames alone, so it must be emptied too: a new recording that
// reached the old length would otherwise get the old starts.
void HeardPlay::forgetTheRecording()
{
    recording = {};
    recordingMono.clear();
    heardFrames.clear();
    lastToldTime = -1.0;
    gunColorBefore = kWhite;
    triggerHeldBefore = false;
    onAScreenBefore = true;
    enterHeldBefore = false;
    gameOverBefore = gameWonBefore = false;
    shotsBefore.clear();
    uncolouredBefore.clear();
    knownStarts.clear();
    startsKnownFor = 0;
}

void HeardPlay::restartOnTheStartScreen()
{
    // The callback runs between the teardown of the old level and the building of the new one.
    // Resetting there drops the pointers to the old level's shots before a new frame can compare
    // them with new ones.
    rebuildLevel([this] {
        forgetTheRecording();
        openSound();
    });
}

void HeardPlay::restartLevel()
{
    restartOnTheStartScreen();
    tap(platform::KEY_ENTER);
}

void HeardPlay::afterFrame()
{
    HeardFrame frame;
    frame.firstSample = recordingMono.size();
    // Rendering exactly one frame's worth, 44100 / 60 = 735 samples, keeps the recording in step
    // with the game clock. A second call in the same frame would shift all later onsets.
    const Stereo mix = channels(sound.render(static_cast<int>(kFrameSamples)));
    recording.left.insert(recording.left.end(), mix.left.begin(), mix.left.end());
    recording.right.insert(recording.right.end(), mix.right.begin(), mix.right.end());
    const std::vector<float> both = mono(mix);
    recordingMono.insert(recordingMono.end(), both.begin(), both.end());

    // The lines of one frame share its clock reading, and the clock moves on every frame.
    double newest = lastToldTime;
    // Compares with the newest time of earlier frames and raises it only after the loop, so two
    // messages with the same time are both taken.
    for (const scene::PlayerMessage& message : scene::playerMessages) {
        if (message.time > lastToldTime)
            frame.told.push_back(message.text);
        newest = std::max(newest, message.time);
    }
    lastToldTime = newest;

    frame.fired = triggerHeld && !triggerHeldBefore;
    // The colour from before the frame is kept, so a colour change seen only after this frame does
    // not alter which shot sound is expected.
    frame.shotColor = gunColorBefore;
    const bool onAScreen = startScreenActive || helpScreenActive;
    frame.leftAScreen = onAScreenBefore && !onAScreen;
    frame.enterHeldBefore = enterHeldBefore;
    frame.becameGameOver = gameOver && !gameOverBefore;
    frame.becameWon = gameWon && !gameWonBefore && !gameOver;

    std::vector<scene::Ammunition*> shots, uncoloured;
    for (scene::SceneObject* object : ::scene->projectiles) {
        auto* shot = dynamic_cast<scene::Ammunition*>(object);
        if (!shot)
            continue;
        // A shot that was not there after the last frame counts as uncoloured, so one that was
        // fired and took its colour within a single frame is still counted. A shot that was
        // already coloured is not counted again.
        const bool wasUncoloured = contains(uncolouredBefore, shot) || !contains(shotsBefore, shot);
        if (shot->colorTime != 0.0 && wasUncoloured && shot->color != kWhite)
            ++frame.shotsColoured;
        shots.push_back(shot);
        if (shot->colorTime == 0.0)
            uncoloured.push_back(shot);
    }
    heardFrames.push_back(frame);

    // From here on the current state becomes the earlier one, so every comparison with a Before
    // member has to stand above. The shot pointers are only compared in the next frame, not
    // followed, as their shots may be gone by then.
    shotsBefore = shots;
    uncolouredBefore = uncoloured;
    gunColorBefore = gunColor;
    triggerHeldBefore = triggerHeld;
    onAScreenBefore = onAScreen;
    enterHeldBefore = script.keyDown(platform::KEY_ENTER);
    gameOverBefore = gameOver;
    gameWonBefore = gameWon;
}

// Being a set, the result holds a sound once however many events ask for it: two enemies killed in
// one frame give one EnemyKilled. Leaving a screen counts only if Enter was up after the previous
// frame.
std::set<SoundId> HeardPlay::expectedSounds(size_t index) const
{
    const HeardFrame& frame = heardFrames[index];
    std::set<SoundId> sounds;
    for (const std::string& line : frame.told)
        for (const LineSound& known : kLineSounds)
            if (line == known.line)
                sounds.insert(known.sound);
    if (frame.fired)
        sounds.insert(audio::shotSound(frame.shotColor));
    if (frame.shotsColoured > 0)
        sounds.insert(SoundId::Ricochet);
    if (frame.leftAScreen && !frame.enterHeldBefore)
        sounds.insert(SoundId::ScreenEnter);
    if (frame.becameGameOver)
        sounds.insert(SoundId::GameOver);
    if (frame.becameWon)
        sounds.insert(SoundId::ExitReached);
    return sounds;
}

const std::vector<HeardPlay::Start>& HeardPlay::expectedStarts() const
{
    // Matching asks for this list for every sound in every frame, so it is rebuilt only when
    // frames have been added. The returned reference shows the new contents after a rebuild.
    if (startsKnownFor != heardFrames.size()) {
        knownStarts.clear();
        for (size_t frame = 0; frame < heardFrames.size(); ++frame)
            for (SoundId id : expectedSounds(frame))
                knownStarts.push_back({id, frame});
        startsKnownFor = heardFrames.size();
    }
    return knownStarts;
}

// At most 44100 * 3 / 10 = 13230 samples, or 0.3 s, are compared; a shorter file is compared over
// its whole length.
size_t HeardPlay::matchLength(SoundId id) const { return std::min(file(id).size(), kMatchSamples); }

namespace {

// Solves the normal equations `system` (n rows of n + 1) in place; a column
// that carries nothing gets the gain 0.
std::vector<double> solve(std::vector<std::vector<double>> system)
{
    const size_t n = system.size();
    // Keeps the pivot of an all-zero column from being zero, so its gain becomes 0 / 1e-9 = 0,
    // while columns with real signal hardly change.
    for (size_t i = 0; i < n; ++i)
        system[i][i] += 1e-9;
    // Gauss-Jordan elimination with row pivoting: each column is cleared in all other rows, so at
    // the end a gain is its row's last value divided by the diagonal. Swapping rows moves the
    // right side along and leaves the order of the gains as it was.
    for (size_t i = 0; i < n; ++i) {
        size_t pivot = i;
        for (size_t r = i + 1; r < n; ++r)
            if (std::fabs(system[r][i]) > std::fabs(system[pivot][i]))
                pivot = r;
        std::swap(system[i], system[pivot]);
        for (size_t r = 0; r < n; ++r) {
            if (r == i)
                continue;
            const double factor = system[r][i] / system[i][i];
            for (size_t c = i; c <= n; ++c)
                system[r][c] -= factor * system[i][c];
        }
    }
    std::vector<double> gains(n);
    for (size_t i = 0; i < n; ++i)
        gains[i] = system[i][n] / system[i][i];
    return gains;
}

}  // namespace

// OpenAL sets each source's gains once a frame, when the listener moves, and
// ramps to them across the next frame's samples. So every other sound's gain
// is fitted frame by frame as a level and a ramp, beside the sound itself.
std::vector<float> HeardPlay::othersRemoved(SoundId id, size_t frame, size_t from, size_t to) const
{
    const size_t onset = heardFrames[frame].firstSample;
    std::vector<Start> others;
    for (const Start& start : expectedStarts()) {
        const size_t begins = heardFrames[start.frame].firstSample;
        // Keeps the starts whose files overlap the range from `from` to `to`. The same sound
        // started in another frame counts as another sound; only the start under test is left out.
        if ((start.id != id || start.frame != frame) && begins < to && begins + file(start.id).size() > from)
            others.push_back(start);
    }
    const auto sample = [&](SoundId which, size_t begins, size_t at) -> double {
        const std::vector<float>& samples = file(which);
        return at >= begins && at - begins < samples.size() ? samples[at - begins] : 0.0;
    };
    // Past the end of the recording silence is read, so the result has to - from samples even for
    // a sound that starts in the last frames.
    const auto heard = [&](size_t at) -> double { return at < recordingMono.size() ? recordingMono[at] : 0.0; };

    std::vector<float> rest;
    if (others.empty()) {
        for (size_t at = from; at < to; ++at)
            rest.push_back(static_cast<float>(heard(at)));
        return rest;
    }
    const size_t firstChunk = from / kFrameSamples;
    for (size_t chunk = firstChunk; chunk * kFrameSamples < to; ++chunk) {
        const size_t chunkStart = chunk * kFrameSamples;
        const size_t begin = std::max(from, chunkStart);
        const size_t end = std::min(to, chunkStart + kFrameSamples);
        // Column 0 is the sound under test, followed by a level and a ramp for each other sound.
        // With two others there are five columns: 1 and 2 belong to others[0], 3 and 4 to
        // others[1]. The ramp factor rises from 0 to 734/735 within the chunk.
        const auto column = [&](size_t c, size_t at) -> double {
            if (c == 0)
                return sample(id, onset, at);
            const Start& other = others[(c - 1) / 2];
            const double value = sample(other.id, heardFrames[other.frame].firstSample, at);
            return c % 2 == 1 ? value : value * static_cast<double>(at - chunkStart) / kFrameSamples;
        };
        const size_t n = 1 + 2 * others.size();
        std::vector<std::vector<double>> system(n, std::vector<double>(n + 1, 0.0));
        std::vector<double> values(n);
        // The fit uses the whole chunk even if the wanted range begins or ends inside it, because
        // the gains belong to a full frame of samples.
        for (size_t at = chunkStart; at < chunkStart + kFrameSamples; ++at) {
            for (size_t c = 0; c < n; ++c)
                values[c] = column(c, at);
            for (size_t i = 0; i < n; ++i) {
                if (values[i] == 0.0)
                    continue;
                for (size_t j = 0; j < n; ++j)
                    system[i][j] += values[i] * values[j];
                system[i][n] += values[i] * heard(at);
            }
        }
        const std::vector<double> gains = solve(system);
        for (size_t at = begin; at < end; ++at) {
            double value = heard(at);
            // Starts at 1: column 0 takes part in the fit so that the others do not absorb the
            // tested sound's energy, but it stays in the result to be matched.
            for (size_t c = 1; c < n; ++c)
                value -= gains[c] * column(c, at);
            rest.push_back(static_cast<float>(value));
        }
    }
    return rest;
}

double HeardPlay::match(SoundId id, size_t frame) const
{
    const size_t onset = heardFrames[frame].firstSample;
    return similarityAt(othersRemoved(id, frame, onset, onset + matchLength(id)), 0, file(id), matchLength(id));
}

bool HeardPlay::startsAt(SoundId id, size_t frame) const { return match(id, frame) >= kHeard; }

// Tries positions from 367 samples before the onset up to 367 after it, with less room before at
// the start of the recording. For frame 10 the onset is 7350 and the search begins at 6983, so a
// best score at index 367 gives an offset of 0. A negative result means an early start.
long HeardPlay::startOffset(SoundId id, size_t frame) const
{
    const size_t onset = heardFrames[frame].firstSample;
    const size_t from = onset > kFrameSamples / 2 ? onset - kFrameSamples / 2 : 0;
    const std::vector<double> scores = similarities(
        othersRemoved(id, frame, from, onset + kFrameSamples / 2 + matchLength(id)), file(id), matchLength(id));
    const auto best = std::max_element(scores.begin(),
                                       scores.begin() + static_cast<long>(onset + kFrameSamples / 2 - from));
    return static_cast<long>(from) + (best - scores.begin()) - static_cast<long>(onset);
}

int HeardPlay::expectEverySoundAtItsFrame() const
{
    int heard = 0;
    for (size_t frame = 0; frame < heardFrames.size(); ++frame) {
        const std::set<SoundId> expected = expectedSounds(frame);
        for (int i = 0; i < audio::kSoundCount; ++i) {
            const SoundId id = static_cast<SoundId>(i);
            // The hum is not a one-shot sound, so no frame can be named in which it should start.
            if (id == SoundId::EnemyHum)
                continue;
            const bool wanted = expected.count(id) > 0;
            const double matched = match(id, frame);
            EXPECT_EQ(matched >= kHeard, wanted) << audio::soundFile(id) << " in frame " << frame << " of "
                                                 << heardFrames.size() << ", matching " << matched;
            // The offset means something only for a sound that was both expected and found; the
            // other cases have been reported by the check above.
            if (!wanted || matched < kHeard)
                continue;
            ++heard;
            // To the sample, give or take what a low sound's broad match allows.
            const long offset = startOffset(id, frame);
            EXPECT_LE(std::abs(offset), 8) << audio::soundFile(id) << " in frame " << frame << " starts " << offset
                                           << " samples from the frame's first";
        }
    }
    return heard;
}

std::vector<size_t> HeardPlay::framesTelling(const std::string& line) const
{
    std::vector<size_t> found;
    for (size_t frame = 0; frame < heardFrames.size(); ++frame)
        if (contains(heardFrames[frame].told, line))
            found.push_back(frame);
    return found;
}

// The length is cut at the end of the recording, and a frame past the last one gives an empty
// part. At 44100 Hz, 0.5 s is 22050 samples for each side.
Stereo HeardPlay::heardFrom(size_t frame, double seconds) const
{
    const size_t first = frame < heardFrames.size() ? heardFrames[frame].firstSample : recordingMono.size();
    const size_t last = std::min(recordingMono.size(), first + static_cast<size_t>(seconds * kRate));
    Stereo part;
    part.left.assign(recording.left.begin() + static_cast<long>(first),
                     recording.left.begin() + static_cast<long>(last));
    part.right.assign(recording.right.begin() + static_cast<long>(first),
                      recording.right.begin() + static_cast<long>(last));
    return part;
}

}  // namespace zenthra::test
