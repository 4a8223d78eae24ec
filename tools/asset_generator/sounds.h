#pragma once

#include "sound_synth.h"

// The game's sounds, one function each, at synth::kSampleRate. One-shots
// start and end at zero; the hum is a loop that joins without a click.
namespace sounds {

synth::Signal shotWhite();
synth::Signal shotRed();
synth::Signal shotGreen();
synth::Signal shotBlue();
synth::Signal wrongColor();
synth::Signal enemyKilled();
synth::Signal ricochet();
synth::Signal pickup();
synth::Signal lifeLost();
synth::Signal gameOver();
synth::Signal allEnemiesKilled();
synth::Signal exitReached();
synth::Signal screenEnter();
synth::Signal enemyHum();

}  // namespace sounds
