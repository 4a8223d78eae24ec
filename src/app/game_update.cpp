#include "app/game_update.h"

namespace zenthra {

void updateGame(double) {}

}  // namespace zenthra
