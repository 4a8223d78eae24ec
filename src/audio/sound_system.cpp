/*
 * Plays one-shots from a fixed pool of sources and loops from sources made on demand and reused.
 * Buffers come from the bank, and a sound without one starts nothing. Listener and loop positions
 * are merely stored when set; update sends them to OpenAL together, so it has to run after them in
 * a frame. Opening, failing and losing the output all pass through shutdown, which brings the
 * object back to its closed state.
 */
#include "audio/sound_system.h"

#include <algorithm>
#include <iostream>

#include <AL/alext.h>

namespace zenthra::audio {

SoundSystem sound;

namespace {

// One-shots are loud enough to be heard across the level; the hum fades
// sooner, so that it tells how near an enemy is.
constexpr float kOneShotReferenceDistance = 3.0f;
constexpr float kOneShotRolloff = 0.6f;
constexpr float kLoopReferenceDistance = 2.0f;
constexpr float kLoopRolloff = 1.2f;
constexpr float kMaxDistance = 60.0f;

// Pitches for successive loops, a few percent apart, and a step through
// the buffer (the golden ratio) for their starting phases.
constexpr std::array<float, 8> kLoopPitches = {1.0f, 1.07f, 0.94f, 1.04f, 0.96f, 1.1f, 0.91f, 1.02f};
// Successive multiples of this step have fractional parts that spread over the buffer without soon
// coming close to repeating.
constexpr double kPhaseStep = 0.6180339887;

void placeSource(ALuint source, bool relative, const glm::vec3& position)
{
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
}

// In the clamped inverse model the gain is reference / (reference + rolloff * (distance -
// reference)). At distance 10 a one-shot keeps 3 / 7.2, about 0.42, and a loop 2 / 11.6, about
// 0.17. Past kMaxDistance the gain falls no further.
void setDistances(ALuint source, float reference, float rolloff)
{
    alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    alSourcef(source, AL_ROLLOFF_FACTOR, rolloff);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
}

}  // namespace

bool SoundSystem::open(const char* deviceName)
{
    shutdown();
    return (device.openOutput(deviceName) && start()) || fail(kNoDeviceLine);
}

bool SoundSystem::openLoopback(int sampleRate)
{
    shutdown();
    return (device.openLoopback(sampleRate) && start()) || fail(kNoDeviceLine);
}

// Releases whatever is open and says why the game is silent from now on.
bool SoundSystem::fail(const char* line)
{
    shutdown();
    // Set after shutdown, which clears it.
    silence = line;
    std::cerr << line << std::endl;
    return false;
}

bool SoundSystem::start()
{
    alGetError();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    oneShots.assign(kOneShotSources, 0);
    alGenSources(kOneShotSources, oneShots.data());
    if (alGetError() != AL_NO_ERROR) {
        // No source was made, so the zeros are dropped before the device closes and nothing later
        // takes them for source names.
        oneShots.clear();
        device.close();
        return false;
    }
    oneShotStarts.assign(kOneShotSources, 0);
    for (ALuint source : oneShots)
        setDistances(source, kOneShotReferenceDistance, kOneShotRolloff);
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // Volume, mute and listener may have been set while no device was open; these two calls bring
    // the new context up to date.
    applyGain();
    update();
    return true;
}

void SoundSystem::loadSounds(const std::string& root)
{
    // An empty root must not add the slash, which would turn a relative path into an absolute one.
    const std::string prefix = root.empty() ? std::string() : root + "/";
    for (int i = 0; i < kSoundCount; ++i)
        loadSound(static_cast<SoundId>(i), prefix + kSoundFiles[i]);
}

void SoundSystem::loadSound(SoundId id, const std::string& path)
{
    if (!active())
        return;
    // A buffer still attached to a source cannot be replaced.
    stopAll();
    bank.load(id, path);
}

void SoundSystem::play(SoundId id, const glm::vec3& position) { startOneShot(id, false, position); }

void SoundSystem::playAtListener(SoundId id) { startOneShot(id, true, glm::vec3(0.0f)); }

void SoundSystem::startOneShot(SoundId id, bool relative, const glm::vec3& position)
{
    const ALuint buffer = active() ? bank.buffer(id) : 0;
    if (buffer == 0)
        return;
    const ALuint source = freeOneShotSource();
    // The chosen source may still be playing, and OpenAL refuses to change the buffer of a playing
    // source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    placeSource(source, relative, position);
    alSourcePlay(source);
}

// Takes the first source that is not playing, or else the one with the lowest start number: with
// all busy and starts 7, 5, 9, the second is cut short. The pool must not be empty, which
// startOneShot ensures by testing for a buffer first.
ALuint SoundSystem::freeOneShotSource()
{
    size_t chosen = 0;
    for (size_t i = 0; i < oneShots.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(oneShots[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            break;
        }
        if (oneShotStarts[i] < oneShotStarts[chosen])
            chosen = i;
    }
    oneShotStarts[chosen] = ++startCount;
    return oneShots[chosen];
}

void SoundSystem::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    listenerPosition = position;
    listenerForward = forward;
    listenerUp = up;
}

LoopId SoundSystem::startLoop(SoundId id, const glm::vec3& position)
{
    const ALuint buffer = active() ? bank.buffer(id) : 0;
    if (buffer == 0)
        return kNoLoop;
    ALuint source = 0;
    if (!spareLoopSources.empty()) {
        // A spare source still has its distances and looping set from when it was made.
        source = spareLoopSources.back();
        spareLoopSources.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return kNoLoop;
        setDistances(source, kLoopReferenceDistance, kLoopRolloff);
        alSourcei(source, AL_LOOPING, AL_TRUE);
    }
    // Entries of stopped loops stay in the list until shutdown, so an old id cannot come to name a
    // newer loop.
    const size_t index = loops.size();
    ALint bytes = 0;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    const double phase = static_cast<double>(index) * kPhaseStep;
    // The fractional part of the phase picks the starting sample, at two bytes a sample. For index
    // 2 the phase is about 1.236, so a buffer of 88200 bytes starts at sample 10410 of 44100.
    const ALint offset = static_cast<ALint>((phase - static_cast<long>(phase)) * (bytes / 2));
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, kLoopPitches[index % kLoopPitches.size()]);
    placeSource(source, false, position);
    alSourcei(source, AL_SAMPLE_OFFSET, offset);
    // While loops are held the source is left ready but unstarted, and holdLoops(false) starts it
    // with the others.
    if (!loopsHeld)
        alSourcePlay(source);
    loops.push_back({source, position, true});
    return static_cast<LoopId>(index + 1);
}

// Ids are the index plus one, which keeps 0 free for kNoLoop. The pointer goes into the vector, so
// it must not be kept across a startLoop, which may move the entries.
SoundSystem::Loop* SoundSystem::findLoop(LoopId loop)
{
    if (loop < 1 || static_cast<size_t>(loop) > loops.size() || !loops[loop - 1].running)
        return nullptr;
    return &loops[loop - 1];
}

void SoundSystem::moveLoop(LoopId loop, const glm::vec3& position)
{
    if (Loop* running = findLoop(loop))
        running->position = position;
}

void SoundSystem::stopLoop(LoopId loop)
{
    Loop* running = findLoop(loop);
    if (!running)
        return;
    alSourceStop(running->source);
    // Detaching lets the bank delete or refill the buffer while the source waits as a spare.
    alSourcei(running->source, AL_BUFFER, 0);
    spareLoopSources.push_back(running->source);
    running->running = false;
}

void SoundSystem::holdLoops(bool held)
{
    // Needed because this is called every frame: playing a source that already plays would restart
    // it from the beginning.
    if (held == loopsHeld)
        return;
    loopsHeld = held;
    std::vector<ALuint> running;
    for (const Loop& loop : loops)
        if (loop.running)
            running.push_back(loop.source);
    if (running.empty())
        return;
    // One call for the whole list makes the loops pause, and later resume, together.
    if (held)
        alSourcePausev(static_cast<ALsizei>(running.size()), running.data());
    else
        alSourcePlayv(static_cast<ALsizei>(running.size()), running.data());
}

void SoundSystem::setVolume(float level)
{
    // The comparison is false for NaN, which silences rather than blasts.
    masterVolume = level >= 0.0f ? std::min(level, 1.0f) : 0.0f;
    applyGain();
}

void SoundSystem::setMuted(bool on)
{
    isMuted = on;
    applyGain();
}

void SoundSystem::applyGain()
{
    if (active())
        alListenerf(AL_GAIN, isMuted ? 0.0f : masterVolume);
}

void SoundSystem::update()
{
    if (!active())
        return;
    if (!device.connected()) {
        // This closes the device, so the next update returns at the top and the line is not
        // repeated.
        fail(kOutputLostLine);
        return;
    }
    // Where the extension exists, the changes up to processUpdates reach the mixer as one, so it
    // does not mix a new listener with old loop positions.
    if (deferUpdates)
        deferUpdates();
    alListener3f(AL_POSITION, listenerPosition.x, listenerPosition.y, listenerPosition.z);
    const ALfloat orientation[] = {listenerForward.x, listenerForward.y, listenerForward.z,
                                   listenerUp.x,      listenerUp.y,      listenerUp.z};
    alListenerfv(AL_ORIENTATION, orientation);
    for (const Loop& loop : loops)
        if (loop.running)
            alSource3f(loop.source, AL_POSITION, loop.position.x, loop.position.y, loop.position.z);
    if (processUpdates)
        processUpdates();
}

void SoundSystem::stopAll()
{
    for (ALuint source : oneShots) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    // Stopping the loops moves their sources to the spares, where shutdown finds them all for
    // deletion.
    for (LoopId id = 1; id <= static_cast<LoopId>(loops.size()); ++id)
        stopLoop(id);
}

void SoundSystem::shutdown()
{
    // Order matters: sources let go of their buffers and are deleted, then the buffers, and the
    // context goes last because the deletions need it. Volume, mute and the listener are left as
    // they are for the next open.
    if (active()) {
        stopAll();
        if (!oneShots.empty())
            alDeleteSources(static_cast<ALsizei>(oneShots.size()), oneShots.data());
        if (!spareLoopSources.empty())
            alDeleteSources(static_cast<ALsizei>(spareLoopSources.size()), spareLoopSources.data());
        bank.release();
    }
    oneShots.clear();
    oneShotStarts.clear();
    startCount = 0;
    loops.clear();
    spareLoopSources.clear();
    deferUpdates = nullptr;
    processUpdates = nullptr;
    loopsHeld = false;
    silence = nullptr;
    device.close();
}

}  // namespace zenthra::audio
