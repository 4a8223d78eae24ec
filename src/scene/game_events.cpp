/*
 * Turns each game event into a line for the player, a sound, or both. Nothing is remembered
 * between calls, so a caller that reports an event twice gets its line and sound twice. Sounds
 * tied to a spot in the world play at the position passed in, while those about the player or the
 * run as a whole play at the listener.
 */
#include "scene/game_events.h"

#include <string>

#include "audio/sound_system.h"
#include "scene/player_messages.h"

namespace zenthra::scene {

using audio::sound;
using audio::SoundId;

void enemyKilled(const glm::vec3& at)
{
    tellPlayer("-Enemy killed-");
    sound.play(SoundId::EnemyKilled, at);
}

void allEnemiesKilled()
{
    tellPlayer("-You killed all Enemies! Find the Exit-");
    sound.playAtListener(SoundId::AllEnemiesKilled);
}

void wrongColor(const glm::vec3& at)
{
    tellPlayer("-Wrong color!-");
    sound.play(SoundId::WrongColor, at);
}

// The console keeps its line word for word; the screen spells it right.
void lifeLost(int livesLeft)
{
    // Zero or less means the last life is gone, so the death line replaces the loss line; the
    // sound is the same for both.
    if (livesLeft <= 0)
        tellPlayer("-You died!-");
    else
        tellPlayer("-Lost one live!-", "-Lost one life!-");
    sound.playAtListener(SoundId::LifeLost);
}

void pickupTaken(int amount, const glm::vec3& at)
{
    tellPlayer("- picked up " + std::to_string(amount) + " ammo-");
    sound.play(SoundId::Pickup, at);
}

void ricochet(const glm::vec3& at) { sound.play(SoundId::Ricochet, at); }

void exitStillLocked() { tellPlayer("-There are still Enemies left!-"); }

void shotFired(const glm::vec3& gunColor, const glm::vec3& at) { sound.play(audio::shotSound(gunColor), at); }

void screenLeft() { sound.playAtListener(SoundId::ScreenEnter); }

void gameLost() { sound.playAtListener(SoundId::GameOver); }

void exitReached() { sound.playAtListener(SoundId::ExitReached); }

void noWayToStop(const char* colorName, int enemies)
{
    // One red enemy gives "the red enemy", three give "the 3 red enemies". Each branch needs a
    // std::string near its start, since two plain literals cannot be added.
    const std::string which = enemies == 1 ? std::string("the ") + colorName + " enemy"
                                           : "the " + std::to_string(enemies) + " " + colorName + " enemies";
    tellPlayer("No way left to stop " + which + ": R plays again");
}

void runEnded(const std::string& time) { tellPlayer("-Time: " + time + "-"); }

}  // namespace zenthra::scene
