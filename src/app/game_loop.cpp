#include "app/game_loop.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <malloc.h>
#include <sstream>

#include "app/best_time.h"
#include "app/controls.h"
#include "app/game_update.h"
#include "app/input.h"
#include "app/recorded_run.h"
#include "app/run_options.h"
#include "app/screen_settings.h"
#include "audio/sound_system.h"
#include "level/level.h"
#include "physics/physics_world.h"
#include "platform/ending_note.h"
#include "platform/fatal_error.h"
#include "platform/input_device.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "platform/window_size_limit.h"
#include "platform/x11_faults.h"
#include "render/gl.h"
#include "scene/camera.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::app {

using level::buildLevel;
using level::rebuildLevel;
using level::releaseLevel;
using level::startModelChecks;
using physics::installContactCallback;
using platform::fullScreen;
using platform::screenHeight;
using platform::screenWidth;

using audio::sound;
using platform::fatalError;

RenderScaleController renderScaleControl;

namespace {

// The game's name first, so that a taskbar or a window switcher shows it.
void showFrameRate(double dt)
{
    std::ostringstream title;
    title << "Zenthra " << 1.0f / static_cast<float>(dt);
    platform::setWindowTitle(title.str());
}

// A window larger than the driver can draw into would show its picture cut
// off at the driver's limit; to the player it is a window that did not open.
bool driverDrawsTheWholeWindow()
{
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    return screenWidth <= largest[0] && screenHeight <= largest[1];
}

// Why the game is silent, once a game, as soon as the player is in play to
// read it: the start screen is up when no output is found, and a screen may
// be up when the output goes.
bool silenceShown = false;

void showWhySilent()
{
    const char* line = sound.silenceLine();
    if (!line || silenceShown || aScreenIsUp())
        return;
    scene::showPlayer(line);
    silenceShown = true;
}

// The resolution line says what the settings asked for; when the display,
// the driver or the memory take less, one more line says what is used, and
// that becomes the size the level is drawn for.
void useFittedSize(const platform::FittedWindowSize& fitted)
{
    if (fitted.limit.empty())
        return;
    std::cerr << "zenthra: ScreenRes.ini asks for " << screenWidth << "x" << screenHeight
              << (fullScreen ? " full screen" : "") << "; using " << fitted.width << "x" << fitted.height << ", "
              << fitted.limit << std::endl;
    screenWidth = fitted.width;
    screenHeight = fitted.height;
}

// The window and its context at the settings' size, as far as the display,
// the driver and the memory take it. Only a context can tell what its driver
// draws; no frame has been drawn into the window before it is brought down
// to that, so none of its buffers has taken its memory yet.
void openFittedWindow()
{
    platform::FittedWindowSize fitted = platform::fitWindowSize(screenWidth, screenHeight, fullScreen);
    if (!platform::openWindow(fitted.width, fitted.height, fullScreen)) {
        platform::terminate();
        fatalError("Failed to open window");
    }
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        fatalError("Failed to initialize glew");
    if (!fullScreen) {
        const platform::FittedWindowSize drawn = platform::fitToTheDriver(fitted.width, fitted.height);
        if (!drawn.limit.empty()) {
            platform::resizeWindow(drawn.width, drawn.height);
            fitted = drawn;
        }
    }
    useFittedSize(fitted);
}

void reportGlError()
{
    if (glGetError() != GL_NO_ERROR)
        std::cout << "GL ERROR DETECTED!!!" << std::endl;
}

}  // namespace

void openGameWindow()
{
    if (!platform::init())
        fatalError("Failed to init glfw");
    readScreenSettings("ScreenRes.ini");
    readControls("Controls.ini");
    // The settings' size is the size the level is drawn for, its shape, the
    // mouse centre and the shadow faces. Whatever size a monitor or a window
    // manager gives the window, the picture is fitted into it frame by frame;
    // only a size the display could not show or the memory hold is brought down.
    openFittedWindow();
    // A monitor's mode past what the driver draws.
    if (!driverDrawsTheWholeWindow()) {
        platform::closeWindow();
        platform::terminate();
        fatalError("Failed to open window");
    }
    // GLEW's probing of a core context can leave an error behind; it is not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void openSound()
{
    sound.open();
    sound.loadSounds();
}

// glibc serves a large block from its heap once a block of that size has
// been freed, and trims a heap only from its top: game after game, the large
// blocks that model imports and image decoding take and free would ratchet
// the memory up. With a fixed threshold they come from the system and go
// back to it.
void returnLargeBlocksToTheSystem() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

double startLevel()
{
    returnLargeBlocksToTheSystem();
    platform::tickClock();
    const double lastTime = platform::time();
    sound.setVolume(soundVolume);
    sound.setMuted(false);
    renderScaleControl = autoRenderScale ? RenderScaleController(lowestAutoRenderScale)
                                         : RenderScaleController::fixedAt(fixedRenderScale);
    buildGame();
    return lastTime;
}

namespace {

// Nothing the level builds reads the input state, so its reset may come
// first; the level layer knows nothing of input. No message of an earlier
// game stays on the screen. The enemies' hums start as they are made,
// behind the start screen.
void prepareGame()
{
    resetInputState();
    resetUpdateState();
    scene::playerMessages.clear();
    silenceShown = false;
    sound.holdLoops(aScreenIsUp());
}

void armGame()
{
    installContactCallback();
    ::scene->showRunTime = showRunTime;
}

}  // namespace

void buildGame()
{
    prepareGame();
    buildLevel();
    armGame();
}

void playAgain()
{
    showStartScreen();
    prepareGame();
    rebuildLevel();
    armGame();
}

void listenFromCamera()
{
    sound.setListener(camera->position, camera->direction, camera->up);
    sound.holdLoops(aScreenIsUp());
    sound.update();
    showWhySilent();
}

void drawScreen()
{
    if (startScreenActive)
        ::scene->drawStartScreen();
    else if (helpScreenActive)
        ::scene->drawHelpScreen();
    else if (gameOver)
        ::scene->drawGameOverScreen();
    else if (gameWon)
        ::scene->drawWonScreen();
    else
        ::scene->render();
}

void beginFrame()
{
    int width = 0, height = 0;
    platform::framebufferSize(width, height);
    ::scene->frameView.layOut(width, height, screenWidth, screenHeight, renderScaleControl.scale());
    ::scene->frameView.clear();
}

void drawFrame()
{
    ::scene->renderShadowMaps();
    drawScreen();
}

void adaptRenderScale(double seconds)
{
    if (aScreenIsUp() || !renderScaleControl.watch(seconds))
        return;
    const float scale = renderScaleControl.scale();
    std::cerr << "zenthra: render scale " << scale << ", " << std::lround(screenWidth * scale) << "x"
              << std::lround(screenHeight * scale) << " of " << screenWidth << "x" << screenHeight
              << ": the frames took " << std::setprecision(3) << renderScaleControl.medianBeforeChange() * 1000.0
              << " ms" << std::setprecision(6) << std::endl;
}

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool runFrame(double& lastTime)
{
    // The render scale answers to how long this machine takes to draw a
    // frame. The game's clock will not do: a recording played back brings
    // its own frame times, and played at its pace it waits for them.
    const auto drawingStart = std::chrono::steady_clock::now();
    platform::tickClock();
    // A window another client has destroyed is drawn into no more: the
    // driver's threads would write into buffers that went with it.
    const bool drawable = !platform::x11WindowLost();
    if (drawable)
        beginFrame();
    const double now = platform::time();
    const double dt = now - lastTime;
    lastTime = now;
    showFrameRate(dt);

    handleInput();
    updateGame(dt);
    listenFromCamera();
    if (drawable) {
        drawFrame();
        platform::showFrame();
    }
    const double drawingSeconds = secondsSince(drawingStart);
    platform::pollEvents();
    reportGlError();
    adaptRenderScale(drawingSeconds);
    // Between frames, where no object of the level is in use.
    if (playAgainAsked)
        playAgain();
    return !platform::keyDown(platform::KEY_ESC) && platform::windowOpen() && !platform::inputEnded();
}

void cleanUp()
{
    recordedRun.finish();
    releaseLevel();
    sound.shutdown();
}

int runGame(int argc, char** argv, const std::function<void()>& levelBuilt)
{
    platform::endWithTheLauncher();
    RunOptions options;
    std::string error;
    if (!parseRunOptions(argc, argv, options, error)) {
        std::cerr << "zenthra: " << error << "\n" << kUsage;
        return 2;
    }
    if (options.mode == RunOptions::Mode::Help || options.mode == RunOptions::Mode::Version) {
        std::cout << (options.mode == RunOptions::Mode::Help ? kUsage : "zenthra " + std::string(kGameVersion) + "\n");
        return 0;
    }
    if (!recordedRun.prepare(options, error)) {
        std::cerr << "zenthra: " << error << std::endl;
        return 1;
    }
    bestTime.load(BestTime::defaultPath());
    startModelChecks();
    openGameWindow();
    openSound();
    recordedRun.beforeLevel();
    double lastTime = startLevel();
    if (levelBuilt)
        levelBuilt();
    recordedRun.afterLevel(lastTime);
    while (runFrame(lastTime)) {
    }
    cleanUp();
    platform::terminate();
    if (platform::x11ConnectionLost()) {
        std::cerr << "zenthra: the display connection was lost" << std::endl;
        return kDisplayLostStatus;
    }
    return 0;
}

}  // namespace zenthra::app
