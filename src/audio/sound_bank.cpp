/*
 * Fills the table of OpenAL buffers, indexed by sound, from decoded files. An entry of 0 means
 * silence, and a failure on the way in reports one line and leaves that 0 in place.
 */
#include "audio/sound_bank.h"

#include <iostream>

#include "audio/sound_file.h"

namespace zenthra::audio {
namespace {

void refuse(const std::string& path, const std::string& problem)
{
    std::cerr << "Sound file \"" << path << "\" not loaded (" << problem << "): that sound stays silent" << std::endl;
}

}  // namespace

void SoundBank::load(SoundId id, const std::string& path)
{
    // The old buffer goes first, so a failed reload leaves the sound silent instead of playing its
    // earlier samples.
    forget(id);
    SoundFile file;
    std::string problem;
    if (!file.load(path, problem)) {
        refuse(path, problem);
        return;
    }
    // OpenAL keeps an error until it is read; clearing it here stops an earlier call's error from
    // being blamed on alGenBuffers.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        refuse(path, "no buffer left");
        return;
    }
    const std::vector<int16_t>& samples = file.samples();
    alBufferData(name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 file.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        refuse(path, "refused by OpenAL");
        return;
    }
    buffers[soundIndex(id)] = name;
}

void SoundBank::forget(SoundId id)
{
    ALuint& name = buffers[soundIndex(id)];
    if (name != 0)
        alDeleteBuffers(1, &name);
    name = 0;
}

void SoundBank::release()
{
    for (int i = 0; i < kSoundCount; ++i)
        forget(static_cast<SoundId>(i));
}

}  // namespace zenthra::audio
