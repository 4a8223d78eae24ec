#include "app/input.h"

void handleInput() {}

