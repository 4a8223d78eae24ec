#pragma once

#include <array>
#include <string>

#include <AL/al.h>

#include "audio/sound_id.h"

// One OpenAL buffer per sound, filled once at start-up. A sound whose file is
// missing or broken gets no buffer and stays silent; the others are unaffected.
// The SoundSystem owns the bank and releases it before its context goes.
namespace zenthra::audio {

class SoundBank {
public:
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Needs a current context. A file that cannot be used is named in one
    // line on standard error, and the sound keeps no buffer.
    void load(SoundId id, const std::string& path);
    // The sound's buffer, or 0 when it is silent.
    ALuint buffer(SoundId id) const { return buffers[soundIndex(id)]; }
    void release();

private:
    void forget(SoundId id);

    std::array<ALuint, kSoundCount> buffers{};
};

}  // namespace zenthra::audio
