/*
 * Brings a requested window size within limits, in two stages because the driver can only be asked
 * once a context is current. fitWindowSize works before that, from the monitor's modes or from
 * fixed bounds, and fitToTheDriver afterwards. Windowed and driver limits are each turned into a
 * scale factor, and scaledToMeet applies the smallest to both sides, which keeps the shape. Sizes
 * are used as divisors, so both sides must be above zero.
 */
#include "platform/window_size_limit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#define GLFW_INCLUDE_GLEXT
#include <GLFW/glfw3.h>

namespace zenthra::platform {

namespace {

struct Limit {
    double scale;  // what the size asked for is multiplied by to meet it
    const char* name;
};

// The size scaled by the tightest of `limits`, rounded down so that it meets
// every one of them, and never below a pixel.
FittedWindowSize scaledToMeet(int width, int height, const std::vector<Limit>& limits)
{
    // The list must not be empty, since the result of min_element is dereferenced. On a tie the
    // earlier limit gives its name.
    const Limit tightest = *std::min_element(limits.begin(), limits.end(),
                                             [](const Limit& a, const Limit& b) { return a.scale < b.scale; });
    // A scale of 1 or more means that every limit is already met; the size is never enlarged.
    if (tightest.scale >= 1.0)
        return {width, height, ""};
    // The floor can reach 0 for a thin shape: 40000 x 1 scaled by 32767 / 40000 gives a height of
    // 0.8, which becomes 1.
    const auto scaled = [&](int side) { return std::max(1, static_cast<int>(std::floor(side * tightest.scale))); };
    return {scaled(width), scaled(height), tightest.name};
}

FittedWindowSize fitToTheLargestMode(int width, int height, GLFWmonitor* monitor)
{
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    // The two maxima are gathered separately and may come from different modes.
    int largestWidth = 0, largestHeight = 0;
    for (int i = 0; i < count; ++i) {
        largestWidth = std::max(largestWidth, modes[i].width);
        largestHeight = std::max(largestHeight, modes[i].height);
    }
    // Without a mode list both maxima stay 0, and the size is passed through rather than clamped
    // to nothing.
    if (largestWidth <= 0 || largestHeight <= 0 || (width <= largestWidth && height <= largestHeight))
        return {width, height, ""};
    // Each side is cut on its own, so the shape can change: 3840 x 1080 against a largest 1920 x
    // 1200 gives 1920 x 1080.
    return {std::min(width, largestWidth), std::min(height, largestHeight), "the monitor's largest mode"};
}

}  // namespace

FittedWindowSize fitWindowSize(int width, int height, bool onFullScreen)
{
    // Full screen without a primary monitor falls through to the window limits.
    if (GLFWmonitor* monitor = onFullScreen ? glfwGetPrimaryMonitor() : nullptr)
        return fitToTheLargestMode(width, height, monitor);
    // Pixels grow with the square of the scale, hence the root. For 8192 x 4096 the side limit
    // gives about 4.0 and the pixel limit sqrt(0.5) = 0.707, so the result is 5792 x 2896.
    return scaledToMeet(width, height,
                        {{static_cast<double>(kLargestXSide) / std::max(width, height), "the largest window X carries"},
                         {std::sqrt(static_cast<double>(kLargestWindowPixels) / (static_cast<double>(width) * height)),
                          "the most pixels the game gives a window"}});
}

FittedWindowSize fitToTheDriver(int width, int height)
{
    // Zeroed first, so that a query that writes nothing is caught by the check below.
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    if (viewport[0] <= 0 || viewport[1] <= 0 || renderbuffer <= 0)
        return {width, height, ""};
    return scaledToMeet(
        width, height,
        {{std::min(static_cast<double>(viewport[0]) / width, static_cast<double>(viewport[1]) / height),
          "the driver's largest viewport"},
         {static_cast<double>(renderbuffer) / std::max(width, height), "the driver's largest renderbuffer"}});
}

}  // namespace zenthra::platform
