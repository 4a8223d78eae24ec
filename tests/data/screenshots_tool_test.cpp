// The tool that draws the README's pictures from the real game.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "render/image.h"
#include "tests/support/mesa_driver.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

using render::Image;

namespace {

struct PixelCounts {
    double meanLuminance = 0.0;
    double luminanceSpread = 0.0;
    int red = 0, green = 0, blue = 0;
    double leftEdgeLuminance = 0.0;
};

// Reads each pixel once and derives the figures from running sums. The means divide by the pixel
// count and by 40 columns, so the image must not be empty, and one narrower than 40 pixels would
// get too low a left edge figure.
PixelCounts count(const Image& image)
{
    PixelCounts c;
    double sum = 0.0, squares = 0.0, edge = 0.0;
    const unsigned n = image.width() * image.height();
    for (unsigned y = 0; y < image.height(); ++y) {
        for (unsigned x = 0; x < image.width(); ++x) {
            const unsigned char* p = image.pixels() + y * image.pitch() + x * 3;
            // The bytes are taken as blue, green, red; swapping the order would exchange the red
            // and blue counts and misapply the weights below.
            const int b = p[0], g = p[1], r = p[2];
            const double l = 0.3 * r + 0.6 * g + 0.1 * b;
            sum += l;
            squares += l * l;
            if (x < 40)
                edge += l;
            // Each condition adds 0 or 1. A channel must pass 120 and be more than twice both
            // others: (200, 90, 60) counts as red, (200, 110, 60) does not, because 2 * 110 is
            // 220.
            c.red += r > 120 && r > 2 * g && r > 2 * b;
            c.green += g > 120 && g > 2 * r && g > 2 * b;
            c.blue += b > 120 && b > 2 * r && b > 2 * g;
        }
    }
    c.meanLuminance = sum / n;
    // Standard deviation, as the root of the mean square less the squared mean; one flat colour
    // gives about 0.
    c.luminanceSpread = std::sqrt(squares / n - c.meanLuminance * c.meanLuminance);
    c.leftEdgeLuminance = edge / (40.0 * image.height());
    return c;
}

TEST(ScreenshotsTool, DrawsTheStartScreenTheLevelAndTheColourCuesOfTheRealGame)
{
    TempDir output;
    std::map<std::string, std::string> environment;
    addSanitizerEnvironment(environment);
    std::string command = "env";
    for (const auto& [name, value] : environment)
        command += " " + name + "=\"" + value + "\"";
    command += std::string(" \"") + ZENTHRA_SCREENSHOTS_TOOL + "\" \"" + ZENTHRA_RUNTIME_DIR + "\" \"" +
               output.path().string() + "\" >/dev/null 2>&1";
    // The tool's output is discarded, so its exit status is the only sign of failure at this
    // point.
    ASSERT_EQ(std::system(command.c_str()), 0);

    Image start, level, cues, hud;
    ASSERT_TRUE(start.load(output.file("start-screen.jpg")));
    ASSERT_TRUE(level.load(output.file("level.jpg")));
    ASSERT_TRUE(cues.load(output.file("colour-cues.jpg")));
    ASSERT_TRUE(hud.load(output.file("hud.jpg")));
    for (const Image* picture : {&start, &level, &cues, &hud}) {
        EXPECT_EQ(picture->width(), 800u);
        EXPECT_EQ(picture->height(), 600u);
    }

    const PixelCounts s = count(start);
    // A square as tall as the 600 pixel picture leaves 100 dark columns on either side of the 800,
    // so the 40 sampled here lie well outside it.
    EXPECT_LT(s.leftEdgeLuminance, 5.0) << "the start image is a centred square on black";
    EXPECT_GT(s.meanLuminance, 15.0);

    const PixelCounts l = count(level);
    EXPECT_GT(l.meanLuminance, 40.0) << "the level is lit";
    EXPECT_GT(l.luminanceSpread, 15.0) << "and not one flat colour";
    EXPECT_GT(l.blue + l.green, 1000) << "enemies are in view";

    const PixelCounts h = count(hud);
    EXPECT_GT(h.meanLuminance, 30.0) << "the level behind the HUD is lit";

    const PixelCounts c = count(cues);
    EXPECT_GT(c.red, 2000);
    EXPECT_GT(c.green, 2000);
    EXPECT_GT(c.blue, 2000);
}

}  // namespace
}  // namespace zenthra::test
