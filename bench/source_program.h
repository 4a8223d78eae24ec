#pragma once

#include "render/gl.h"

namespace zenthra::bench {

// A program linked from GLSL text; `geometry` may be null. A stage that does
// not compile or a program that does not link prints the driver's log and
// ends the process: a benchmark of a broken program would measure nothing.
GLuint buildSourceProgram(const char* vertex, const char* geometry, const char* fragment);

// A mipmapped, repeating 1024 x 1024 RGB texture of wooden planks, filtered
// trilinearly: the yardstick's diffuse texture.
GLuint createPlankTexture();

}  // namespace zenthra::bench
