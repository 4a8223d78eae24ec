#include "app/render_scale_controller.h"

#include <algorithm>
#include <cmath>

namespace zenthra::app {

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
// Over this the frames are slow. The margin keeps frames held to a 60 Hz
// screen's swap, which take the budget itself give or take a little, from
// lowering the scale for nothing; the world still runs at 95 % of its speed.
constexpr double kSlow = 1.05 * kFrameBudget;
// Under what the frames must stay at the next step up for a raising: the
// gap between kSlow and this is the hysteresis.
constexpr double kRaisingLimit = 0.8 * kFrameBudget;
constexpr size_t kWatchedFrames = 30;
constexpr double kSecondsBetweenChanges = 2.0;
constexpr double kFirstRetryWait = 8.0;
constexpr double kLongestRetryWait = 64.0;

}  // namespace

RenderScaleController::RenderScaleController()
{
    frames.reserve(kWatchedFrames);
    retryWait.fill(kFirstRetryWait);
}

RenderScaleController RenderScaleController::fixedAt(float scale)
{
    RenderScaleController fixed;
    fixed.isAutomatic = false;
    fixed.fixedScale = scale;
    return fixed;
}

float RenderScaleController::scale() const
{
    return isAutomatic ? static_cast<float>(step) / static_cast<float>(kFullStep) : fixedScale;
}

double RenderScaleController::median() const
{
    std::vector<double> sorted = frames;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

bool RenderScaleController::watch(double seconds)
{
    if (!isAutomatic)
        return false;
    sinceChange += seconds;
    watchedSeconds += seconds;
    if (frames.size() < kWatchedFrames)
        frames.push_back(seconds);
    else
        frames[nextFrame] = seconds;
    nextFrame = (nextFrame + 1) % kWatchedFrames;
    if (frames.size() < kWatchedFrames)
        return false;
    const double now = median();
    rememberSlowest(now);
    if (sinceChange < kSecondsBetweenChanges)
        return false;

    if (now > kSlow) {
        if (step == kLowestStep)
            return false;
        const double scaleNow = static_cast<double>(step) / kFullStep;
        // The highest step where the frame would fit its budget if all its
        // time went with its pixels, the square of the scale. Part of it does
        // not, so this is a step too high at times, never too low.
        const double wanted = scaleNow * std::sqrt(kFrameBudget / now);
        const int lower = std::clamp(static_cast<int>(std::floor(wanted * kFullStep)), kLowestStep, step - 1);
        retryAt[step] = watchedSeconds + retryWait[step];
        retryWait[step] = std::min(2.0 * retryWait[step], kLongestRetryWait);
        changeTo(lower, now);
        return true;
    }
    // Every stretch of the last seconds' frames must have been fast enough:
    // a load that comes and goes would raise the scale in its lulls.
    if (step == kFullStep || watchedSeconds < retryAt[step + 1])
        return false;
    const double ratio = static_cast<double>(step + 1) / step;
    if (std::max(slowestEarlier, slowestLately) * ratio * ratio >= kRaisingLimit)
        return false;
    changeTo(step + 1, now);
    return true;
}

// Two stretches of kSecondsBetweenChanges each: the slowest median is of the
// last two to four seconds.
void RenderScaleController::rememberSlowest(double frameMedian)
{
    if (watchedSeconds - latelySince >= kSecondsBetweenChanges) {
        slowestEarlier = slowestLately;
        slowestLately = 0.0;
        latelySince = watchedSeconds;
    }
    slowestLately = std::max(slowestLately, frameMedian);
}

void RenderScaleController::changeTo(int newStep, double frameMedian)
{
    step = newStep;
    changedAtMedian = frameMedian;
    sinceChange = 0.0;
    slowestEarlier = slowestLately = 0.0;
    latelySince = watchedSeconds;
    frames.clear();
    nextFrame = 0;
}

}  // namespace zenthra::app
