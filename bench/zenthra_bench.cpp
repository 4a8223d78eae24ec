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
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "app/controls.h"
#include "app/game_loop.h"
#include "app/game_update.h"
#include "app/input.h"
#include "app/screen_settings.h"
#include "audio/sound_system.h"
#include "bench_route.h"
#include "gpu_timer.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "real_clock_input.h"
#include "render/frame_picture.h"
#include "render/gl.h"
#include "scene/ammunition.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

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
    // The player's default unless given: chosen from the frame times.
    bool autoRenderScale = true;
    float renderScale = 1.0f;
};

constexpr int kStartScreenFrames = 30;
constexpr int kLevelWarmUpFrames = 60;
// The world stands still for the first two seconds of the clock.
constexpr double kWorldStartsAt = 2.0;
constexpr int kFloorFrames = 300;
constexpr int kShotEvery = 60;

[[noreturn]] void usage()
{
    std::cerr
        << "usage: zenthra_bench [--size WxH] [--projectiles N] [--shots DIR] [--sound] [--render-scale S|auto]\n";
    std::exit(2);
}

// "auto", or a fixed scale the controls file would take.
void parseRenderScale(const std::string& value, Options& options)
{
    options.autoRenderScale = value == "auto";
    if (options.autoRenderScale)
        return;
    char* end = nullptr;
    options.renderScale = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(options.renderScale >= RenderScaleController::kLowest) ||
        options.renderScale > 1.0f)
        usage();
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
        } else if (arg == "--shots") {
            options.shotDir = value;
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

double nowMs()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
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
    int framesWithGlError = 0;
};

// One frame of the game's own loop, with the clocks around its parts.
// `measured` says whether its figures count.
class BenchFrame {
public:
    explicit BenchFrame(double startTime) : lastTime(startTime) {}

    void run(bool measured, const std::string& shotPath)
    {
        const double start = nowMs();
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
        adaptRenderScale(dt);
        if (!measured)
            return;
        samples.frameMs.push_back(nowMs() - start);
        samples.updateMs.push_back(updateEnd - updateStart);
        samples.shadowSubmitMs.push_back(mainStart - shadowStart);
        samples.mainSubmitMs.push_back(mainEnd - mainStart);
        samples.framesWithGlError += glError ? 1 : 0;
    }

    void finish()
    {
        shadowTimer.finish();
        mainTimer.finish();
    }

    Samples samples;
    GpuTimer shadowTimer;
    GpuTimer mainTimer;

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

std::size_t projectilesInFlight() { return scene->projectiles.size(); }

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

    RealClockInput input;
    if (!options.shotDir.empty())
        input.useFixedStep(0.0, 1.0 / 60.0);
    platform::inputDevice = &input;
    openBenchWindow(options);
    autoRenderScale = options.autoRenderScale;
    fixedRenderScale = options.renderScale;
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

    BenchRoute route;
    std::vector<double> renderScales;
    for (int i = 0; i < BenchRoute::kFrames; ++i) {
        route.apply(input, i, centreX, centreY, mouseSpeed);
        std::string shotPath;
        if (!options.shotDir.empty() && i % kShotEvery == 0)
            shotPath = options.shotDir + "/route-" + std::to_string(i) + ".png";
        renderScales.push_back(renderScaleControl.scale());
        frame.run(true, shotPath);
    }
    frame.finish();
    const std::size_t projectilesAtEnd = projectilesInFlight();
    input.releaseAll();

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
    // The world takes at most one 1/60 s step a frame, so a slower frame
    // slows the whole game down by this share.
    report("game_speed", frameMedian > 0.0 ? std::min(1.0, (1000.0 / 60.0) / frameMedian) : 0.0);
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

    cleanUp();
    platform::terminate();
    return 0;
}
