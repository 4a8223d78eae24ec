// The view right after Enter, from the real game binary, at several window
// sizes of one shape and in full screen, with the pointer left somewhere
// else before each start. The camera starts looking along -z with level
// pitch, and nothing the pointer did before the game captured it is a turn,
// so brought to one size the pictures are the same. So is the picture of a
// full screen asked for at a smaller size under a window manager, which
// gives the window the whole screen: it fills the screen as far as its shape
// allows.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/image.h"
#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

namespace zenthra {

using render::Image;

namespace {

namespace fs = std::filesystem;

constexpr int kSmallWidth = 160;

// A picture brought to kSmallWidth columns by averaging, RGB from the top row down.
struct SmallPicture {
    int width = 0;
    int height = 0;
    std::vector<float> rgb;
};

// A part of a picture, in pixels from its top-left corner.
struct Area {
    unsigned left, top, width, height;
};

SmallPicture shrink(const Image& image, const Area& area, int height)
{
    SmallPicture small{kSmallWidth, height, std::vector<float>(static_cast<size_t>(kSmallWidth) * height * 3, 0.0f)};
    std::vector<int> counts(static_cast<size_t>(kSmallWidth) * height, 0);
    for (unsigned top = 0; top < area.height; ++top) {
        // Image rows run bottom first.
        const int sy = static_cast<int>(top * static_cast<unsigned>(height) / area.height);
        const unsigned char* row = image.pixels() + (image.height() - 1 - area.top - top) * image.pitch();
        for (unsigned x = area.left; x < area.left + area.width; ++x) {
            const int sx = static_cast<int>((x - area.left) * kSmallWidth / area.width);
            const size_t i = static_cast<size_t>(sy) * kSmallWidth + sx;
            for (int c = 0; c < 3; ++c)
                small.rgb[i * 3 + c] += row[x * 3 + 2 - c];
            ++counts[i];
        }
    }
    for (size_t i = 0; i < counts.size(); ++i)
        for (int c = 0; c < 3; ++c)
            small.rgb[i * 3 + c] /= static_cast<float>(std::max(counts[i], 1));
    return small;
}

// Mean difference per channel, 0 to 255.
double difference(const SmallPicture& a, const SmallPicture& b)
{
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty())
        return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / static_cast<double>(a.rgb.size());
}

struct Start {
    const char* name;
    int width;
    int height;
    bool fullScreen;
    int pointerX;  // on the 1920 x 1200 screen, before the game starts
    int pointerY;
    bool windowManager = false;
    // Where the picture is in the window; all of it when empty.
    Area picture{0, 0, 0, 0};
};

class FirstViewTest : public ::testing::Test {
protected:
    // Enter on the start screen, then pictures until two in a row are alike:
    // the player has come to rest on the floor.
    SmallPicture firstView(const Start& start)
    {
        test::TempDir dir;
        test::linkRuntimeData(dir.path());
        dir.write("ScreenRes.ini", std::to_string(start.fullScreen ? 1 : 0) + "\n" + std::to_string(start.width) +
                                       "\n" + std::to_string(start.height) + "\n");
        // Pictures compared at full scale, however slow the frames under load.
        dir.write("Controls.ini", "render_scale = 1\n");
        test::GameProcess game(dir.path());
        if (start.windowManager && !game.runWindowManager()) {
            ADD_FAILURE() << start.name << ": no window manager";
            return {};
        }
        game.movePointerTo(start.pointerX, start.pointerY);
        game.start();
        if (game.waitForWindow(60.0).empty()) {
            ADD_FAILURE() << start.name << ": no window\n" << game.output();
            return {};
        }
        game.key("Return");
        const fs::path pictures = fs::path(ZENTHRA_ARTIFACT_DIR) / "first-view";
        fs::create_directories(pictures);
        const std::string file = (pictures / (std::string(start.name) + ".png")).string();
        const int smallHeight = kSmallWidth * start.height / start.width;
        SmallPicture previous, current;
        for (int attempt = 0; attempt < 60; ++attempt) {
            test::sleepSeconds(0.5);
            game.saveWindowPicture(file);
            Image image;
            if (!image.load(file))
                continue;
            const Area whole{0, 0, image.width(), image.height()};
            const Area picture = start.picture.width > 0 ? start.picture : whole;
            if (picture.left + picture.width > image.width() || picture.top + picture.height > image.height())
                continue;
            current = shrink(image, picture, smallHeight);
            if (difference(previous, current) < 0.2)
                break;
            previous = current;
        }
        EXPECT_EQ(game.holdKeyUntilExit("Escape"), 0) << start.name;
        return current;
    }
};

// The pointer at the window's centre is the one place that never turned the
// view; inside the window elsewhere, and outside it, must not either.
TEST_F(FirstViewTest, IsTheSameAtThreeWindowSizesOfOneShapeWhereverThePointerWas)
{
    const SmallPicture centred = firstView({"1024x768-pointer-at-the-centre", 1024, 768, false, 512, 384});
    const SmallPicture inside = firstView({"800x600-pointer-inside", 800, 600, false, 700, 120});
    const SmallPicture outside = firstView({"1280x960-pointer-outside", 1280, 960, false, 1700, 1100});
    EXPECT_LT(difference(centred, inside), 3.0);
    EXPECT_LT(difference(centred, outside), 3.0);
}

TEST_F(FirstViewTest, InFullScreenIsTheViewOfAWindowOfTheSameShape)
{
    const SmallPicture windowed = firstView({"960x600-pointer-at-the-centre", 960, 600, false, 480, 300});
    const SmallPicture full = firstView({"full-screen-pointer-off-centre", 1920, 1200, true, 1500, 250});
    EXPECT_LT(difference(windowed, full), 3.0);
}

// The window manager gives the full-screen window the whole 1920 x 1200
// screen whatever was asked for; a 16:9 picture fills its width, between
// bars of 60 rows. Two starts, since the window manager's answer may come
// before or after the game's first frames.
TEST_F(FirstViewTest, InFullScreenAtASmallerSizeUnderAWindowManagerIsTheViewOfAWindowOfThatSize)
{
    const SmallPicture windowed = firstView({"1280x720-window", 1280, 720, false, 640, 360});
    for (const char* name : {"full-screen-asked-1280x720", "full-screen-asked-1280x720-again"}) {
        const SmallPicture full = firstView({name, 1280, 720, true, 1500, 250, true, {0, 60, 1920, 1080}});
        EXPECT_LT(difference(windowed, full), 3.0) << name;
    }
}

}  // namespace
}  // namespace zenthra
