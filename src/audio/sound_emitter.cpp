/*
 * Keeps one loop handle, ending the old loop before it takes another.
 */
#include "audio/sound_emitter.h"

namespace zenthra::audio {

void SoundEmitter::startLoop(SoundId id, const glm::vec3& at)
{
    stop();
    loop = sounds.startLoop(id, at);
}

void SoundEmitter::stop()
{
    sounds.stopLoop(loop);
    loop = kNoLoop;
}

}  // namespace zenthra::audio
