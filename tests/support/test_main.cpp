#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/window.h"
#include "render/model_checker.h"
#include "tests/support/mesa_driver.h"

using zenthra::render::modelChecker;

namespace {

// Mesa's software driver would be unloaded when the test's window goes away.
void keepMesaDriverLoaded() { dlopen(zenthra::test::kMesaDriver, RTLD_NOW | RTLD_NODELETE); }

// The test window's context goes before the process ends, so that the driver
// releases what it keeps for it instead of leaving it to the exit.
class TestWindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!zenthra::platform::window)
            return;
        zenthra::platform::closeWindow();
        zenthra::platform::terminate();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    keepMesaDriverLoaded();
    // The test binary lives in a folder of its own, not beside the checker.
    modelChecker.program = ZENTHRA_MODEL_CHECKER;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestWindowEnvironment);
    // A forked child cannot use the parent's OpenGL context or its driver
    // threads; death tests start the test binary afresh instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
