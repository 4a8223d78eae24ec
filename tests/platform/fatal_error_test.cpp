#include "platform/fatal_error.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zenthra::platform {
namespace {

// Death tests match what the child wrote on standard error; the game writes
// its messages on standard output, so the child sends one to the other.
void failWith(const std::string& message)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    fatalError(message);
}

TEST(FatalError, PrintsTheLineAndExitsWithMinusOneWithoutWaitingOnAPipe)
{
    EXPECT_EXIT(failWith("Failed to init glfw"), ::testing::ExitedWithCode(255), "^Failed to init glfw\n$");
}

TEST(FatalError, DoesNotWaitWhenStandardInputIsNotATerminal)
{
    ASSERT_FALSE(isatty(STDIN_FILENO)) << "run the tests with standard input redirected";
    waitForKeyPress();
    SUCCEED();
}

}  // namespace
}  // namespace zenthra::platform
