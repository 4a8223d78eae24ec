#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace zenthra::app {

// Chooses the render scale, the share of the settings' width and height the
// 3D view is drawn at, from the times this machine took to draw the frames
// that show the level. The world keeps its speed down to 15 frames a second,
// so the scale is for smoothness: a smaller one costs the rasteriser fewer pixels.
//
// Watching the median of the last frames, it lowers the scale when that is
// clearly over 1/60 s, to where the frame would fit 1/60 s if its time went
// with the number of pixels (back to the step it came from, right after a
// raise), and raises it by one step as soon as the next step up would have
// left every stretch of the last few seconds' frames under 1/60 s, reckoned
// the same way, which overrates what the step costs (part of a frame does
// not go with its pixels): the picture is as sharp as the frames allow. It
// changes at most once every two seconds of frames and waits for a full set
// of frames at the new scale; a scale that proved too slow is tried again
// only after a wait that doubles each time it does, and one that proved too
// slow right after a raise only when the frames would fit it by a wide
// margin. So the picture does not pump. It goes no lower than its floor: kDefaultLowest
// unless the player asks for less, never below kLowest.
class RenderScaleController {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kDefaultLowest = 0.75f;
    static constexpr float kStep = 0.05f;

    // Automatic, starting at full size, going no lower than `lowest`
    // (kLowest to 1, in steps of kStep).
    explicit RenderScaleController(float lowest = kDefaultLowest);
    // Held at `scale` whatever the frames take.
    static RenderScaleController fixedAt(float scale);

    // One frame's time, in seconds. True when the scale changed with it.
    bool watch(double seconds);

    float scale() const;
    bool automatic() const { return isAutomatic; }
    // The lowest scale it may choose.
    float floor() const { return static_cast<float>(lowestStep) / static_cast<float>(kFullStep); }
    // The median frame time that made the last change, in seconds.
    double medianBeforeChange() const { return changedAtMedian; }
    // Seconds of frames watched since the scale last changed, or since the start.
    double secondsSinceChange() const { return sinceChange; }

private:
    static constexpr int kLowestStep = 10;
    static constexpr int kFullStep = 20;

    void rememberSlowest(double frameMedian);
    void changeTo(int newStep, double frameMedian);
    double median() const;

    bool isAutomatic = true;
    float fixedScale = 1.0f;
    // The scale in steps of kStep: lowestStep to kFullStep.
    int step = kFullStep;
    int lowestStep = kLowestStep;
    std::vector<double> frames;
    std::size_t nextFrame = 0;
    double sinceChange = 0.0;
    // The slowest medians of the last stretch of frames and of the one before
    // it, and when the last began.
    double slowestEarlier = 0.0;
    double slowestLately = 0.0;
    double latelySince = 0.0;
    double watchedSeconds = 0.0;
    double changedAtMedian = 0.0;
    // When each step may be tried again after it proved too slow, and how
    // long it waits the next time it does.
    std::array<double, kFullStep + 1> retryAt{};
    std::array<double, kFullStep + 1> retryWait{};
    // Which steps were too slow right after a raise to them.
    std::array<bool, kFullStep + 1> provenSlow{};
    // The step the last change raised from, while that raise is on trial; else -1.
    int raisedFrom = -1;
};

}  // namespace zenthra::app
