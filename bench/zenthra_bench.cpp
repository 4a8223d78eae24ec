// The real game on this machine's OpenGL: the real level, shaders, textures,
// models and physics, driven by a fixed route on the real clock. Prints one
// figure per line as "BENCH <name> <value>". Run it in the runtime folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "app/controls.h"
#include "app/game_loop.h"
#include "app/game_update.h"
#include "app/input.h"
#include "app/screen_settings.h"
#include "audio/sound_system.h"
#include "bench_clock.h"
#include "bench_route.h"
#include "gpu_timer.h"
#include "level/level.h"
#include "lit_layer_bench.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "real_clock_input.h"
#include "render/frame_picture.h"
#include "render/gl.h"
#include "render/model_checker.h"
#include "scene/ammunition.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/physical_scene_object.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

using zenthra::app::adaptRenderScale;
using zenthra::app::autoRenderScale;
using zenthra::app::beginFrame;
using zenthra::app::cleanUp;
using zenthra::app::drawScreen;
using zenthra::app::fixedRenderScale;
using zenthra::app::gameOver;
using zenthra::app::gameWon;
using zenthra::app::gunColor;
using zenthra::app::handleInput;
using zenthra::app::helpScreenActive;
using zenthra::app::listenFromCamera;
using zenthra::app::lowestAutoRenderScale;
using zenthra::app::mouseSpeed;
using zenthra::app::openSound;
using zenthra::app::readScreenSettings;
using zenthra::app::renderScaleControl;
using zenthra::app::RenderScaleController;
using zenthra::app::startLevel;
using zenthra::app::startScreenActive;
using zenthra::app::triggerHeld;
using zenthra::app::updateGame;
using zenthra::level::startModelChecks;
using zenthra::physics::dynamicsWorld;
using zenthra::physics::toGlm;
using zenthra::physics::worldSeconds;
using zenthra::platform::fullScreen;
using zenthra::platform::screenHeight;
using zenthra::platform::screenWidth;
using zenthra::render::modelChecker;
using zenthra::render::saveFramePicture;
using zenthra::scene::kWhite;

namespace platform = zenthra::platform;
using namespace zenthra::bench;

namespace {

struct Options {
    int width = 0;
    int height = 0;
    int projectiles = 0;
    // Folder for PNG frames along the route; none when empty. Taking them
    // runs the game on a fixed 1/60 s clock, so that two builds show the
    // same frames, and its timings do not stand for the real game's.
    std::string shotDir;
    // The game's own sound on the default output, which mixes on a thread of
    // its own as for a player; without it the run is silent and opens none.
    bool sound = false;
    // Repetitions of each full-window lit layer; none when 0. With
    // `layersOnly` the route is not run and only the layers are reported.
    int layerRepetitions = 40;
    bool layersOnly = false;
    // Minutes of long play after the route; none when 0.
    int minutes = 0;
    // The player's default unless given: chosen from the frame times, going
    // no lower than `lowestRenderScale`.
    bool autoRenderScale = true;
    float renderScale = 1.0f;
    float lowestRenderScale = RenderScaleController::kDefaultLowest;
};

constexpr int kStartScreenFrames = 30;
constexpr int kLevelWarmUpFrames = 60;
// The world stands still for the first two seconds of the clock.
constexpr double kWorldStartsAt = 2.0;
constexpr int kFloorFrames = 300;
constexpr int kShotEvery = 60;

[[noreturn]] void usage()
{
    std::cerr << "usage: zenthra_bench [--size WxH] [--projectiles N] [--shots DIR] [--sound] [--layer-reps N] "
                 "[--layers-only] [--minutes N] [--render-scale S|auto|\"auto LOWEST\"]\n";
    std::exit(2);
}

// A scale the controls file would take.
float parseScale(const std::string& value)
{
    char* end = nullptr;
    const float scale = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(scale >= RenderScaleController::kLowest) || scale > 1.0f)
        usage();
    return scale;
}

// "auto", "auto" and its lowest scale, or a fixed scale, as in the controls file.
void parseRenderScale(const std::string& value, Options& options)
{
    options.autoRenderScale = value.rfind("auto", 0) == 0;
    if (!options.autoRenderScale) {
        options.renderScale = parseScale(value);
        return;
    }
    if (value == "auto")
        return;
    const size_t lowest = value.find_first_not_of(' ', 4);
    if (lowest == std::string::npos || lowest == 4)
        usage();
    options.lowestRenderScale = parseScale(value.substr(lowest));
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sound") {
            options.sound = true;
            continue;
        }
        if (arg == "--layers-only") {
            options.layersOnly = true;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16)
                usage();
        } else if (arg == "--projectiles") {
            options.projectiles = std::atoi(value);
            if (options.projectiles < 0)
                usage();
        } else if (arg == "--layer-reps") {
            options.layerRepetitions = std::atoi(value);
            if (options.layerRepetitions < 0)
                usage();
        } else if (arg == "--shots") {
            options.shotDir = value;
        } else if (arg == "--minutes") {
            options.minutes = std::atoi(value);
            if (options.minutes < 1)
                usage();
        } else if (arg == "--render-scale") {
            parseRenderScale(value, options);
        } else {
            usage();
        }
    }
    return options;
}

double bootClockSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// When the kernel started this process, on the boot clock (10 ms steps).
double processStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields after it may not.
    std::size_t at = text.rfind(')');
    if (at == std::string::npos)
        return bootClockSeconds();
    at += 2;
    // Field 22 is the start time; the text after ')' begins at field 3.
    for (int field = 3; field < 22; ++field)
        at = text.find(' ', at) + 1;
    return std::stod(text.substr(at)) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void report(const char* name, double value) { std::printf("BENCH %s %.3f\n", name, value); }

// The game's own start-up, with the window size from the command line
// instead of the settings file when one is given.
void openBenchWindow(const Options& options)
{
    if (!platform::init()) {
        std::cerr << "no display: run under xvfb-run\n";
        std::exit(1);
    }
    readScreenSettings("ScreenRes.ini");
    fullScreen = false;
    if (options.width > 0) {
        screenWidth = options.width;
        screenHeight = options.height;
    }
    if (!platform::openWindow(screenWidth, screenHeight, false)) {
        std::cerr << "cannot open a " << screenWidth << "x" << screenHeight << " window\n";
        std::exit(1);
    }
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "glewInit failed\n";
        std::exit(1);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Projectiles that stay in flight for the whole run: they hover without
// gravity in a grid in the air of the first room, above the player's and the
// enemies' reach, in the physics world like any shot, and are drawn every
// frame. The grid leaves out the band the high enemy patrols.
void addHoveringProjectiles(int count)
{
    int added = 0;
    for (float y = 2.25f; y < 4.5f && added < count; y += 0.5f) {
        for (float z = -9.25f; z < 7.5f && added < count; z += 0.5f) {
            if (z > -1.0f && z < 1.0f)
                continue;
            for (float x = 0.75f; x < 9.5f && added < count; x += 0.5f) {
                auto* shot = new zenthra::scene::Ammunition(0.1f, x, y, z);
                btRigidBody* body = shot->getRigidBody();
                body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body->setGravity(btVector3(0, 0, 0));
                body->setActivationState(DISABLE_DEACTIVATION);
                shot->update(0.0);
                scene->addProjectile(shot);
                ++added;
            }
        }
    }
    if (added < count)
        std::cerr << "room for only " << added << " hovering projectiles\n";
}

struct Samples {
    std::vector<double> frameMs;
    std::vector<double> updateMs;
    // Application-thread time of each pass: the software rasteriser's
    // vertex and geometry stages run there, its fragment stage elsewhere.
    std::vector<double> shadowSubmitMs;
    std::vector<double> mainSubmitMs;
    // Processor time of each frame: the application thread's own (its waits
    // for the rasteriser left out) and the other threads' (the rasteriser's).
    std::vector<double> gameThreadCpuMs;
    std::vector<double> otherThreadsCpuMs;
    int framesWithGlError = 0;
};

// Processor time over wall time across the measured frames: the cores the
// game kept busy on average. Below the cores it may use, the rest waited:
// the rasteriser's threads for the game's thread to hand them a batch, or
// the game's thread and one of them for the other to finish its tiles.
double coresBusy(const Samples& s)
{
    double cpu = 0.0, wall = 0.0;
    for (std::size_t i = 0; i < s.frameMs.size(); ++i) {
        cpu += s.gameThreadCpuMs[i] + s.otherThreadsCpuMs[i];
        wall += s.frameMs[i];
    }
    return wall > 0.0 ? cpu / wall : 0.0;
}

// One frame of the game's own loop, with the clocks around its parts.
// `measured` says whether its figures count.
class BenchFrame {
public:
    explicit BenchFrame(double startTime) : lastTime(startTime) {}

    void run(bool measured, const std::string& shotPath)
    {
        const double start = nowMs();
        const double threadCpuStart = threadCpuMs();
        const double processCpuStart = processCpuMs();
        beginFrame();
        const double now = platform::time();
        const double dt = now - lastTime;
        lastTime = now;
        std::ostringstream title;
        title << 1.0f / static_cast<float>(dt);
        platform::setWindowTitle(title.str());

        const double updateStart = nowMs();
        handleInput();
        updateGame(dt);
        listenFromCamera();
        const double updateEnd = nowMs();

        const double shadowStart = nowMs();
        shadowTimer.begin(measured);
        scene->renderShadowMaps();
        shadowTimer.end();
        const double mainStart = nowMs();
        mainTimer.begin(measured);
        drawScreen();
        mainTimer.end();
        const double mainEnd = nowMs();
        if (!shotPath.empty()) {
            glReadBuffer(GL_BACK);
            saveFramePicture(shotPath, screenWidth, screenHeight);
        }

        platform::swapBuffers();
        const bool glError = glGetError() != GL_NO_ERROR;
        adaptRenderScale((nowMs() - start) / 1000.0);
        if (!measured)
            return;
        samples.frameMs.push_back(nowMs() - start);
        samples.updateMs.push_back(updateEnd - updateStart);
        samples.shadowSubmitMs.push_back(mainStart - shadowStart);
        samples.mainSubmitMs.push_back(mainEnd - mainStart);
        const double threadCpu = threadCpuMs() - threadCpuStart;
        samples.gameThreadCpuMs.push_back(threadCpu);
        samples.otherThreadsCpuMs.push_back(processCpuMs() - processCpuStart - threadCpu);
        samples.framesWithGlError += glError ? 1 : 0;
    }

    void finish()
    {
        shadowTimer.finish();
        mainTimer.finish();
    }

    Samples samples;
    GpuTimer shadowTimer;
    // The main pass's first lit draw reads the shadow cube, so it cannot be
    // done before the shadow pass is.
    GpuTimer mainTimer{&shadowTimer};

private:
    double lastTime;
};

// An empty frame in the same window: the least any frame costs here.
std::vector<double> floorFrames()
{
    std::vector<double> ms;
    for (int i = 0; i < kFloorFrames + kLevelWarmUpFrames; ++i) {
        const double start = nowMs();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        platform::swapBuffers();
        if (i >= kLevelWarmUpFrames)
            ms.push_back(nowMs() - start);
    }
    return ms;
}

// One full-window layer of each lit program: what its pixels cost alone.
void reportLitLayers(int repetitions)
{
    if (repetitions == 0)
        return;
    LitLayerBench layers;
    for (const LayerTiming& layer : layers.run(repetitions)) {
        report(("layer_ms_" + layer.name).c_str(), layer.gpuMs);
        report(("layer_wall_ms_" + layer.name).c_str(), layer.wallMs);
    }
}

std::size_t projectilesInFlight() { return scene->projectiles.size(); }

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What a minute of long play took, and what the world held at its end.
struct PlayedMinute {
    std::vector<double> frameMs;
    double residentMb = 0.0;
    std::size_t projectiles = 0;
    int bodies = 0;
    std::size_t messages = 0;
    int enemies = 0;
    int shots = 0;
};

// Whether an enemy is within 25 degrees of the view: a shot fired now could
// hit it. The long play spares the enemies, so that the level keeps its
// seven, their hums and its load for the whole run.
bool enemyNearTheLineOfFire()
{
    const float widest = std::cos(glm::radians(25.0f));
    for (zenthra::scene::SceneObject* object : scene->objects) {
        auto* enemy = dynamic_cast<zenthra::scene::Enemy*>(object);
        if (!enemy)
            continue;
        const glm::vec3 at = zenthra::physics::toGlm(enemy->getRigidBody()->getWorldTransform().getOrigin());
        if (glm::dot(glm::normalize(at - camera->position), glm::normalize(camera->direction)) > widest)
            return true;
    }
    return false;
}

// Where each round of long play starts: the player's body, at rest, and its view.
struct RoundStart {
    btTransform body;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

RoundStart whereThePlayerIs()
{
    return {camera->getRigidBody()->getWorldTransform(), camera->horizontalAngle, camera->verticalAngle};
}

void putThePlayerAt(const RoundStart& start)
{
    btRigidBody* body = camera->getRigidBody();
    body->setWorldTransform(start.body);
    body->getMotionState()->setWorldTransform(start.body);
    body->setLinearVelocity(btVector3(0, 0, 0));
    camera->horizontalAngle = start.yaw;
    camera->verticalAngle = start.pitch;
}

// One frame of a ten-second round of play, repeated from the same place, so
// that every round shows the same views: walking forward and back on a wide
// curve with a jump every two seconds, a white shot every tenth of a second
// while no enemy is near the line of fire, and every two and a half seconds
// the gun red, green or blue for half a second. Only white shots, so that no
// block is painted to colour the shots off it; the counted colours and the
// lives are topped up, as pickups would, so that the game never runs dry or
// ends.
void playLongRoundFrame(RealClockInput& input, int frame, const RoundStart& start, int centreX, int centreY)
{
    constexpr int kRound = 600;
    const int f = frame % kRound;
    if (f == 0)
        putThePlayerAt(start);
    input.setMousePosition(centreX + (f < kRound / 2 ? 6 : -6), centreY + (f % 120 < 60 ? 1 : -1));
    input.setKey(platform::KEY_W, f < 200);
    input.setKey(platform::KEY_S, f >= 300 && f < 500);
    input.setKey(platform::KEY_SPACE, f % 120 < 5);
    const int colourKeys[] = {platform::KEY_2, platform::KEY_3, platform::KEY_4};
    input.setKey(colourKeys[(frame / 150) % 3], frame % 150 < 2);
    input.setKey(platform::KEY_1, frame % 150 >= 30 && frame % 150 < 32);
    for (int* ammo : {&camera->redAmmo, &camera->greenAmmo, &camera->blueAmmo})
        *ammo = std::max(*ammo, 4);
    camera->lives = 3;
    input.setButton(platform::MOUSE_BUTTON_LEFT,
                    f % 6 == 0 && gunColor == zenthra::scene::kWhite && !enemyNearTheLineOfFire());
}

void reportMinute(const char* which, const PlayedMinute& minute)
{
    const std::string prefix = std::string("long_") + which + "_minute_";
    report((prefix + "frame_ms").c_str(), percentile(minute.frameMs, 0.5));
    report((prefix + "frame_ms_p95").c_str(), percentile(minute.frameMs, 0.95));
    report((prefix + "rss_mb").c_str(), minute.residentMb);
    std::printf("BENCH %sframes %zu\n", prefix.c_str(), minute.frameMs.size());
    std::printf("BENCH %sshots %d\n", prefix.c_str(), minute.shots);
    std::printf("BENCH %sprojectiles %zu\n", prefix.c_str(), minute.projectiles);
    std::printf("BENCH %sbodies %d\n", prefix.c_str(), minute.bodies);
    std::printf("BENCH %smessages %zu\n", prefix.c_str(), minute.messages);
    std::printf("BENCH %senemies %d\n", prefix.c_str(), minute.enemies);
}

// `minutes` of the round on the real clock. Every minute is also told on
// standard error as it ends, to see how it goes.
std::vector<PlayedMinute> playMinutes(BenchFrame& frame, RealClockInput& input, int minutes, const RoundStart& round,
                                      int centreX, int centreY, const char* what)
{
    std::vector<PlayedMinute> played(static_cast<std::size_t>(minutes));
    const double start = nowMs();
    for (int i = 0;; ++i) {
        const std::size_t minute = static_cast<std::size_t>((nowMs() - start) / 60000.0);
        if (minute >= played.size())
            break;
        playLongRoundFrame(input, i, round, centreX, centreY);
        const bool triggerWasHeld = triggerHeld;
        const double frameStart = nowMs();
        frame.run(false, "");
        PlayedMinute& now = played[minute];
        now.frameMs.push_back(nowMs() - frameStart);
        now.shots += !triggerWasHeld && triggerHeld ? 1 : 0;
        now.residentMb = residentMegabytes();
        now.projectiles = projectilesInFlight();
        now.bodies = dynamicsWorld->getNumCollisionObjects();
        now.messages = zenthra::scene::playerMessages.size();
        now.enemies = zenthra::scene::enemyCount;
        if ((nowMs() - start) / 60000.0 >= static_cast<double>(minute + 1))
            std::fprintf(stderr,
                         "%s minute %zu: %zu frames, median %.1f ms, %d shots, %zu projectiles, %d bodies, "
                         "%d enemies, %.1f MB\n",
                         what, minute + 1, now.frameMs.size(), percentile(now.frameMs, 0.5), now.shots, now.projectiles,
                         now.bodies, now.enemies, now.residentMb);
    }
    input.releaseAll();
    return played;
}

// The level ended as the game ends it and built afresh in this process, on
// its start screen, as the program starts it; returns the clock reading the
// first frame's time starts from.
double buildFreshLevel(bool withSound)
{
    cleanUp();
    if (withSound)
        openSound();
    startScreenActive = true;
    helpScreenActive = gameOver = gameWon = false;
    zenthra::scene::enemyCount = 0;
    return startLevel();
}

// `minutes` of play after the route: whether a frame, or the memory, grows
// with the time played. The machine's own load may change over so long, so
// one more minute follows right after on a level built afresh: the play's
// own growth shows as a last minute slower than that fresh one.
void playLong(BenchFrame& frame, RealClockInput& input, const Options& options, int centreX, int centreY)
{
    const RoundStart round = whereThePlayerIs();
    const std::vector<PlayedMinute> played = playMinutes(frame, input, options.minutes, round, centreX, centreY,
                                                         "long play");
    BenchFrame fresh(buildFreshLevel(options.sound));
    input.press(platform::KEY_ENTER);
    fresh.run(false, "");
    input.release(platform::KEY_ENTER);
    for (int i = 0; i < kLevelWarmUpFrames; ++i)
        fresh.run(false, "");
    const std::vector<PlayedMinute> afresh = playMinutes(fresh, input, 1, round, centreX, centreY, "fresh level");
    fresh.finish();
    std::printf("BENCH long_play_minutes %d\n", options.minutes);
    reportMinute("first", played.front());
    reportMinute("last", played.back());
    reportMinute("fresh", afresh.front());
    std::fflush(stdout);
}

// The automatic render scale has had its chance to settle once it has gone
// this long without a change: longer than a change needs, two seconds and a
// full set of frames at the new scale.
constexpr double kRenderScaleSettledSeconds = 4.0;
// On a machine where it never settles, the warm-up still ends.
constexpr int kLongestRenderScaleWarmUpFrames = 1200;

// On the fixed clock of --shots every frame takes 1/60 s, so an automatic
// scale never moves there and the warm-up stays as long as without one.
bool renderScaleSettling(const Options& options, int warmUpFrame)
{
    return renderScaleControl.automatic() && options.shotDir.empty() &&
           renderScaleControl.secondsSinceChange() < kRenderScaleSettledSeconds &&
           warmUpFrame < kLongestRenderScaleWarmUpFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    const double processStart = processStartSeconds();
    // As the game does, before its window opens.
    modelChecker.program = ZENTHRA_MODEL_CHECKER;
    startModelChecks();

    RealClockInput input;
    if (!options.shotDir.empty())
        input.useFixedStep(0.0, 1.0 / 60.0);
    platform::inputDevice = &input;
    openBenchWindow(options);
    autoRenderScale = options.autoRenderScale;
    fixedRenderScale = options.renderScale;
    lowestAutoRenderScale = options.lowestRenderScale;
    const double soundStart = nowMs();
    if (options.sound)
        openSound();
    const double soundLoadMs = nowMs() - soundStart;
    const int centreX = screenWidth / 2;
    const int centreY = screenHeight / 2;

    BenchFrame frame(startLevel());
    addHoveringProjectiles(options.projectiles);
    const std::size_t projectilesAtStart = projectilesInFlight();

    frame.run(false, "");
    const double startupMs = (bootClockSeconds() - processStart) * 1000.0;
    for (int i = 1; i < kStartScreenFrames; ++i)
        frame.run(false, "");

    input.press(platform::KEY_ENTER);
    frame.run(false, "");
    input.release(platform::KEY_ENTER);
    for (int i = 0;
         i < kLevelWarmUpFrames || platform::time() < kWorldStartsAt + 0.5 || renderScaleSettling(options, i); ++i)
        frame.run(false, "");

    if (options.layersOnly) {
        reportLitLayers(options.layerRepetitions);
        cleanUp();
        platform::terminate();
        return 0;
    }

    BenchRoute route;
    std::vector<double> renderScales;
    const double worldStart = worldSeconds();
    const double realStart = nowMs();
    for (int i = 0; i < BenchRoute::kFrames; ++i) {
        route.apply(input, i, centreX, centreY, mouseSpeed);
        std::string shotPath;
        if (!options.shotDir.empty() && i % kShotEvery == 0)
            shotPath = options.shotDir + "/route-" + std::to_string(i) + ".png";
        renderScales.push_back(renderScaleControl.scale());
        frame.run(true, shotPath);
    }
    const double worldSpeed = (worldSeconds() - worldStart) / ((nowMs() - realStart) / 1000.0);
    frame.finish();
    const std::size_t projectilesAtEnd = projectilesInFlight();
    input.releaseAll();

    reportLitLayers(options.layerRepetitions);
    const std::vector<double> floorMs = floorFrames();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const Samples& s = frame.samples;
    const double frameMedian = percentile(s.frameMs, 0.5);
    const double floorMedian = percentile(floorMs, 0.5);
    std::printf("BENCH size %dx%d\n", screenWidth, screenHeight);
    std::printf("BENCH lp_num_threads %s\n", std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "default");
    std::printf("BENCH frames %zu\n", s.frameMs.size());
    std::printf("BENCH sound %s\n", !options.sound ? "none" : zenthra::audio::sound.active() ? "open" : "no-device");
    report("frame_ms_median", frameMedian);
    report("frame_ms_p95", percentile(s.frameMs, 0.95));
    // Seconds of the world's own clock per second of real time: below 1 the
    // frames were too slow for the world's four steps a frame.
    report("world_speed", worldSpeed);
    report("frame_ms_max", percentile(s.frameMs, 1.0));
    const auto phase = [&](int first, int count) {
        return percentile(std::vector<double>(s.frameMs.begin() + first, s.frameMs.begin() + first + count), 0.5);
    };
    report("frame_ms_turn", phase(0, BenchRoute::kTurnFrames));
    report("frame_ms_walk", phase(BenchRoute::kTurnFrames, BenchRoute::kWalkFrames));
    report("frame_ms_burst", phase(BenchRoute::kTurnFrames + BenchRoute::kWalkFrames, BenchRoute::kBurstFrames));
    report("shadow_ms", percentile(frame.shadowTimer.samplesMs(), 0.5));
    report("main_ms", percentile(frame.mainTimer.samplesMs(), 0.5));
    report("shadow_submit_ms", percentile(s.shadowSubmitMs, 0.5));
    report("main_submit_ms", percentile(s.mainSubmitMs, 0.5));
    report("game_thread_cpu_ms", percentile(s.gameThreadCpuMs, 0.5));
    report("raster_cpu_ms", percentile(s.otherThreadsCpuMs, 0.5));
    report("cores_busy", coresBusy(s));
    report("update_ms", percentile(s.updateMs, 0.5));
    report("update_ms_p95", percentile(s.updateMs, 0.95));
    report("startup_ms", startupMs);
    report("sound_load_ms", soundLoadMs);
    report("rss_mb", static_cast<double>(usage.ru_maxrss) / 1024.0);
    report("floor_ms_median", floorMedian);
    report("ratio_frame_floor", floorMedian > 0.0 ? frameMedian / floorMedian : 0.0);
    report("render_scale", percentile(renderScales, 0.5));
    std::printf("BENCH projectiles_start %zu\n", projectilesAtStart);
    std::printf("BENCH projectiles_end %zu\n", projectilesAtEnd);
    std::printf("BENCH gl_error_frames %d\n", s.framesWithGlError);
    std::fflush(stdout);
    if (options.minutes > 0)
        playLong(frame, input, options, centreX, centreY);

    cleanUp();
    platform::terminate();
    return 0;
}
