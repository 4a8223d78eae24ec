// What the game tells the player, on read-back frames of the real level:
// each message shows on the screen in its own words for a few seconds, the
// newest on top, and the lives and enemies left change in the frame the
// rules change them. Every frame is compared with the same frame drawn
// without the text in question, the world held still in between, so the
// difference is that text and nothing else.
#include <algorithm>
#include <string>
#include <vector>

#include "app/input.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "render/screen_text.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/player_messages.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_play.h"
#include "tests/support/text_lines.h"

using zenthra::render::ScreenText;

namespace zenthra {

using scene::kBlue;
using scene::kRed;

namespace {

using test::countLines;

using namespace platform;
using scene::playerMessages;

// Where two frames differ, in pixels from the top-left corner.
struct Changed {
    int pixels = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;

    int width() const { return right - left + 1; }
    bool inside(int x0, int y0, int x1, int y1) const
    {
        return pixels == 0 || (left >= x0 && right <= x1 && top >= y0 && bottom <= y1);
    }
};

// Rows, from the top, where a band of text begins and ends.
struct Band {
    int top, bottom, left, right;
};

class HudTextTest : public test::LevelPlay {
protected:
    Changed compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) const
    {
        Changed changed;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * screenWidth + x) * 3;
                if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2])
                    continue;
                const int fromTop = screenHeight - 1 - y;
                ++changed.pixels;
                changed.left = std::min(changed.left, x);
                changed.right = std::max(changed.right, x);
                changed.top = std::min(changed.top, fromTop);
                changed.bottom = std::max(changed.bottom, fromTop);
            }
        return changed;
    }

    // What the messages on the screen change in this frame; the frame with
    // them is kept as a picture named `name`.
    Changed messagesShown(const std::string& name)
    {
        drawOnly();
        save(name);
        const std::vector<unsigned char> with = pixels;
        const std::vector<scene::PlayerMessage> kept = playerMessages;
        playerMessages.clear();
        drawOnly();
        playerMessages = kept;
        lastWithout = pixels;
        pixels = with;
        return compare(with, lastWithout);
    }

    // The bands of text in the last comparison, top first: runs of rows
    // that hold changed pixels.
    std::vector<Band> bands() const
    {
        std::vector<Band> found;
        bool inBand = false;
        for (int fromTop = 0; fromTop < screenHeight; ++fromTop) {
            const int y = screenHeight - 1 - fromTop;
            int left = screenWidth, right = -1;
            for (int x = 0; x < screenWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * screenWidth + x) * 3;
                if (pixels[i] != lastWithout[i] || pixels[i + 1] != lastWithout[i + 1] ||
                    pixels[i + 2] != lastWithout[i + 2]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (right >= 0 && !inBand)
                found.push_back({fromTop, fromTop, left, right});
            if (right >= 0) {
                found.back().bottom = fromTop;
                found.back().left = std::min(found.back().left, left);
                found.back().right = std::max(found.back().right, right);
            }
            inBand = right >= 0;
        }
        return found;
    }

    // The HUD's text: messages a 24th of the window's height tall, the
    // lives and enemies left a 28th.
    static float messageHeight() { return static_cast<float>(screenHeight) / 24.0f; }
    static float statusHeight() { return static_cast<float>(screenHeight) / 28.0f; }

    // The width of a message's band, as the HUD lays it out.
    static int bandWidth(const std::string& text)
    {
        return static_cast<int>(ScreenText::width(text, messageHeight()) +
                                2.0f * ScreenText::bandMargin(messageHeight()));
    }

    // The frame drawn with `count` in place of the counter, then with the
    // counter as the rules left it: where they differ.
    Changed counterShown(int& counter, int count, const std::string& name)
    {
        const int actual = counter;
        counter = count;
        drawOnly();
        const std::vector<unsigned char> before = pixels;
        counter = actual;
        drawOnly();
        save(name);
        return compare(before, pixels);
    }

    std::vector<unsigned char> lastWithout;
};

TEST_F(HudTextTest, KillShowsItsMessageAtTheTopForAFewSecondsAndTheConsoleStillHasIt)
{
    scene::Enemy* target = enemiesOfColor(kBlue).front();
    tap(KEY_4);
    testing::internal::CaptureStdout();
    shootAt(target);
    ASSERT_TRUE(waitForKill(target));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countLines(printed, "-Enemy killed-"), 1) << printed;

    const Changed fresh = messagesShown("hud-message-after-a-kill");
    ASSERT_GT(fresh.pixels, 300) << "the message shows";
    EXPECT_TRUE(fresh.inside(0, 0, screenWidth - 1, screenHeight / 4)) << "at the top, nothing else changed";
    EXPECT_NEAR(fresh.width(), bandWidth("-Enemy killed-"), 2) << "as wide as its words";
    EXPECT_NEAR(fresh.bottom - fresh.top + 1, messageHeight(), 2);
    EXPECT_NEAR(fresh.left + fresh.right, screenWidth - 1, 3) << "centred";

    runFor(scene::kMessageSeconds - scene::kMessageFadeSeconds / 2.0);
    const Changed fading = messagesShown("hud-message-fading");
    EXPECT_GT(fading.pixels, 0) << "still there, fading";

    runFor(scene::kMessageFadeSeconds);
    const Changed gone = messagesShown("hud-message-gone");
    EXPECT_EQ(gone.pixels, 0) << "gone a few seconds later";
}

TEST_F(HudTextTest, LostLifeShowsItsMessageAndTheLivesChangeInThatFrame)
{
    const int livesBefore = camera->lives;
    testing::internal::CaptureStdout();
    teleport(glm::vec3(-14.5f, -3.0f, 0.5f));  // onto the lava
    for (int frame = 0; frame < 60 && camera->lives == livesBefore; ++frame)
        frames();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(camera->lives, livesBefore - 1);
    EXPECT_EQ(countLines(printed, "-Lost one live!-"), 1) << printed;

    const Changed lives = counterShown(camera->lives, livesBefore, "hud-lives-after-the-lava");
    ASSERT_GT(lives.pixels, 20) << "the frame of the loss shows one life less";
    EXPECT_TRUE(lives.inside(0, screenHeight * 3 / 4, screenWidth / 3, screenHeight - 1))
        << "in the bottom-left corner";
    EXPECT_GE(lives.left, static_cast<int>(ScreenText::width("LIVES ", statusHeight()) + 0.5f * statusHeight()))
        << "only its number changed";

    const Changed message = messagesShown("hud-message-after-the-lava");
    EXPECT_GT(message.pixels, 300);
    EXPECT_NEAR(message.width(), bandWidth("-Lost one life!-"), 2);
    // The console keeps its line word for word; the screen spells it right.
    const std::vector<unsigned char> shown = pixels;
    const auto differenceWith = [&](const std::string& text) {
        const std::vector<scene::PlayerMessage> kept = playerMessages;
        playerMessages.back().text = text;
        drawOnly();
        playerMessages = kept;
        return compare(shown, pixels).pixels;
    };
    EXPECT_EQ(differenceWith("-Lost one life!-"), 0);
    EXPECT_GT(differenceWith("-Lost one live!-"), 0);

    runFor(scene::kMessageSeconds + 0.5);
    EXPECT_EQ(messagesShown("hud-message-after-the-lava-gone").pixels, 0);
}

TEST_F(HudTextTest, EnemiesLeftDropWithAKillAndStayWithAWrongColour)
{
    const int enemiesBefore = scene::enemyCount;
    scene::Enemy* red = enemiesOfColor(kRed).front();
    testing::internal::CaptureStdout();
    shootAt(red);  // a white shot
    runFor(0.5);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(countLines(printed, "-Wrong color!-"), 1) << printed;
    ASSERT_TRUE(alive(red));
    EXPECT_EQ(counterShown(scene::enemyCount, enemiesBefore, "hud-enemies-after-a-wrong-colour").pixels, 0);

    scene::Enemy* blue = enemiesOfColor(kBlue).front();
    tap(KEY_4);
    shootAt(blue);
    ASSERT_TRUE(waitForKill(blue));
    const Changed enemies = counterShown(scene::enemyCount, enemiesBefore, "hud-enemies-after-a-kill");
    ASSERT_GT(enemies.pixels, 20);
    EXPECT_TRUE(enemies.inside(0, screenHeight * 3 / 4, screenWidth / 3, screenHeight - 1));
    EXPECT_GE(enemies.left,
              static_cast<int>(ScreenText::width("ENEMIES LEFT ", statusHeight()) + 0.5f * statusHeight()))
        << "only its number changed";
}

// A wrong colour, then a pickup: two messages at once, the newer above.
TEST_F(HudTextTest, NewestMessageIsOnTop)
{
    scene::Enemy* red = enemiesOfColor(kRed).front();
    testing::internal::CaptureStdout();
    shootAt(red);
    runFor(0.5);
    teleport(glm::vec3(0.5f, 3.55f, 18.5f));  // onto the green pickup
    frames(2);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(printed, "-Wrong color!-\n- picked up 2 ammo-\n");

    const Changed shown = messagesShown("hud-two-messages");
    const std::vector<Band> lines = bands();
    ASSERT_EQ(lines.size(), 2u) << shown.pixels;
    EXPECT_LT(lines[0].bottom, lines[1].top);
    EXPECT_NEAR(lines[0].right - lines[0].left + 1, bandWidth("- picked up 2 ammo-"), 2);
    EXPECT_NEAR(lines[1].right - lines[1].left + 1, bandWidth("-Wrong color!-"), 2);
}

// Five wrong colours in a burst: five lines on the console, one band on
// the screen that counts them; told again once it has gone, it counts anew.
TEST_F(HudTextTest, AMessageToldAgainWhileItShowsIsOneBandWithItsCount)
{
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i) {
        scene::tellPlayer("-Wrong color!-");
        frames(3);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countLines(printed, "-Wrong color!-"), 5);
    messagesShown("hud-message-counted");
    const std::vector<Band> lines = bands();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].right - lines[0].left + 1, bandWidth("-Wrong color!- x5"), 2);

    runFor(scene::kMessageSeconds + 0.5);
    testing::internal::CaptureStdout();
    scene::tellPlayer("-Wrong color!-");
    testing::internal::GetCapturedStdout();
    messagesShown("hud-message-counted-anew");
    ASSERT_EQ(bands().size(), 1u);
    EXPECT_NEAR(bands()[0].right - bands()[0].left + 1, bandWidth("-Wrong color!-"), 2);
}

// The world held still, only the run's clock moved: what changes is the
// time's digits, below the enemies left, and only when the controls ask for it.
TEST_F(HudTextTest, TheRunsTimeShowsBelowTheEnemiesLeftWhenAsked)
{
    const auto clockMoved = [&](bool shown) {
        ::scene->showRunTime = shown;
        physics::worldSteps = 60;
        drawOnly();
        const std::vector<unsigned char> before = pixels;
        physics::worldSteps = 4987;
        drawOnly();
        save(shown ? "hud-run-time" : "hud-no-run-time");
        return compare(before, pixels);
    };
    EXPECT_EQ(clockMoved(false).pixels, 0) << "no time without show_time";
    const Changed time = clockMoved(true);
    ASSERT_GT(time.pixels, 20);
    EXPECT_TRUE(time.inside(0, screenHeight * 3 / 4, screenWidth / 3, screenHeight - 1)) << "in the bottom-left corner";
    EXPECT_GE(time.left, static_cast<int>(ScreenText::width("TIME ", statusHeight()) + 0.5f * statusHeight()))
        << "only its digits changed";
    EXPECT_GT(time.top, screenHeight - 2.0f * statusHeight()) << "on the last line, below the enemies left";
}

// Below the end screen's message, where its image leaves room: the panel
// covers 0.866 of the picture's height, and its rows from 575 of 1024 on
// hold the first line, centred.
TEST_F(HudTextTest, TheEndScreensSayTheRunsTimeBelowTheirMessage)
{
    for (bool* screen : {&app::gameOver, &app::gameWon}) {
        *screen = true;
        ::scene->endScreenLines.clear();
        drawOnly();
        const std::vector<unsigned char> without = pixels;
        ::scene->endScreenLines = {"TIME 1:23.11", "NEW BEST TIME"};
        drawOnly();
        save(screen == &app::gameOver ? "end-screen-game-over" : "end-screen-won");
        lastWithout = without;
        // An outline's lone pixel a few rows off its glyphs belongs to them.
        std::vector<Band> lines;
        for (const Band& band : bands()) {
            if (!lines.empty() && band.top - lines.back().bottom <= 4)
                lines.back() = {lines.back().top, band.bottom, std::min(lines.back().left, band.left),
                                std::max(lines.back().right, band.right)};
            else
                lines.push_back(band);
        }
        *screen = false;
        ASSERT_EQ(lines.size(), 2u);
        const float panelTop = 0.5f * screenHeight * (1.0f - 0.866f);
        const float rowPixels = 0.866f * screenHeight / 1024.0f;
        EXPECT_NEAR(lines[0].top, panelTop + 575.0f * rowPixels, 0.012f * screenHeight);
        // The letters and their outline fill three quarters of their line, 56 rows of the image.
        EXPECT_NEAR(lines[0].bottom - lines[0].top + 1, 0.75f * 56.0f * rowPixels, 0.15f * 56.0f * rowPixels);
        EXPECT_NEAR(lines[0].left + lines[0].right, screenWidth - 1, 4) << "centred";
        EXPECT_GT(lines[1].top, lines[0].bottom);
        EXPECT_LT(lines[1].bottom, panelTop + 700.0f * rowPixels) << "clear of the keys below";
    }
}

// Wireframe mode draws no dots, the aiming dot neither; the text stays.
TEST_F(HudTextTest, WireframeModeDrawsNoDotsButKeepsTheTextAndItsOwnToggleLine)
{
    const auto withShots = [&](int red, int green, int blue) {
        camera->redAmmo = red;
        camera->greenAmmo = green;
        camera->blueAmmo = blue;
        drawOnly();
        return pixels;
    };
    const Changed dotsInPlay = compare(withShots(3, 3, 5), withShots(0, 0, 0));
    ASSERT_GT(dotsInPlay.pixels, 200) << "in play the shots show as dots";

    tap(KEY_F3);
    ASSERT_TRUE(::scene->wireframeMode);
    const Changed toggle = messagesShown("hud-wireframe-message");
    // On the black of wireframe mode the dark band is as black as the rest: the letters show.
    EXPECT_LE(toggle.width(), bandWidth("WIREFRAME MODE - ON"));
    EXPECT_GE(toggle.width(), 0.9f * ScreenText::width("WIREFRAME MODE - ON", messageHeight()));
    // The level's lines are a pixel wide; the aiming dot is a white disc.
    int white = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const test::Rgb p = at(screenWidth / 2 + dx, screenHeight / 2 + dy);
            white += std::min({p.r, p.g, p.b}) > 200 ? 1 : 0;
        }
    EXPECT_LT(white, 9) << "no aiming dot";
    EXPECT_EQ(compare(withShots(3, 3, 5), withShots(0, 0, 0)).pixels, 0) << "no ammunition dots";
    withShots(3, 3, 5);
    save("hud-wireframe-with-shots");
    tap(KEY_F3);
}

}  // namespace
}  // namespace zenthra
