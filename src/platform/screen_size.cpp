#include "platform/screen_size.h"

int screenWidth = 800;
int screenHeight = 600;
bool fullScreen = false;
