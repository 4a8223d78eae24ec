#include "scene/game_events.h"

#include <string>
#include <type_traits>

#include "audio/sound_system.h"
#include "scene/player_messages.h"

namespace zenthra::scene {

using audio::sound;
using audio::SoundId;

static_assert(std::is_same_v<HumId, audio::LoopId> && kNoHum == audio::kNoLoop,
              "a hum is the sound system's loop under another name");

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
    const std::string which = enemies == 1 ? std::string("the ") + colorName + " enemy"
                                           : "the " + std::to_string(enemies) + " " + colorName + " enemies";
    tellPlayer("No way left to stop " + which + ": R plays again");
}

void runEnded(const std::string& time, bool newBest)
{
    tellPlayer("-Time: " + time + (newBest ? ", a new best-" : "-"));
}

void switchToggled(const char* name, bool on) { tellPlayer(std::string(name) + (on ? " - ON" : " - OFF")); }

// Without an output there is nothing to unmute: M says so instead of
// claiming the sound is on.
void muteToggled()
{
    if (!sound.active()) {
        tellPlayer("SOUND - OFF: no sound device");
        return;
    }
    sound.toggleMute();
    switchToggled("SOUND", !sound.muted());
}

HumId startHum(const glm::vec3& at) { return sound.startLoop(SoundId::EnemyHum, at); }

void moveHum(HumId hum, const glm::vec3& at) { sound.moveLoop(hum, at); }

void stopHum(HumId hum) { sound.stopLoop(hum); }

}  // namespace zenthra::scene
