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

Played play(const Machine& machine, double seconds)
{
    RenderScaleController controller;
    Played run;
    double elapsed = 0.0;
    for (int frame = 0; elapsed < seconds; ++frame) {
        const double frameSeconds = machine(controller.scale(), frame, elapsed);
        elapsed += frameSeconds;
        if (controller.watch(frameSeconds))
            run.changes.push_back({elapsed, controller.scale()});
        run.lowest = std::min(run.lowest, controller.scale());
    }
    run.final = controller.scale();
    run.finalFrameSeconds = machine(run.final, 0, elapsed);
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
};

void PrintTo(const Series& series, std::ostream* out) { *out << series.name; }

class RenderScaleControllerTest : public ::testing::TestWithParam<Series> {};

TEST_P(RenderScaleControllerTest, ConvergesToFullSpeedFramesAndDoesNotPump)
{
    const Series& s = GetParam();
    const Played run = play(s.machine, s.seconds);
    std::string history;
    for (const Played::Change& change : run.changes)
        history += std::to_string(change.at) + " s: " + std::to_string(change.scale) + "\n";
    EXPECT_GE(run.final, s.lowestFinal) << history;
    EXPECT_LE(run.final, s.highestFinal) << history;
    EXPECT_LE(static_cast<int>(run.changes.size()), s.mostChanges) << history;
    EXPECT_LE(run.reversals(), s.mostReversals) << history;
    EXPECT_LE(run.lastChangeAt(), s.settledBy) << history;
    EXPECT_GE(run.lowest, RenderScaleController::kLowest) << history;
    for (size_t i = 1; i < run.changes.size(); ++i)
        EXPECT_GE(run.changes[i].at - run.changes[i - 1].at, 2.0 - 1e-9) << "two changes too close\n" << history;
}

// A frame as long as the budget is slower than it only by a hair; where the
// frames are at most that slow the world runs at 95 % of its speed or more.
TEST_P(RenderScaleControllerTest, EndsWhereTheFramesAreAsFastAsTheyCanBe)
{
    const Series& s = GetParam();
    const Played run = play(s.machine, s.seconds);
    if (run.final > RenderScaleController::kLowest)
        EXPECT_LE(run.finalFrameSeconds, 1.05 * kBudget);
    else
        EXPECT_GT(s.machine(RenderScaleController::kLowest + RenderScaleController::kStep, 0, 0.0), kBudget)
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
        // fitting a cache: the step up would be slow although the frames
        // look fast enough for it.
        Series{"CostlierAboveAScale",
               [](float scale, int, double) {
                   return (2.0 + 20.0 * scale * scale + (scale > 0.78f ? 6.0 : 0.0)) / 1000.0;
               },
               120.0, 0.7f, 0.75f, 1, 0, 5.0},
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
               120.0, 1.0f, 1.0f, 12, 1, 120.0}),
    [](const ::testing::TestParamInfo<Series>& series) { return std::string(series.param.name); });

TEST(RenderScaleController, FixedStaysWhereThePlayerSetItHoweverSlowTheFrames)
{
    RenderScaleController fixed = RenderScaleController::fixedAt(0.75f);
    for (int frame = 0; frame < 3000; ++frame)
        EXPECT_FALSE(fixed.watch(0.1));
    EXPECT_FLOAT_EQ(fixed.scale(), 0.75f);
    EXPECT_FALSE(fixed.automatic());
}

}  // namespace
