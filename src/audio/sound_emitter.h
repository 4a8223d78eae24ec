#pragma once

#include <glm/glm.hpp>

#include "audio/sound_id.h"
#include "audio/sound_system.h"

namespace zenthra::audio {

// A sound that goes where its owner goes. The object it sounds from holds it
// as a member: starts it when it comes into the game, moves it with every
// update, stops it when it leaves; destroying the emitter stops it too, so
// an owner destroyed in any way leaves no sound behind. Not copyable: one
// emitter, one running sound. Silent, like the sound system, without a device.
class SoundEmitter {
public:
    explicit SoundEmitter(SoundSystem& on = sound) : sounds(on) {}
    ~SoundEmitter() { stop(); }
    SoundEmitter(const SoundEmitter&) = delete;
    SoundEmitter& operator=(const SoundEmitter&) = delete;

    // Repeats `id` from `at` until stopped, in place of what it played before.
    void startLoop(SoundId id, const glm::vec3& at);
    void moveTo(const glm::vec3& at) { sounds.moveLoop(loop, at); }
    // Again, or on an emitter that never started: nothing happens.
    void stop();

private:
    SoundSystem& sounds;
    LoopId loop = kNoLoop;
};

}  // namespace zenthra::audio
