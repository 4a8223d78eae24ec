// The automatic render scale over frame times made up for the purpose: a
// machine whose frames take a fixed part plus a part that goes with the
// pixels, the square of the scale, some with a jitter, a spike or a load
// that comes and goes. It must reach frames the world runs at full speed
// with, stay put once there, and never pump.
#include "app/render_scale_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using zenthra::app::RenderScaleController;

namespace {

constexpr double kBudget = 1.0 / 60.0;

// Frame seconds at `scale`, for the `frame`-th frame, `elapsed` seconds in.
using Machine = std::function<double(float scale, int frame, double elapsed)>;

Machine pixelBound(double fixedMs, double fullMs)
{
    return [=](float scale, int, double) { return (fixedMs + (fullMs - fixedMs) * scale * scale) / 1000.0; };
}

// Each frame off by up to `spread` of its time, the same for the same frame
// on every run.
Machine jittered(Machine machine, double spread)
{
    return [=](float scale, int frame, double elapsed) {
        uint32_t hash = static_cast<uint32_t>(frame) * 2654435761u;
        hash ^= hash >> 15;
        const double unit = static_cast<double>(hash % 10000) / 5000.0 - 1.0;
        return machine(scale, frame, elapsed) * (1.0 + spread * unit);
    };
}

struct Played {
    struct Change {
        double at;
        float scale;
    };
    std::vector<Change> changes;
    float lowest = 1.0f;
    float final = 1.0f;
    double finalFrameSeconds = 0.0;
    // The scale held longest over the last third of the run, and its frame
    // there: where it ends, even while a load that comes and goes has it
    // try a step up now and then.
    float held = 1.0f;
    double heldFrameSeconds = 0.0;

    // How often a change went the other way from the one before; the first
    // goes from full size.
    int reversals() const
    {
        int count = 0;
        float before = 1.0f;
        bool wentUp = false;
        for (size_t i = 0; i < changes.size(); ++i) {
            const bool up = changes[i].scale > before;
            count += i > 0 && up != wentUp ? 1 : 0;
            wentUp = up;
            before = changes[i].scale;
        }
        return count;
    }
    double lastChangeAt() const { return changes.empty() ? 0.0 : changes.back().at; }
};

Played play(const Machine& machine, double seconds, float floor)
{
    RenderScaleController controller(floor);
    Played run;
    double elapsed = 0.0;
    std::map<float, double> heldFor;
    for (int frame = 0; elapsed < seconds; ++frame) {
        const double frameSeconds = machine(controller.scale(), frame, elapsed);
        elapsed += frameSeconds;
        if (elapsed > seconds * 2.0 / 3.0)
            heldFor[controller.scale()] += frameSeconds;
        if (controller.watch(frameSeconds))
            run.changes.push_back({elapsed, controller.scale()});
        run.lowest = std::min(run.lowest, controller.scale());
    }
    run.final = controller.scale();
    run.finalFrameSeconds = machine(run.final, 0, elapsed);
    run.held = std::max_element(heldFor.begin(), heldFor.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
               })->first;
    run.heldFrameSeconds = machine(run.held, 0, elapsed);
    return run;
}

struct Series {
    const char* name;
    Machine machine;
    double seconds;
    float lowestFinal;
    float highestFinal;
    int mostChanges;
    int mostReversals;
    // Where it stays from this many seconds on, whatever the frames do.
    double settledBy;
    // The lowest scale the controller may choose: the lowest a player may ask
    // for, unless a row says otherwise.
    float floor = RenderScaleController::kLowest;
};

void PrintTo(const Series& series, std::ostream* out) { *out << series.name; }

class RenderScaleControllerTest : public ::testing::TestWithParam<Series> {};

TEST_P(RenderScaleControllerTest, ConvergesToFullSpeedFramesAndDoesNotPump)
{
    const Series& s = GetParam();
    const Played run = play(s.machine, s.seconds, s.floor);
    std::string history;
    for (const Played::Change& change : run.changes)
        history += std::to_string(change.at) + " s: " + std::to_string(change.scale) + "\n";
    EXPECT_GE(run.final, s.lowestFinal) << history;
    EXPECT_LE(run.final, s.highestFinal) << history;
    EXPECT_LE(static_cast<int>(run.changes.size()), s.mostChanges) << history;
    EXPECT_LE(run.reversals(), s.mostReversals) << history;
    EXPECT_LE(run.lastChangeAt(), s.settledBy) << history;
    EXPECT_GE(run.lowest, s.floor) << history;
    for (size_t i = 1; i < run.changes.size(); ++i)
        EXPECT_GE(run.changes[i].at - run.changes[i - 1].at, 2.0 - 1e-9) << "two changes too close\n" << history;
}

// A frame as long as the budget is slower than it only by a hair; where the
// frames are at most that slow the world runs at 95 % of its speed or more.
TEST_P(RenderScaleControllerTest, EndsWhereTheFramesAreAsFastAsTheyCanBe)
{
    const Series& s = GetParam();
    const Played run = play(s.machine, s.seconds, s.floor);
    if (run.held > s.floor + 1e-6f)
        EXPECT_LE(run.heldFrameSeconds, 1.05 * kBudget) << run.held;
    else
        EXPECT_GT(s.machine(s.floor + RenderScaleController::kStep, 0, 0.0), kBudget)
            << "no higher scale would have been fast enough";
}

// The figures of the machine this was tuned on, two llvmpipe threads: 800 x 600
// at 13.1 ms a frame; 1280 x 720 at 24.7-27.7 ms; one thread at 1280 x 720 near 50.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, RenderScaleControllerTest,
    ::testing::Values(
        Series{"SteadyFast", pixelBound(1.0, 7.6), 60.0, 1.0f, 1.0f, 0, 0, 0.0},
        Series{"FastEnoughOnTwoThreads", jittered(pixelBound(3.0, 13.1), 0.15), 60.0, 1.0f, 1.0f, 0, 0, 0.0},
        Series{"HeldToA60HzScreen", jittered(pixelBound(16.67, 16.67), 0.03), 60.0, 1.0f, 1.0f, 0, 0, 0.0},
        Series{"SteadySlow", pixelBound(4.0, 26.0), 120.0, 0.65f, 0.85f, 3, 0, 10.0},
        Series{"SteadySlowWithJitter", jittered(pixelBound(4.0, 26.0), 0.2), 120.0, 0.6f, 0.85f, 4, 1, 30.0},
        Series{"MostlyAFixedCost", pixelBound(12.0, 24.0), 120.0, 0.5f, 0.75f, 3, 0, 15.0},
        // Costlier than its pixels above some scale, as when a buffer stops
        // fitting a cache: the step up is slow although the frames look fast
        // enough for it. It is tried once, then only with a margin the
        // frames never leave.
        Series{"CostlierAboveAScale",
               [](float scale, int, double) {
                   return (2.0 + 20.0 * scale * scale + (scale > 0.78f ? 6.0 : 0.0)) / 1000.0;
               },
               120.0, 0.7f, 0.75f, 3, 2, 7.0},
        Series{"TooSlowAtAnyScale", pixelBound(50.0, 50.0), 60.0, 0.5f, 0.5f, 2, 0, 10.0},
        Series{"OneSpike", [](float, int frame, double) { return frame == 300 ? 0.5 : 0.010; }, 60.0, 1.0f, 1.0f, 0, 0,
               0.0},
        Series{"AlternatingFrames",
               [](float scale, int frame, double) { return (4.0 + (frame % 2 ? 22.0 : 8.0) * scale * scale) / 1000.0; },
               120.0, 0.6f, 0.85f, 3, 0, 10.0},
        // A load that comes and goes every second, shorter than the wait
        // between changes: a scale that proves too slow is retried ever later.
        Series{"LoadComingAndGoingEverySecond",
               [](float scale, int, double elapsed) {
                   const bool loaded = static_cast<int>(elapsed) % 2 == 0;
                   return (4.0 + (loaded ? 26.0 : 6.0) * scale * scale) / 1000.0;
               },
               300.0, 0.5f, 0.8f, 14, 12, 300.0},
        Series{"LoadComingAndGoingEveryFiveSeconds",
               [](float scale, int, double elapsed) {
                   const bool loaded = static_cast<int>(elapsed / 5.0) % 2 == 0;
                   return (4.0 + (loaded ? 26.0 : 6.0) * scale * scale) / 1000.0;
               },
               300.0, 0.5f, 1.0f, 24, 18, 300.0},
        Series{"SlowThenFast",
               [](float scale, int, double elapsed) {
                   return elapsed < 30.0 ? (4.0 + 26.0 * scale * scale) / 1000.0 : 0.0076;
               },
               120.0, 1.0f, 1.0f, 12, 1, 120.0},
        // Full size fits the budget with little to spare once the load has
        // gone: the scale climbs back all the way.
        Series{"SlowThenJustFastEnough",
               [](float scale, int,
                  double elapsed) { return (4.0 + (elapsed < 30.0 ? 26.0 : 10.5) * scale * scale) / 1000.0; },
               120.0, 1.0f, 1.0f, 12, 1, 120.0},
        // The player's default goes no lower than three quarters.
        Series{"TooSlowAtAnyScaleByDefault", pixelBound(50.0, 50.0), 60.0, 0.75f, 0.75f, 1, 0, 5.0,
               RenderScaleController::kDefaultLowest},
        Series{"SteadySlowByDefault", pixelBound(4.0, 26.0), 120.0, 0.75f, 0.85f, 3, 0, 10.0,
               RenderScaleController::kDefaultLowest},
        Series{"SlowThenJustFastEnoughByDefault",
               [](float scale, int,
                  double elapsed) { return (4.0 + (elapsed < 30.0 ? 40.0 : 10.5) * scale * scale) / 1000.0; },
               120.0, 1.0f, 1.0f, 7, 1, 120.0, RenderScaleController::kDefaultLowest}),
    [](const ::testing::TestParamInfo<Series>& series) { return std::string(series.param.name); });

// However slow the frames, the scale stops at its floor: three quarters by
// default, or what the player asked for.
TEST(RenderScaleController, GoesNoLowerThanItsFloor)
{
    const struct {
        float asked;
        float floor;
    } floors[] = {{RenderScaleController::kDefaultLowest, 0.75f},
                  {0.5f, 0.5f},
                  {0.9f, 0.9f},
                  {1.0f, 1.0f},
                  {0.62f, 0.6f},
                  {0.3f, 0.5f},
                  {1.5f, 1.0f}};
    for (const auto& f : floors) {
        RenderScaleController controller(f.asked);
        EXPECT_FLOAT_EQ(controller.floor(), f.floor) << f.asked;
        float lowest = 1.0f;
        for (int frame = 0; frame < 6000; ++frame) {
            controller.watch(0.1);
            lowest = std::min(lowest, controller.scale());
        }
        EXPECT_FLOAT_EQ(lowest, f.floor) << f.asked;
        EXPECT_FLOAT_EQ(controller.scale(), f.floor) << f.asked;
    }
    EXPECT_FLOAT_EQ(RenderScaleController().floor(), 0.75f);
}

TEST(RenderScaleController, FixedStaysWhereThePlayerSetItHoweverSlowTheFrames)
{
    RenderScaleController fixed = RenderScaleController::fixedAt(0.75f);
    for (int frame = 0; frame < 3000; ++frame)
        EXPECT_FALSE(fixed.watch(0.1));
    EXPECT_FLOAT_EQ(fixed.scale(), 0.75f);
    EXPECT_FALSE(fixed.automatic());
}

}  // namespace
