#pragma once

#include <string>

#include <glm/glm.hpp>

// What happens when something happens in the game. The rules decide that an
// event took place and call its function here, once; the function writes the
// game's line (tellPlayer) and plays its sound, so a reader who wants to know
// what a lost life brings about opens this file. No rules file reaches the
// sound or the text layers but through these; what an object sounds as long
// as it is in the game (an enemy's hum) is its own sound emitter's.
//
// Positions are world coordinates, where the event is heard from.
namespace zenthra::scene {

// A shot of the enemy's own colour killed it, at `at`.
void enemyKilled(const glm::vec3& at);
// The kill that left no enemy alive, right after its enemyKilled.
void allEnemiesKilled();
// A shot of another colour reached the enemy at `at`.
void wrongColor(const glm::vec3& at);
// The lava or an enemy cost the player a life; `livesLeft` after it.
void lifeLost(int livesLeft);
// The player took the pickup at `at`, which gave `amount` shots.
void pickupTaken(int amount, const glm::vec3& at);
// A white shot struck the painted block at `at` and took its colour.
void ricochet(const glm::vec3& at);
// The player touched the exit while enemies live.
void exitStillLocked();
// A shot of `gunColor` left the gun at `at`, its spawn point.
void shotFired(const glm::vec3& gunColor, const glm::vec3& at);
// Enter left the start or the help screen.
void screenLeft();
// The game-over screen comes up.
void gameLost();
// The won screen comes up.
void exitReached();
// No shot, pickup or painted surface left can give `enemies` enemies their
// colour, `colorName`: the game can no longer be won.
void noWayToStop(const char* colorName, int enemies);
// The run ended, won or lost, after `time` of play ("m:ss.cc"). The line
// is the same when the run is played back from a recording, which never
// counts as a new best, so the best time shows on the won screen only.
void runEnded(const std::string& time);

}  // namespace zenthra::scene
