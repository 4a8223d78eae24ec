#pragma once

// The one place that pulls in the OpenGL entry points (GLEW) for the game.
#include <GL/glew.h>
