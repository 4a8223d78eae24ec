#pragma once

// Start-up up to a current OpenGL context: window library, settings file,
// window, OpenGL entry points. Any failure ends the game.
void openGameWindow();

// Opens the default sound output and loads the sounds from the working
// directory. Without an output the game says so in one line on standard
// error and plays on in silence.
void openSound();

// Resets the input state, sets the sound's volume from the controls file
// and unmutes it, builds the level and arms the contact callback. Returns
// the clock reading taken just before the level was built, which the first
// frame's time measurement starts from.
double startLevel();

// After the camera's update: the player hears from the eye, facing its
// view, and the enemies' hums only while no screen is up. When the game is
// silent (no output, or the output lost) the screen says why, once, in play.
void listenFromCamera();

// The first screen whose flag is set, or else the level from the eye.
void drawScreen();

// The drawing of one frame: the shadow pass, then drawScreen.
void drawFrame();

// One frame: input, update, shadow pass, one screen or the level, swap,
// OpenGL error check. `lastTime` is the previous frame's clock reading.
// False once Escape is down or the window has closed.
bool runFrame(double& lastTime);

// Releases the level, in the order the objects depend on each other, then the sound.
void cleanUp();

// The whole program: start-up, frames until the player quits, teardown.
int runGame();
