// The real game, started on its game-over screen, or on its won screen when
// ZENTHRA_TEST_FINAL_SCREEN is "won": what a launcher meets when the player
// ends the game there, without the minutes of play that lead to it.
#include <cstdlib>
#include <string>

#include "app/game_loop.h"
#include "app/input.h"

using zenthra::app::gameOver;
using zenthra::app::gameWon;
using zenthra::app::runGame;
using zenthra::app::startScreenActive;

int main(int argc, char** argv)
{
    const char* screen = std::getenv("ZENTHRA_TEST_FINAL_SCREEN");
    startScreenActive = false;
    (screen && std::string(screen) == "won" ? gameWon : gameOver) = true;
    return runGame(argc, argv);
}
