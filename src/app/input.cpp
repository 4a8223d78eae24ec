#include "app/input.h"

namespace zenthra {

void handleInput() {}

}  // namespace zenthra
