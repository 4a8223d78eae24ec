/*
 * Opens the sound system on a loopback device, loads the runtime folder's sounds and places the
 * listener before each test, so `hear` can render the mix on demand instead of playing it.
 */
#include "tests/support/loopback_fixture.h"

namespace zenthra::test {

void LoopbackSoundTest::SetUp()
{
    // Both calls run under the capture, so anything they print to stderr fails the test.
    testing::internal::CaptureStderr();
    const bool opened = sounds.openLoopback(kRate);
    sounds.loadSounds(ZENTHRA_RUNTIME_DIR);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages, "") << "every sound file of the runtime folder loads";
    listen(glm::vec3(0.0f), glm::vec3(0, 0, -1));
}

void LoopbackSoundTest::TearDown() { sounds.shutdown(); }

void LoopbackSoundTest::listen(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    sounds.setListener(position, forward, up);
    sounds.update();
}

Stereo LoopbackSoundTest::hear(double seconds) { return channels(sounds.render(static_cast<int>(seconds * kRate))); }

}  // namespace zenthra::test
