/*
 * Holds the single definition of the size and mode, windowed at 800 x 600 until something assigns
 * them.
 */
#include "platform/screen_size.h"

namespace zenthra::platform {

int screenWidth = 800;
int screenHeight = 600;
bool fullScreen = false;

}  // namespace zenthra::platform
