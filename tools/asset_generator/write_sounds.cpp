/*
 * Synthesises the game's sounds and writes them as WAV files under the names the audio code gives
 * their ids. A table pairs ids with maker functions, and the loop makes and saves one sound at a
 * time until one fails.
 */
#include <iostream>

#include "asset_outputs.h"
#include "audio/sound_id.h"
#include "sounds.h"
#include "wav_writer.h"

using zenthra::audio::SoundId;

bool writeSounds(const std::filesystem::path& root)
{
    // Holds functions, not signals, so a sound is made only when its turn to be written comes.
    const struct {
        SoundId id;
        synth::Signal (*make)();
    } table[] = {
        {SoundId::ShotWhite, sounds::shotWhite},
        {SoundId::ShotRed, sounds::shotRed},
        {SoundId::ShotGreen, sounds::shotGreen},
        {SoundId::ShotBlue, sounds::shotBlue},
        {SoundId::WrongColor, sounds::wrongColor},
        {SoundId::EnemyKilled, sounds::enemyKilled},
        {SoundId::Ricochet, sounds::ricochet},
        {SoundId::Pickup, sounds::pickup},
        {SoundId::LifeLost, sounds::lifeLost},
        {SoundId::GameOver, sounds::gameOver},
        {SoundId::AllEnemiesKilled, sounds::allEnemiesKilled},
        {SoundId::ExitReached, sounds::exitReached},
        {SoundId::ScreenEnter, sounds::screenEnter},
        {SoundId::EnemyHum, sounds::enemyHum},
    };
    // Compares the counts alone, so the ids in the rows must be kept distinct by hand.
    static_assert(std::size(table) == zenthra::audio::kSoundCount, "every sound has a maker");
    for (const auto& entry : table) {
        const std::filesystem::path path = root / zenthra::audio::soundFile(entry.id);
        if (!writeWav(path.string(), entry.make(), synth::kSampleRate)) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    return true;
}
