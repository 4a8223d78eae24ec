#include "app/game_update.h"

void updateGame(double) {}

