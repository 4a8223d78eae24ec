// The automatic render scale watches how long this machine takes to draw a
// frame, not the game's clock: a recording played back brings the frame
// times of the machine that recorded it, as the scripted clock does here.
#include <chrono>

#include "app/game_loop.h"
#include "app/input.h"
#include "platform/key_codes.h"
#include "tests/support/game_session.h"

namespace zenthra {

using app::renderScaleControl;
using app::RenderScaleController;

namespace {

struct GameClock {
    const char* name;
    double frameSeconds;
};

void PrintTo(const GameClock& clock, std::ostream* out) { *out << clock.name; }

constexpr int kFrames = 5;

class RenderScaleClockTest : public test::GameSession, public ::testing::WithParamInterface<GameClock> {};

TEST_P(RenderScaleClockTest, TheAutomaticScaleCountsTheRealTimeOfTheFrames)
{
    tap(platform::KEY_ENTER);
    ASSERT_FALSE(app::aScreenIsUp());
    renderScaleControl = RenderScaleController();
    script.setFrameStep(GetParam().frameSeconds);

    const auto start = std::chrono::steady_clock::now();
    frames(kFrames);
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Each frame counts from its start to its swap; the events between the
    // frames are left out, and take a sliver of the time.
    const double watched = renderScaleControl.secondsSinceChange();
    EXPECT_LE(watched, realSeconds);
    EXPECT_GE(watched, 0.5 * realSeconds);
    EXPECT_FLOAT_EQ(renderScaleControl.scale(), 1.0f);
}

// One frame a second, far slower than any frame drawn here, and a clock that
// hardly moves, far faster.
INSTANTIATE_TEST_SUITE_P(GameClocks, RenderScaleClockTest,
                         ::testing::Values(GameClock{"SlowRecording", 1.0}, GameClock{"FastRecording", 1e-5}),
                         [](const ::testing::TestParamInfo<GameClock>& clock) { return clock.param.name; });

}  // namespace

}  // namespace zenthra
