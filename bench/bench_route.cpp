#include "bench_route.h"

#include <algorithm>
#include <cmath>

#include "platform/key_codes.h"
#include "real_clock_input.h"

namespace zenthra::bench {

namespace {
constexpr int kShotPeriod = 6;
constexpr int kWalkTurnFrames = 60;
}  // namespace

void BenchRoute::apply(RealClockInput& input, int frame, int centreX, int centreY, float radiansPerPixel)
{
    input.setMousePosition(centreX, centreY);
    if (frame < kTurnFrames) {
        // Whole pixels per frame that add up to one full turn at the last frame.
        const double fullTurn = 2.0 * M_PI / radiansPerPixel;
        const int target = static_cast<int>(std::lround(fullTurn * (frame + 1) / kTurnFrames));
        input.setMousePosition(centreX - (target - turnedPixels), centreY);
        turnedPixels = target;
        return;
    }
    if (frame < kTurnFrames + kWalkFrames) {
        // Turning half round in the first second of the walk, so it goes
        // down the room instead of into the wall the spawn faces.
        const double halfTurn = M_PI / radiansPerPixel;
        const int walked = std::min(frame - kTurnFrames + 1, kWalkTurnFrames);
        const int target = static_cast<int>(std::lround(halfTurn * walked / kWalkTurnFrames));
        input.setMousePosition(centreX - (target - walkTurnedPixels), centreY);
        walkTurnedPixels = target;
        input.press(platform::KEY_W);
        return;
    }
    input.release(platform::KEY_W);
    const int burstFrame = frame - kTurnFrames - kWalkFrames;
    input.setButton(platform::MOUSE_BUTTON_LEFT, burstFrame % kShotPeriod < kShotPeriod / 2);
}

}  // namespace zenthra::bench
