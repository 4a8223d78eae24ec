#pragma once

#include <functional>

#include "app/render_scale_controller.h"

namespace zenthra::app {

// The render scale of the frames to come: automatic or the player's fixed
// number from the controls file, set anew by startLevel.
extern RenderScaleController renderScaleControl;

// Start-up up to a current OpenGL context: window library, settings file,
// window, OpenGL entry points. Any failure ends the game.
void openGameWindow();

// Opens the default sound output and loads the sounds from the working
// directory. Without an output the game says so in one line on standard
// error and plays on in silence.
void openSound();

// Sets the sound's volume and the render scale from the controls file and
// unmutes the sound, then builds the game. Returns the clock reading taken
// just before the level was built, which the first frame's time measurement
// starts from.
double startLevel();

// Resets the input state and the messages, builds the level and arms the
// contact callback.
void buildGame();

// Ends the level and builds it afresh, the start screen up: lives, shots,
// enemies, pickups, door and the run's time as at the program's start. The
// sound, the render scale and the clock go on.
void playAgain();

// After the camera's update: the player hears from the eye, facing its
// view, and the enemies' hums only while no screen is up. When the game is
// silent (no output, or the output lost) the screen says why, once, in play.
void listenFromCamera();

// The first screen whose flag is set, or else the level from the eye.
void drawScreen();

// Before anything of a frame is drawn: lays the frame out for the window's
// framebuffer as it is now and the render scale, and clears it.
void beginFrame();

// The drawing of one frame: the shadow pass, then drawScreen.
void drawFrame();

// After the drawing of a frame that showed the level: hands the real time
// it took, `seconds`, to the automatic render scale, which says so in one
// line on standard error when it chooses another.
void adaptRenderScale(double seconds);

// One frame: input, update, shadow pass, one screen or the level, swap,
// OpenGL error check, the render scale adapted to the real time from the
// frame's start to its swap, whatever the game's clock says. `lastTime` is the previous
// frame's clock reading. False once Escape is down, the window has closed
// or a recording played back has ended.
bool runFrame(double& lastTime);

// Finishes a recorded run, releases the level, in the order the objects
// depend on each other, then the sound.
void cleanUp();

// The game's status when the X server dropped its connection (a server that
// went away, a client killed by another): Xlib's own for that end, so that a
// launcher does not take a display that went away for a player who quit.
constexpr int kDisplayLostStatus = 1;

// The whole program: the command line, start-up, frames until the player
// quits, teardown. Without arguments the game is played as it is; the
// options record a run or play one back (run_options.h). `levelBuilt`, when
// given, runs once the level is built, before the first frame: a program
// that starts the game elsewhere than at its start, as a test does. Returns
// 0 after Escape or a closed window, kDisplayLostStatus when the display
// went away, after one line that says so.
int runGame(int argc, char** argv, const std::function<void()>& levelBuilt = {});

}  // namespace zenthra::app
