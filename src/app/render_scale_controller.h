#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace zenthra::app {

// Chooses the render scale, the share of the settings' width and height the
// 3D view is drawn at, from the times of the frames that show the level. The
// world takes one 1/60 s step a frame at most, so a slower frame slows the
// game; a smaller scale costs the rasteriser fewer pixels.
//
// Watching the median of the last frames, it lowers the scale when that is
// clearly over 1/60 s, to where the frame would fit 1/60 s if its time went
// with the number of pixels, and raises it by one step when even the next
// step up would have left every stretch of the last few seconds' frames well
// under. Between the two lies a wide band where it stays; it changes at most
// once every two seconds of frames and waits for a full set of frames at the
// new scale; a scale that proved too slow is tried again only after a wait
// that doubles each time it does. So the picture does not pump. It never
// goes below kLowest.
class RenderScaleController {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.05f;

    // Automatic, starting at full size.
    RenderScaleController();
    // Held at `scale` whatever the frames take.
    static RenderScaleController fixedAt(float scale);

    // One frame's time, in seconds. True when the scale changed with it.
    bool watch(double seconds);

    float scale() const;
    bool automatic() const { return isAutomatic; }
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
    // The scale in steps of kStep: kLowestStep to kFullStep.
    int step = kFullStep;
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
};

}  // namespace zenthra::app
