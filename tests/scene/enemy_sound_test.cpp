// An enemy's hum on the game's own sound, rendered through the loopback
// device: it comes from where the enemy is, and stops when the enemy dies
// or is destroyed.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "audio/sound_system.h"
#include "physics/bullet_convert.h"
#include "scene/ammunition.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "tests/support/scene_test.h"
#include "tests/support/signal_measures.h"

namespace zenthra::scene {

using physics::toBullet;

namespace {

using audio::sound;
using test::Stereo;

constexpr int kRate = 44100;

// Drives the game's one global sound system on a loopback device. Sound time passes only while
// hear() renders samples, so the measurements do not depend on the speed of the machine.
class EnemySoundTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The count is global and outlives a test. The kill test needs its single enemy to be the
        // last one.
        enemyCount = 0;
        // Anything printed while opening the device or loading the sounds fails the setup. The
        // capture is ended before the first assertion can leave SetUp.
        testing::internal::CaptureStderr();
        const bool opened = sound.openLoopback(kRate);
        sound.loadSounds(ZENTHRA_RUNTIME_DIR);
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(opened);
        // The listener sits at the origin looking along -z with y up, so x = -3 is on the left and
        // x = 3 on the right.
        sound.setListener(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    }
    void TearDown() override
    {
        sound.shutdown();
        SceneTest::TearDown();
    }

    // The enemy's body put at `at`, followed by its update as a frame does.
    void moveTo(Enemy& enemy, const glm::vec3& at)
    {
        enemy.getRigidBody()->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(at)));
        // Body and motion state get the same transform, so the update below finds the new place in
        // either of them.
        enemy.getRigidBody()->getMotionState()->setWorldTransform(enemy.getRigidBody()->getWorldTransform());
        enemy.update(1.0 / 60.0);
        sound.update();
    }

    Stereo hear(double seconds) { return test::channels(sound.render(static_cast<int>(seconds * kRate))); }

    std::unique_ptr<Enemy> makeEnemy(const glm::vec3& at)
    {
        auto enemy = std::make_unique<Enemy>(at);
        enemy->color = kRed;
        enemy->update(1.0 / 60.0);
        sound.update();
        return enemy;
    }
};

TEST_F(EnemySoundTest, AnEnemyHumsFromWhereItIsAndFollowsItsBody)
{
    auto enemy = makeEnemy(glm::vec3(-3, 0, 0));
    const Stereo left = hear(0.5);
    moveTo(*enemy, glm::vec3(3, 0, 0));
    hear(0.05);  // the pan moves over one mix
    const Stereo right = hear(0.5);
    moveTo(*enemy, glm::vec3(0, 0, -20));
    hear(0.05);
    const Stereo far = hear(0.5);

    EXPECT_GT(test::rms(left.left), 0.01f);
    EXPECT_GT(test::rms(left.left), 2.0f * test::rms(left.right));
    EXPECT_GT(test::rms(right.right), 2.0f * test::rms(right.left));
    // Straight ahead there is no louder side, so both are compared as mono. Moving from 3 to 20
    // units away must cost more than two thirds of the level.
    EXPECT_LT(test::rms(test::mono(far)), 0.3f * test::rms(test::mono(left)));
    EXPECT_GT(test::rms(test::mono(far)), 0.0f);
}

TEST_F(EnemySoundTest, AKilledEnemyFallsSilentOnceItsKillSoundHasPlayed)
{
    auto enemy = makeEnemy(glm::vec3(-3, 0, 0));
    EXPECT_GT(test::rms(test::mono(hear(0.3))), 0.01f);
    auto shot = std::make_unique<Ammunition>(0.1f, -2.0f, 0.0f, 0.0f);
    shot->color = kRed;
    testing::internal::CaptureStdout();
    enemy->onCollision(shot.get(), 10.0);
    // SetUp cleared the count and makeEnemy() added one, so this kill is also the last, and the
    // second line is printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-Enemy killed-\n-You killed all Enemies! Find the Exit-\n");
    EXPECT_GT(test::rms(test::mono(hear(0.3))), 0.01f) << "the kill";
    hear(1.0);
    // A peak of exactly 0 means that every sample is silent, which is stricter than a low average.
    // The second rendered before it lets the kill sound run out.
    EXPECT_EQ(test::peak(hear(0.5)), 0.0f) << "no hum after the kill";
}

TEST_F(EnemySoundTest, ADestroyedEnemyHumsNoMoreAndTheOthersHumOn)
{
    auto gone = makeEnemy(glm::vec3(-3, 0, 0));
    auto staying = makeEnemy(glm::vec3(3, 0, 0));
    const Stereo both = hear(0.5);
    gone.reset();
    hear(0.05);
    const Stereo one = hear(0.5);
    // The left channel loses the near enemy and keeps only the weaker share of the right one. The
    // right channel loses just such a weak share, so most of it must remain.
    EXPECT_GT(test::rms(both.left), 2.0f * test::rms(one.left)) << "the hum on the left is gone";
    EXPECT_GT(test::rms(one.right), 0.8f * test::rms(both.right)) << "the one on the right hums on";
    staying.reset();
    hear(0.05);
    EXPECT_EQ(test::peak(hear(0.5)), 0.0f);
}

}  // namespace
}  // namespace zenthra::scene
