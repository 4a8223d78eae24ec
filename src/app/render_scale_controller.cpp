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
// Under what the frames must stay at the next step up for a raising, as the
// pixels reckon them: the budget itself, less a margin for the jitter of
// the frames. The reckoning overrates the step's cost, and kSlow lies above.
constexpr double kRaisingLimit = 0.95 * kFrameBudget;
// The same for a step that has proved too slow before: the machine may cost
// more than its pixels there, so it is tried again only with a wide margin.
constexpr double kRaisingAgainLimit = 0.8 * kFrameBudget;
constexpr size_t kWatchedFrames = 30;
constexpr double kSecondsBetweenChanges = 2.0;
constexpr double kFirstRetryWait = 8.0;
constexpr double kLongestRetryWait = 64.0;

}  // namespace

RenderScaleController::RenderScaleController(float lowest)
    : lowestStep(std::clamp(static_cast<int>(std::lround(lowest / kStep)), kLowestStep, kFullStep))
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
        if (step == lowestStep)
            return false;
        const double scaleNow = static_cast<double>(step) / kFullStep;
        // The highest step where the frame would fit its budget if all its
        // time went with its pixels, the square of the scale. Part of it does
        // not, so this is a step too high at times, never too low.
        // Right after a raise the step below is known to have been fast
        // enough, and the step itself to cost more than its pixels.
        const bool raiseFailed = raisedFrom == step - 1;
        const double wanted = scaleNow * std::sqrt(kFrameBudget / now);
        const int estimate = static_cast<int>(std::floor(wanted * kFullStep));
        const int lower = std::clamp(raiseFailed ? step - 1 : estimate, lowestStep, step - 1);
        retryAt[step] = watchedSeconds + retryWait[step];
        retryWait[step] = std::min(2.0 * retryWait[step], kLongestRetryWait);
        provenSlow[step] = provenSlow[step] || raiseFailed;
        raisedFrom = -1;
        changeTo(lower, now);
        return true;
    }
    // Every stretch of the last seconds' frames must have been fast enough:
    // a load that comes and goes would raise the scale in its lulls.
    if (step == kFullStep || watchedSeconds < retryAt[step + 1])
        return false;
    const double ratio = static_cast<double>(step + 1) / step;
    const double limit = provenSlow[step + 1] ? kRaisingAgainLimit : kRaisingLimit;
    if (std::max(slowestEarlier, slowestLately) * ratio * ratio >= limit)
        return false;
    raisedFrom = step;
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
