// The real level heard as a player hears it: every event's sound in the frame
// of the event, from where it happens, the hum of the enemies, the mute key
// and the volume of the controls file.
#include <algorithm>
#include <cmath>

#include "app/controls.h"
#include "app/input.h"
#include "audio/sound_system.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/shared_globals.h"
#include "tests/support/heard_play.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

using app::gameOver;
using app::gameWon;
using app::helpScreenActive;
using app::readControls;
using app::soundVolume;
using app::startScreenActive;
using scene::kBlue;
using scene::kRed;

namespace {

using audio::SoundId;
using namespace platform;

constexpr float kPi = 3.14159265f;
// Time for the longest one-shot to be matched, after the last event.
constexpr int kTailFrames = 30;

// Takes a pointer to one of the bool members, so the same helper counts any flag of HeardFrame:
// `f.*what` reads the chosen one. It counts frames, so two events behind one flag in the same
// frame count as one.
int count(const std::vector<HeardFrame>& frames, bool HeardFrame::*what)
{
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](const HeardFrame& f) { return f.*what; }));
}

class GameSoundTest : public HeardPlay {
protected:
    // Looks steeply up at the ceiling above the spawn, where a shot meets
    // nothing but the ceiling.
    void lookAtTheCeiling()
    {
        teleport(::camera->spawnPoint);
        ::camera->verticalAngle = 0.95f;
    }

    int starts(SoundId id) const
    {
        // Looks at the whole recording of the test, from its first frame on. A frame adds one at
        // most, so two starts of the same sound within one frame would count once.
        int found = 0;
        for (size_t frame = 0; frame < heardFrames.size(); ++frame)
            found += startsAt(id, frame) ? 1 : 0;
        return found;
    }

    // Stands one and a half units to the side of the enemy's patrol, facing
    // along it, with the enemy to the player's left.
    void standBeside(scene::Enemy* enemy)
    {
        const glm::vec3 at = bodyPosition(enemy);
        // Crossing the walk direction with up gives the walker's right: walking along (0, 0, -1)
        // gives (1, 0, 0). A player moved that way and facing along the patrol has the enemy on
        // the left.
        const glm::vec3 right = glm::normalize(glm::cross(enemy->walkDirection, glm::vec3(0, 1, 0)));
        // The line tested runs from 0.5 to 2 units beside the enemy, so it takes in the standing
        // place at 1.5 with half a unit to spare.
        ASSERT_TRUE(clearLine(at + right * 0.5f, at + right * 2.0f));
        teleport(at + right * 1.5f - glm::vec3(0, 0.3f, 0));
        aimAt(::camera->position + enemy->walkDirection);
    }

    // Frames enough for `id` to play to its end.
    int framesFor(SoundId id) const { return static_cast<int>(file(id).size() / kFrameSamples) + 10; }

    int coloured() const
    {
        // Tests for more than zero and does not add up shotsColoured, so this is the number of
        // frames in which a shot took a colour.
        return static_cast<int>(std::count_if(heardFrames.begin(), heardFrames.end(),
                                              [](const HeardFrame& f) { return f.shotsColoured > 0; }));
    }
};

TEST_F(GameSoundTest, TheWholeGameSoundsEveryEventInTheFrameItHappens)
{
    const WholeGame game = playWholeGame();
    // The last event's sound needs frames after it in the recording before it can be matched, so
    // play runs on for a while before anything is checked.
    frames(kTailFrames);
    ASSERT_TRUE(gameWon);
    ASSERT_EQ(game.killed, std::vector<bool>(7, true));

    const int heard = expectEverySoundAtItsFrame();
    EXPECT_EQ(framesTelling("- picked up 2 ammo-").size(), 2u);
    EXPECT_EQ(framesTelling("-Enemy killed-").size(), 7u);
    EXPECT_EQ(framesTelling("-You killed all Enemies! Find the Exit-").size(), 1u);
    EXPECT_EQ(coloured(), 2) << "the two white shots off the painted block";
    EXPECT_EQ(count(heardFrames, &HeardFrame::fired), 8);
    EXPECT_EQ(count(heardFrames, &HeardFrame::becameWon), 1);
    // The start screen's Enter, 2 pickups, 8 shots, 2 ricochets, 7 kills,
    // all killed and the exit.
    EXPECT_EQ(heard, 1 + 2 + 8 + 2 + 7 + 1 + 1);
}

TEST_F(GameSoundTest, EachColourFiresItsOwnShotAndAColourWithoutShotsFiresNothing)
{
    ::camera->redAmmo = 1;
    ::camera->greenAmmo = 1;
    lookAtTheCeiling();
    // Key 2 comes twice on purpose. The first time it spends the only red shot; the last time none
    // is left, so the gun keeps the blue of key 4 and the fifth click fires a second blue shot.
    for (int key : {KEY_1, KEY_2, KEY_3, KEY_4, KEY_2}) {
        tap(key);
        click();
        frames(kTailFrames);
    }
    expectEverySoundAtItsFrame();
    EXPECT_EQ(count(heardFrames, &HeardFrame::fired), 5);
    EXPECT_EQ(starts(SoundId::ShotWhite), 1);
    EXPECT_EQ(starts(SoundId::ShotRed), 1);
    EXPECT_EQ(starts(SoundId::ShotGreen), 1);
    EXPECT_EQ(starts(SoundId::ShotBlue), 2) << "without red shots left, 2 leaves the gun blue";
}

TEST_F(GameSoundTest, AShotOfAnotherColourSoundsWrongAtTheEnemy)
{
    tap(KEY_1);
    // The gun is white and the target red, so the hit must be answered by the wrong-colour message
    // and its sound, once each.
    shootAt(enemiesOfColor(kRed).front());
    frames(kTailFrames);
    expectEverySoundAtItsFrame();
    EXPECT_EQ(framesTelling("-Wrong color!-").size(), 1u);
    EXPECT_EQ(starts(SoundId::WrongColor), 1);
}

// Block 2's face towards the spawn, square on from in front of it.
struct FaceShot {
    glm::vec3 eye;
    glm::vec3 target;
};
// Both shots leave from the same eye point. This one goes towards -x to the block, the next
// towards +x to the wall, so only the surface hit differs between them.
const FaceShot kBlockFace{{3.0f, 0.3f, 3.5f}, {0.0f, 0.5f, 3.5f}};
const FaceShot kPlainWall{{3.0f, 0.3f, 3.5f}, {10.0f, 0.5f, 3.5f}};

TEST_F(GameSoundTest, AWhiteShotRicochetsAudiblyOffThePaintedBlockOnly)
{
    const auto fireAt = [&](const FaceShot& shot, int key) {
        tap(key);
        // The shot is given by its eye point, and the player is put 0.3 below it, the same drop
        // that standBeside uses.
        teleport(shot.eye - glm::vec3(0, 0.3f, 0));
        aimAt(shot.target);
        click();
        // Sixty frames in all, because a ricochet starts only after the shot has flown to the
        // surface and must still be matched after that.
        frames(kTailFrames + 30);
    };
    ::camera->greenAmmo = 1;
    // The order is the test: white at the block before it is painted, white at a plain wall, green
    // to paint the block, then white again. Only the last may ricochet, so a sound on either of
    // the first two would raise the count above one.
    fireAt(kBlockFace, KEY_1);
    fireAt(kPlainWall, KEY_1);
    fireAt(kBlockFace, KEY_3);
    fireAt(kBlockFace, KEY_1);
    expectEverySoundAtItsFrame();
    EXPECT_EQ(coloured(), 1) << "only the white shot after the green one took a colour";
    EXPECT_EQ(starts(SoundId::Ricochet), 1);
}

TEST_F(GameSoundTest, EachLifeLostOnTheLavaSoundsAndThenTheGameIsOver)
{
    for (int life = 3; life > 0; --life) {
        // The player is put back over the lava for each life, and the time that follows must be
        // long enough for that life to be lost.
        teleport(glm::vec3(-14.5f, -3.0f, 0.5f));
        runFor(2.5);
    }
    frames(kTailFrames);
    ASSERT_TRUE(gameOver);
    expectEverySoundAtItsFrame();
    // The third loss prints the death message in place of this one, hence two here. The life-lost
    // sound still plays all three times, and the game-over sound comes on top of the third.
    EXPECT_EQ(framesTelling("-Lost one life!-").size(), 2u);
    EXPECT_EQ(framesTelling("-You died!-").size(), 1u);
    EXPECT_EQ(starts(SoundId::LifeLost), 3);
    EXPECT_EQ(starts(SoundId::GameOver), 1);
}

TEST_F(GameSoundTest, TouchingAnEnemyCostsALifeWithItsSound)
{
    scene::Enemy* enemy = enemiesOfColor(kBlue).front();
    // Puts the player right where the enemy's body is, so that they touch without any walking or
    // aiming.
    teleport(bodyPosition(enemy));
    runFor(1.0);
    expectEverySoundAtItsFrame();
    // The contact must cost exactly one life within the second that is played, not one for each
    // frame of touching.
    EXPECT_EQ(framesTelling("-Lost one life!-").size(), 1u);
    EXPECT_EQ(starts(SoundId::LifeLost), 1);
}

// Enter is read while it is down: held on the help screen it leaves the
// screen again and again, but sounds once; during play it sounds not at all.
TEST_F(GameSoundTest, EnterSoundsOncePerPressThatLeavesTheStartOrTheHelpScreen)
{
    // The start screen was left before this point and gives the first sound. Enter held on the
    // help screen gives the second; the help screen opened again under the held key is left
    // silently; the tap during play does nothing; the last help screen gives the third. That makes
    // four screens left and three sounds.
    tap(KEY_F1);
    script.press(KEY_ENTER);
    frames(20);
    tap(KEY_F1);
    frames(20);
    script.release(KEY_ENTER);
    frames(5);
    tap(KEY_ENTER);
    frames(5);
    tap(KEY_F1);
    tap(KEY_ENTER);
    frames(kTailFrames);
    expectEverySoundAtItsFrame();
    EXPECT_EQ(count(heardFrames, &HeardFrame::leftAScreen), 4);
    EXPECT_EQ(starts(SoundId::ScreenEnter), 3) << "the start screen, then the help screen twice";
}

struct TurnCase {
    const char* name;
    float turn;  // radians added to the view's heading once the shot is on its way
    bool left;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TurnCase& side, std::ostream* out) { *out << side.name; }

class HeardSideTest : public GameSoundTest, public ::testing::WithParamInterface<TurnCase> {};

// The player fires at an enemy and turns away before the shot arrives: the
// kill sounds from where the enemy was, on the side the player turned from.
TEST_P(HeardSideTest, AKillBesideThePlayerIsLouderInTheEarOnItsSide)
{
    scene::Enemy* enemy = enemiesOfColor(kRed).back();
    ::camera->redAmmo = 1;
    tap(KEY_2);
    aimFromBeside(enemy);
    // The button goes down for one frame, which fires the shot along the old heading. Only then is
    // the view turned, so the turn cannot spoil the aim.
    script.pressButton(MOUSE_BUTTON_LEFT);
    frames();
    // The index of the first frame heard after the turn. The kill has to fall on it or later, or
    // the ears would be compared for the old heading.
    const size_t turned = heardFrames.size();
    ::camera->horizontalAngle += GetParam().turn;
    script.releaseButton(MOUSE_BUTTON_LEFT);
    ASSERT_TRUE(waitForKill(enemy));
    frames(kTailFrames);
    const std::vector<size_t> kills = framesTelling("-Enemy killed-");
    ASSERT_EQ(kills.size(), 1u);
    ASSERT_GE(kills[0], turned) << "killed after the turn";
    // A life lost on the way would add a sound of its own to the stretch in which the two ears are
    // compared.
    EXPECT_EQ(::camera->lives, 3);
    expectEverySoundAtItsFrame();

    const Stereo kill = heardFrom(kills[0], 0.3);
    const float near = rms(GetParam().left ? kill.left : kill.right);
    const float far = rms(GetParam().left ? kill.right : kill.left);
    // Twice the level is about 6 dB, so a kill played equally in both ears fails clearly.
    EXPECT_GT(near, 2.0f * far) << "near ear " << near << ", far ear " << far;
}

// A turn of -90 degrees is to the right, which leaves an enemy that was straight ahead at the left
// ear; the other case mirrors it. Running both catches swapped channels as well as a sound stuck
// on one side.
INSTANTIATE_TEST_SUITE_P(Turns, HeardSideTest,
                         ::testing::Values(TurnCase{"TurnedRight", -kPi / 2, true},
                                           TurnCase{"TurnedLeft", kPi / 2, false}),
                         [](const ::testing::TestParamInfo<TurnCase>& side) { return std::string(side.param.name); });

TEST_F(GameSoundTest, AnEnemyHumsBesideThePlayerAndFadesWithDistance)
{
    scene::Enemy* enemy = enemiesOfColor(kRed).front();
    standBeside(enemy);
    // Two frames pass before the mark is taken, so the stretch measured does not begin with the
    // move itself. The far position below is treated the same way.
    frames(2);
    const size_t nearFrom = heardFrames.size();
    frames(18);
    const Stereo near = heardSince(nearFrom);

    teleport(glm::vec3(-18.8f, 1.3f, -9.0f));
    frames(2);
    const size_t farFrom = heardFrames.size();
    frames(18);
    const Stereo far = heardSince(farFrom);

    EXPECT_GT(rms(near.left), 1.5f * rms(near.right)) << "the enemy is to the player's left";
    EXPECT_GT(rms(mono(near)), 3.0f * rms(mono(far)));
    EXPECT_GT(rms(mono(far)), 0.0f) << "still heard across the level";
    const std::vector<double> heard = bandShares(mono(near), kRate, 24);
    // The recorded hum must be closer in its frequency bands to its own file than to the file of
    // any other sound, which shows that what is heard really is the hum.
    for (int i = 0; i < audio::kSoundCount; ++i) {
        const SoundId other = static_cast<SoundId>(i);
        // Comparing the hum's file with itself would ask for a distance smaller than itself and
        // fail.
        if (other == SoundId::EnemyHum)
            continue;
        EXPECT_LT(distance(heard, bandShares(file(SoundId::EnemyHum), kRate, 24)),
                  distance(heard, bandShares(file(other), kRate, 24)))
            << "the hum sounds more like " << audio::soundFile(other);
    }
}

enum class Screen { Start, Help, GameOver, Won };

struct ScreenCase {
    const char* name;
    Screen screen;
    bool comesWithASound;  // the game-over and the won screen's own
    // Read only when comesWithASound is set; the Start and Help cases fill it in, but the test
    // does not look at it there.
    SoundId sound;
    bool leftWithEnter;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class HeldHumTest : public GameSoundTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void bringUp(Screen screen)
    {
        // The start screen needs the level restarted and help has its key, while the two end
        // screens are reached by setting the camera's state and running one frame in which the
        // game notices it.
        switch (screen) {
        case Screen::Start: restartOnTheStartScreen(); break;
        case Screen::Help: tap(platform::KEY_F1); break;
        case Screen::GameOver:
            // The last life lost long enough ago for the penalty to end now.
            ::camera->lives = 0;
            ::camera->hitTime = script.time() - 3.0;
            frames();
            break;
        case Screen::Won:
            ::camera->reachedExit = true;
            frames();
            break;
        }
    }

    float humLevelOver(int count)
    {
        // The mark is taken before the frames run, so the level covers only the new ones and
        // nothing heard earlier.
        const size_t from = heardFrames.size();
        frames(count);
        return rms(mono(heardSince(from)));
    }
};

// On the help screen beside an enemy its hum went on at -23 dB, and the
// start screen's at -34 dB: the world is held there, so are its hums.
TEST_P(HeldHumTest, TheHumsPauseWhileTheScreenIsUpAndGoOnInPlay)
{
    const ScreenCase& c = GetParam();
    standBeside(enemiesOfColor(kRed).front());
    frames(2);
    const float inPlay = humLevelOver(20);
    // Without a clearly audible hum in play, the silence expected further down would prove
    // nothing.
    ASSERT_GT(inPlay, 0.01f) << "beside an enemy";

    bringUp(c.screen);
    ASSERT_TRUE(startScreenActive || helpScreenActive || gameOver || gameWon);
    // The end screens bring a sound that would break the demand for exact silence, so it is first
    // left to play out: the length of its file in frames, and ten more.
    if (c.comesWithASound)
        frames(framesFor(c.sound));
    const size_t heldFrom = heardFrames.size();
    frames(30);
    const Stereo held = heardSince(heldFrom);
    // The peak must be exactly zero, so even a very faint hum fails. The decibel figure is only
    // for the message: a level of 0.1 reads as -20 dB.
    EXPECT_EQ(peak(held), 0.0f) << "not a hum while the screen is up: " << 20.0f * std::log10(rms(mono(held))) << " dB";

    if (c.leftWithEnter) {
        tap(platform::KEY_ENTER);
        ASSERT_FALSE(startScreenActive || helpScreenActive);
        // The sound of Enter must be over before the level is taken, or it would pass for the
        // hums.
        frames(framesFor(SoundId::ScreenEnter));
        // Help leaves the player beside the enemy, so the hum can be held against its level
        // before. The start screen came with a restart, so only a small absolute level is asked
        // for there.
        EXPECT_GT(humLevelOver(20), c.screen == Screen::Help ? 0.3f * inPlay : 0.001f) << "the hums go on in play";
    }
    expectEverySoundAtItsFrame();
    if (c.comesWithASound) {
        EXPECT_EQ(starts(c.sound), 1) << "the screen's own sound";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HeldHumTest,
                         ::testing::Values(ScreenCase{"Start", Screen::Start, false, SoundId::ScreenEnter, true},
                                           ScreenCase{"Help", Screen::Help, false, SoundId::ScreenEnter, true},
                                           ScreenCase{"GameOver", Screen::GameOver, true, SoundId::GameOver, false},
                                           ScreenCase{"Won", Screen::Won, true, SoundId::ExitReached, false}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                             return std::string(screen.param.name);
                         });

TEST_F(GameSoundTest, MMutesEverySoundAndMAgainBringsThemBack)
{
    lookAtTheCeiling();
    // M is held for thirty frames, so a toggle that followed the key's state and not its press
    // would flip many times and print its message more than once.
    script.press(KEY_M);
    frames(30);
    script.release(KEY_M);
    frames();
    const size_t mutedFrom = heardFrames.size();
    click();
    frames(kTailFrames);
    const Stereo muted = heardSince(mutedFrom);
    tap(KEY_M);
    // Taken after the second M, so the shot matched below is the one fired with the sound back on
    // and not the muted one.
    const size_t heardFromFrame = heardFrames.size();
    click();
    frames(kTailFrames);

    EXPECT_EQ(framesTelling("SOUND - OFF").size(), 1u) << "held down, M toggles once";
    EXPECT_EQ(framesTelling("SOUND - ON").size(), 1u);
    EXPECT_EQ(peak(muted), 0.0f) << "neither the shot nor a hum is heard";
    EXPECT_GT(match(SoundId::ShotWhite, heardFromFrame), kHeard);
    EXPECT_GT(rms(mono(heardSince(heardFromFrame))), 0.01f);
}

// The least-squares gain of a sound's file in the recording from sample `from` on.
double gainAt(const std::vector<float>& recording, size_t from, const std::vector<float>& sound)
{
    // The gain g that makes g * sound fit the recording best is sum(recording * sound) / sum(sound
    // * sound). For a sound {1, 2} recorded as {0.5, 1} that is 2.5 / 5 = 0.5.
    double product = 0.0, energy = 0.0;
    // Stops at the end of the recording if the sound is longer. The energy is summed over the same
    // samples as the product, so a cut-off sound still gives the right gain.
    for (size_t i = 0; i < sound.size() && from + i < recording.size(); ++i) {
        product += static_cast<double>(recording[from + i]) * sound[i];
        energy += static_cast<double>(sound[i]) * sound[i];
    }
    // A silent sound, or a start beyond the end of the recording, has no energy; the gain is then
    // 0 and nothing is divided by zero.
    return energy > 0.0 ? product / energy : 0.0;
}

TEST_F(GameSoundTest, TheControlsFilesVolumeScalesEverySound)
{
    TempDir dir;
    double fullGain = 0.0;
    float fullHum = 0.0f;
    // Full volume has to come first, since the other passes are measured as fractions of its gain
    // and hum.
    for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
        testing::internal::CaptureStderr();
        readControls(dir.write("Controls.ini", "volume = " + std::to_string(volume) + "\n"));
        // The volume line must be read without a word of complaint on the error stream.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        restartLevel();
        lookAtTheCeiling();
        frames(25);
        // Only the last ten frames before the click, so the hums are measured without the shot.
        const float hum = rms(mono(heardSince(heardFrames.size() - 10)));
        const size_t shotFrom = heardFrames.size();
        click();
        frames(kTailFrames);
        const double gain = gainAt(recordingMono, heardFrames[shotFrom].firstSample, file(SoundId::ShotWhite));
        if (volume == 1.0f) {
            fullGain = gain;
            fullHum = hum;
            ASSERT_GT(fullGain, 0.1);
            ASSERT_GT(fullHum, 0.001f);
            continue;
        }
        // The ratio is checked, so the sounds' own loudness drops out: at volume 0.25 the shot
        // must come back at 0.24 to 0.26 of its full gain.
        EXPECT_NEAR(gain / fullGain, volume, 0.01) << "the shot at volume " << volume;
        EXPECT_NEAR(hum / fullHum, volume, 0.01) << "the hums at volume " << volume;
    }
    // The volume is a global that outlives the test, and the last pass left it at zero, which
    // would silence the tests run after this one.
    soundVolume = 1.0f;
}

}  // namespace
}  // namespace zenthra::test
