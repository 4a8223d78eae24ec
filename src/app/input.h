#pragma once

#include <glm/glm.hpp>

namespace zenthra::app {

// Which screen is up. The frame loop draws the first flag that is set, in
// this order; the world stands still while any of them is set.
extern bool startScreenActive;
extern bool helpScreenActive;
extern bool gameOver;
extern bool gameWon;
// Any of them set: the world is held, and with it the enemies' hums.
bool aScreenIsUp();
// The screens as the program starts them: the start screen up, no other.
void showStartScreen();

// R was pressed where it plays again: on the game-over or won screen, or
// once the game has said that an enemy can no longer be stopped. The frame
// loop builds the level afresh after the frame.
extern bool playAgainAsked;
// An enemy's colour can no longer be had: R plays again during play too.
extern bool stuck;

// Input state kept from one frame to the next; resetInputState sets the
// start values.
extern glm::vec3 gunColor;  // the colour the next shot takes
extern float mouseSpeed;    // radians of turn per pixel of mouse movement
extern float moveSpeed;     // walking speed, units per second
extern bool jumping;
extern double jumpTime;   // clock reading when the current jump started
extern bool triggerHeld;  // the left button has fired and is not yet released
extern bool wireframeKeyHeld;
extern bool cullingKeyHeld;
extern bool muteKeyHeld;
// Enter is read while down, as the screens have it; the sound it makes
// on leaving a screen is made once per press.
extern bool enterKeyHeld;

// The start values of the input state: a white gun, walking and mouse
// speeds, no jump, no key or button held. Called right before the level
// is built.
void resetInputState();

// Polls keyboard and mouse once per frame, on every screen, and turns them
// into looking, walking, shooting, colour choice, the render toggles, the
// mute key and the screen flow.
void handleInput();

}  // namespace zenthra::app
