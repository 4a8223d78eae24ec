#pragma once

#include <array>
#include <string>
#include <vector>

#include <AL/al.h>
#include <glm/glm.hpp>

#include "audio/audio_device.h"
#include "audio/sound_bank.h"
#include "audio/sound_id.h"

// Everything the game hears: one device, the loaded sounds, the sources that
// play them and the listener. Until a device is open, and for good when none
// could be opened or the open one was lost, every call is a silent no-op, so
// callers never test for sound first. Sound never ends the game: nothing
// here is fatal.
//
// All calls come from the game's one thread. None of them waits for the
// mixer: OpenAL Soft mixes on its own thread, and a call only hands it a few
// values. Positions are world coordinates, the same as the physics world's.
namespace zenthra::audio {

// What the game says on standard error, once, when nothing can be heard:
// no output could be opened, or the open one went away during play.
inline constexpr const char* kNoDeviceLine = "No sound device: playing silently";
inline constexpr const char* kOutputLostLine = "Sound output lost: playing silently";

// Names a running loop; kNoLoop is returned when nothing could be started
// and is ignored by moveLoop and stopLoop.
using LoopId = int;
inline constexpr LoopId kNoLoop = 0;

class SoundSystem {
public:
    // Sources kept for one-shot sounds; when all are busy the oldest is cut short.
    static constexpr int kOneShotSources = 24;

    SoundSystem() = default;
    ~SoundSystem() { shutdown(); }
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // At start-up, before the level is built. Opens the default output (or
    // the one OpenAL knows as `deviceName`). Without one it prints
    // kNoDeviceLine on standard error, returns false, and the game plays on
    // without sound.
    bool open(const char* deviceName = nullptr);
    // For tests: a loopback device whose mix is read with render.
    bool openLoopback(int sampleRate = 44100);
    // Right after open: loads every sound's file under `root` (the runtime
    // folder; empty for the working directory). Loading stops whatever plays.
    void loadSounds(const std::string& root = "");
    void loadSound(SoundId id, const std::string& path);

    // At the moment of the event, where it happens: a shot at its spawn point,
    // a hit, a kill or a ricochet where the projectile is, a pickup at the item.
    void play(SoundId id, const glm::vec3& position);
    // For what happens to the player and for the screens: a life lost, game
    // over, all enemies killed, the exit reached, Enter on the start and help
    // screens. Heard in the middle whatever the listener's position.
    void playAtListener(SoundId id);

    // Every frame, after the camera update: the eye's position and view.
    // `forward` and `up` need not be normalised but must not be parallel.
    void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

    // A sound that repeats until stopped, heard from `position`: an enemy's
    // hum, started when the enemy is made. Every loop has a pitch and phase
    // of its own, so that several of them do not sound as one.
    LoopId startLoop(SoundId id, const glm::vec3& position);
    // Every frame the loop's owner moves (the enemy's update).
    void moveLoop(LoopId loop, const glm::vec3& position);
    // When the owner leaves the game (the enemy dies) or is destroyed.
    void stopLoop(LoopId loop);
    // Every frame: while a screen is up the world is held, and its hums with
    // it. Each loop pauses where it is and goes on from there when play
    // resumes; one started while they are held waits for that. One-shots are
    // not held: the screens' own sounds play over them.
    void holdLoops(bool held);

    // Master volume from 0 (silent) to 1 (as made); values outside are clamped.
    void setVolume(float level);
    float volume() const { return masterVolume; }
    // Mute keeps every sound running, unheard, and keeps the volume.
    void setMuted(bool on);
    bool muted() const { return isMuted; }
    void toggleMute() { setMuted(!isMuted); }

    // Once a frame, after the last setListener and moveLoop of the frame:
    // hands the listener and every loop's position to the mixer in one batch.
    // An output found gone here is said once (kOutputLostLine) and released
    // with everything on it; from then on the game plays as without a device.
    void update();

    // Why nothing can be heard: kNoDeviceLine after an open that found no
    // output, kOutputLostLine once the output was lost. Null while one plays,
    // and before any was opened.
    const char* silenceLine() const { return silence; }

    // At teardown: stops every sound and frees every source, buffer, the
    // context and the device. Later calls are silent no-ops until open.
    void shutdown();

    // A device is open and sounds can be heard (muted or not).
    bool active() const { return device.isOpen(); }
    // Loopback only: mixes the next `frames` frames, stereo interleaved.
    std::vector<float> render(int frames) { return device.render(frames); }

private:
    struct Loop {
        ALuint source = 0;
        glm::vec3 position{0.0f};
        bool running = false;
    };

    bool start();
    bool fail(const char* line);
    void startOneShot(SoundId id, bool relative, const glm::vec3& position);
    ALuint freeOneShotSource();
    void applyGain();
    void stopAll();
    Loop* findLoop(LoopId loop);

    AudioDevice device;
    SoundBank bank;
    std::vector<ALuint> oneShots;
    std::vector<unsigned> oneShotStarts;
    unsigned startCount = 0;
    std::vector<Loop> loops;
    std::vector<ALuint> spareLoopSources;
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerForward{0.0f, 0.0f, -1.0f};
    glm::vec3 listenerUp{0.0f, 1.0f, 0.0f};
    float masterVolume = 1.0f;
    bool isMuted = false;
    bool loopsHeld = false;
    const char* silence = nullptr;
    void (*deferUpdates)() = nullptr;
    void (*processUpdates)() = nullptr;
};

// The game's sound, opened at start-up and shut down at teardown.
extern SoundSystem sound;

}  // namespace zenthra::audio
