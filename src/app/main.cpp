/*
 * Hands the command line to runGame and returns its status.
 */
#include "app/game_loop.h"

int main(int argc, char** argv) { return zenthra::app::runGame(argc, argv); }
