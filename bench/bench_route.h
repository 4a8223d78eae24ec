#pragma once

namespace zenthra::bench {

class RealClockInput;

// What the player does while the frames are measured, frame by frame, so
// every run sees the same sequence of views: a full turn on the spot at the
// spawn, a walk that turns half round, then a burst of white shots.
class BenchRoute {
public:
    static constexpr int kTurnFrames = 300;
    static constexpr int kWalkFrames = 180;
    static constexpr int kBurstFrames = 180;
    static constexpr int kFrames = kTurnFrames + kWalkFrames + kBurstFrames;

    // Sets keys, buttons and the cursor for measured frame `frame`, before
    // the game reads them. `centreX`, `centreY` is where the game puts the
    // cursor back after each look.
    void apply(RealClockInput& input, int frame, int centreX, int centreY, float radiansPerPixel);

private:
    int turnedPixels = 0;
    int walkTurnedPixels = 0;
};

}  // namespace zenthra::bench
