/*
 * Polls keyboard and mouse once a frame and turns them into camera angles, a velocity for the
 * player's body, shots and the flags that choose the screen. The state lives in globals shared
 * with the frame loop and the world update, which sets gameOver and gameWon itself. handleInput
 * fixes the order: the view turns first, so walking goes by the look vectors just updated. The
 * Held flags, kept between frames, make one press of a key that stays down.
 */
#include "app/input.h"

#include <cstdlib>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "app/controls.h"
#include "app/game_loop.h"
#include "audio/sound_system.h"
#include "platform/ending_note.h"
#include "platform/input_device.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "scene/ammunition.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/game_events.h"
#include "scene/gun.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::app {

using namespace platform;  // key codes
using render::Texture;
using scene::kBlue;
using scene::kGreen;
using scene::kRed;
using scene::kWhite;

bool startScreenActive = true;
bool helpScreenActive = false;
bool gameOver = false;
bool gameWon = false;

bool aScreenIsUp() { return startScreenActive || helpScreenActive || gameOver || gameWon; }

void showStartScreen()
{
    startScreenActive = true;
    helpScreenActive = gameOver = gameWon = false;
}

bool playAgainAsked = false;
bool stuck = false;

glm::vec3 gunColor(1.0f, 1.0f, 1.0f);
float mouseSpeed = 0.005f;
float moveSpeed = 8.0f;
bool jumping = false;
double jumpTime = 0.0;
bool triggerHeld = false;
bool wireframeKeyHeld = false;
bool cullingKeyHeld = false;
bool muteKeyHeld = false;
bool enterKeyHeld = false;

namespace {

// A move that would tip the pitch to ±1 or past it is dropped, not clamped.
// The player's sensitivity scales both turns; inverted look flips the pitch.
void look()
{
    int mouseX = 0, mouseY = 0;
    platform::mousePosition(mouseX, mouseY);
    // The cursor goes back to this point each frame, so its distance from here is the movement
    // since the last one. RecordedRun::afterLevel starts recordings and playbacks from the same
    // integer halves; the two must agree. At sensitivity 1, a cursor 100 pixels left of centre
    // adds 100 * 0.005 = 0.5 radians.
    const int centreX = screenWidth / 2;
    const int centreY = screenHeight / 2;
    platform::setMousePosition(centreX, centreY);
    const float turn = mouseSpeed * mouseSensitivity;
    const float pitchTurn = invertLook ? -turn : turn;
    camera->horizontalAngle += static_cast<float>(centreX - mouseX) * turn;
    const float pitch = camera->verticalAngle + static_cast<float>(centreY - mouseY) * pitchTurn;
    // From a pitch of 0.98, a move of 0.03 would give 1.01, so the pitch stays 0.98; the
    // horizontal turn still counts.
    if (pitch > -1.0f && pitch < 1.0f)
        camera->verticalAngle = pitch;
    camera->updateLookVectors();
}

// Half speed from the start of a jump until Space is up and a second has
// passed; only then can the next jump start.
float jumpSpeedFactor(float& verticalSpeed)
{
    // The upward speed goes back through the reference, and walk() hands it to the body.
    if (platform::keyDown(KEY_SPACE) && !jumping) {
        verticalSpeed = 5.0f;
        jumping = true;
        jumpTime = platform::time();
    }
    if (!jumping)
        return 1.0f;
    // Space let go after 0.4 s still leaves half speed until the second is over; Space held for 3
    // s keeps it for all three, without a second jump.
    if (platform::time() - jumpTime > 1.0 && !platform::keyDown(KEY_SPACE)) {
        jumping = false;
        return 1.0f;
    }
    return 0.5f;
}

// Sets the body's velocity outright, so the player stops at once when no key is down. The vertical
// speed is read from the body and written back, or a fall would be cut short.
void walk()
{
    btRigidBody* body = camera->getRigidBody();
    float vy = body->getLinearVelocity().y();
    float vx = 0.0f, vz = 0.0f;
    const float f = jumpSpeedFactor(vy);
    if (platform::keyDown(KEY_W)) {
        const float sprint = platform::keyDown(KEY_LSHIFT) ? 2.0f : 1.0f;
        // Assigns where the other keys add or subtract, so W must stay first. Shift counts for W
        // alone: with S also down, 2 - 1 leaves plain walking speed forward.
        vx = camera->direction.x * sprint * f;
        vz = camera->direction.z * sprint * f;
    }
    if (platform::keyDown(KEY_S)) {
        vx -= camera->direction.x * f;
        vz -= camera->direction.z * f;
    }
    if (platform::keyDown(KEY_A)) {
        vx -= camera->right.x * f;
        vz -= camera->right.z * f;
    }
    if (platform::keyDown(KEY_D)) {
        vx += camera->right.x * f;
        vz += camera->right.z * f;
    }
    body->setLinearVelocity(btVector3(moveSpeed * vx, vy, moveSpeed * vz));
}

// Colour and skin change together, so the gun in view shows what the next shot takes.
void setGunColor(const glm::vec3& color, Texture* skin)
{
    gunColor = color;
    gun->setTexture(skin);
}

// One shot per press: the trigger stays held until the button is up.
void shoot()
{
    // When fireShot returns false the trigger does not count as held, and a button still down
    // tries again next frame.
    if (platform::mouseButtonDown(MOUSE_BUTTON_LEFT) && !triggerHeld)
        triggerHeld = scene::fireShot(gunColor);
    if (!platform::mouseButtonDown(MOUSE_BUTTON_LEFT))
        triggerHeld = false;
}

// Leaves from inside handleInput, so the rest of the frame never runs and runGame does not return.
// The level is released before the platform is shut down, while there is still a context to
// release it in.
[[noreturn]] void endFromFinalScreen(const char* word)
{
    cleanUp();
    platform::terminate();
    platform::noteEnding(word);
    std::exit(-1);
}

void screenFlow()
{
    // Taken before Enter clears the flags: afterwards nothing would tell that a screen had been
    // up.
    const bool onAScreen = startScreenActive || helpScreenActive;
    if (platform::keyDown(KEY_ENTER))
        startScreenActive = false;
    if (platform::keyDown(KEY_ENTER))
        helpScreenActive = false;
    if (onAScreen && !startScreenActive && !helpScreenActive && !enterKeyHeld)
        scene::screenLeft();
    // Updated only after the test above, which needs last frame's value to tell a new press from a
    // held key.
    enterKeyHeld = platform::keyDown(KEY_ENTER);
    if (platform::keyDown(KEY_ENTER) && gameOver)
        endFromFinalScreen("game-over");
    if (platform::keyDown(KEY_ENTER) && gameWon)
        endFromFinalScreen("won");
    if (platform::keyDown(KEY_R) && (gameOver || gameWon || stuck))
        playAgainAsked = true;
}

// Runs after shoot(), so a colour picked now goes to a later frame's shot. White needs no
// ammunition. With several number keys down, the last one that passes its test wins.
void chooseColor()
{
    if (platform::keyDown(KEY_1))
        setGunColor(kWhite, gunWhiteTexture);
    if (platform::keyDown(KEY_2) && camera->hasAmmo(kRed))
        setGunColor(kRed, gunRedTexture);
    if (platform::keyDown(KEY_3) && camera->hasAmmo(kGreen))
        setGunColor(kGreen, gunGreenTexture);
    if (platform::keyDown(KEY_4) && camera->hasAmmo(kBlue))
        setGunColor(kBlue, gunBlueTexture);
}

// True once per press of `key`, however long it is held.
bool pressedOnce(int key, bool& held)
{
    // A key down for three frames gives true, false, false; letting go arms it again. Each key
    // needs a flag of its own.
    if (platform::keyDown(key) && !held) {
        held = true;
        return true;
    }
    if (!platform::keyDown(key))
        held = false;
    return false;
}

void tellSwitch(const char* name, bool on) { scene::tellPlayer(std::string(name) + (on ? " - ON" : " - OFF")); }

void toggleOnPress(int key, bool& held, bool& setting, const char* name)
{
    if (pressedOnce(key, held)) {
        setting = !setting;
        tellSwitch(name, setting);
    }
}

// Without an output there is nothing to unmute: M says so instead of
// claiming the sound is on.
void muteOnPress()
{
    if (!pressedOnce(KEY_M, muteKeyHeld))
        return;
    if (!audio::sound.active()) {
        scene::tellPlayer("SOUND - OFF: no sound device");
        return;
    }
    audio::sound.toggleMute();
    tellSwitch("SOUND", !audio::sound.muted());
}

}  // namespace

// Leaves the four screen flags as they are; showStartScreen sets those.
void resetInputState()
{
    jumpTime = 0.0;
    gunColor = glm::vec3(1.0f, 1.0f, 1.0f);
    wireframeKeyHeld = cullingKeyHeld = muteKeyHeld = enterKeyHeld = jumping = triggerHeld = false;
    playAgainAsked = stuck = false;
    moveSpeed = 8.0f;
    mouseSpeed = 0.005f;
}

void handleInput()
{
    look();
    walk();
    shoot();
    screenFlow();
    chooseColor();
    // Comes after screenFlow, so with Enter and F1 both down the help screen stays up.
    if (platform::keyDown(KEY_F1) && !gameOver)
        helpScreenActive = true;
    toggleOnPress(KEY_F3, wireframeKeyHeld, ::scene->wireframeMode, "WIREFRAME MODE");
    toggleOnPress(KEY_F8, cullingKeyHeld, ::scene->frustumCulling, "VIEW FRUSTUM CULLING");
    muteOnPress();
}

}  // namespace zenthra::app
