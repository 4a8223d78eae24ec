/*
 * Runs one table of paths through readBoundedFile, checkBoundedFile and readFileStart, which sort
 * a path into Ok, Missing, NotRegular or TooLarge. Each row makes or names its path when its test
 * starts, and the read then runs on a thread of its own, so an open or read that blocks becomes a
 * failure. A row carries two sets of expectations, because a file over the bound is refused as a
 * whole but still yields its first kBound bytes. The remaining tests pin the wording of the
 * results and check that InputReplay::load refuses a pipe in those words.
 */
#include "platform/bounded_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/input_replay.h"
#include "tests/support/temp_dir.h"

namespace zenthra::platform {
namespace {

constexpr size_t kBound = 1000;

struct PathCase {
    const char* name;
    // Called in the test body, not when the table is built, because the folder it works in belongs
    // to the fixture.
    std::function<std::string(const test::TempDir&)> make;
    FileCheck expected;
    size_t bytes;  // what a successful read holds
    // The same for a read of the file's first kBound bytes.
    FileCheck startExpected;
    size_t startBytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase; without it a failure would print the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

std::string fifo(const test::TempDir& dir)
{
    const std::string path = dir.file("pipe");
    // Nothing opens the pipe for writing, so a plain blocking open for reading would wait here
    // forever.
    mkfifo(path.c_str(), 0600);
    return path;
}

// Binding creates the socket's file, and closing the descriptor does not remove it, so the
// returned path still names a socket.
std::string unixSocket(const test::TempDir& dir)
{
    const std::string path = dir.file("socket");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    close(fd);
    return path;
}

// A gigabyte of a regular file; sparse, so it takes no room on the disk.
std::string gigabyte(const test::TempDir& dir)
{
    const std::string path = dir.write("huge", "");
    std::filesystem::resize_file(path, 1ull << 30);
    return path;
}

// OneByteOver shows how the two pairs differ: of its 1001 bytes the whole read gives TooLarge and
// 0 bytes, the read of the start gives Ok and 1000. Every row that is not Ok expects 0 bytes.
const PathCase kCases[] = {
    {"Empty", [](const test::TempDir& d) { return d.write("empty", ""); }, FileCheck::Ok, 0, FileCheck::Ok, 0},
    {"ExactlyTheBound", [](const test::TempDir& d) { return d.write("full", std::string(kBound, 'a')); }, FileCheck::Ok,
     kBound, FileCheck::Ok, kBound},
    {"OneByteOver", [](const test::TempDir& d) { return d.write("over", std::string(kBound + 1, 'a')); },
     FileCheck::TooLarge, 0, FileCheck::Ok, kBound},
    {"AGigabyte", gigabyte, FileCheck::TooLarge, 0, FileCheck::Ok, kBound},
    {"LinkToAFile",
     [](const test::TempDir& d) {
         // The target is written while the arguments are evaluated, so it exists before the link
         // is made.
         std::filesystem::create_symlink(d.write("target", "abc"), d.file("link"));
         return d.file("link");
     },
     FileCheck::Ok, 3, FileCheck::Ok, 3},
    {"Missing", [](const test::TempDir& d) { return d.file("absent"); }, FileCheck::Missing, 0, FileCheck::Missing, 0},
    {"InsideAFile", [](const test::TempDir& d) { return d.write("plain", "x") + "/below"; }, FileCheck::Missing, 0,
     FileCheck::Missing, 0},
    {"Directory",
     [](const test::TempDir& d) {
         std::filesystem::create_directory(d.file("folder"));
         return d.file("folder");
     },
     FileCheck::NotRegular, 0, FileCheck::NotRegular, 0},
    {"PipeWithoutAWriter", fifo, FileCheck::NotRegular, 0, FileCheck::NotRegular, 0},
    {"EndlessDevice", [](const test::TempDir&) { return std::string("/dev/zero"); }, FileCheck::NotRegular, 0,
     FileCheck::NotRegular, 0},
    {"Socket", unixSocket, FileCheck::NotRegular, 0, FileCheck::NotRegular, 0},
};

// Runs `read` on a thread of its own and waits at most a few seconds: a read
// that waits for a pipe's writer fails the test instead of hanging it.
template <typename Read>
bool finishesPromptly(Read read)
{
    // The future of a packaged_task does not wait in its destructor, as one from std::async would,
    // so this function can return while the read is still stuck.
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    // Joining would wait for the blocked read, and destroying a joinable thread would end the
    // whole program.
    std::thread(std::move(task)).detach();
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

class BoundedFileTest : public ::testing::TestWithParam<PathCase> {
protected:
    test::TempDir dir;
};

TEST_P(BoundedFileTest, ReadsOnlyRegularFilesWithinTheBoundAndNeverWaits)
{
    const PathCase& c = GetParam();
    const std::string path = c.make(dir);
    // Filled beforehand, so a refused read that leaves the string untouched fails the size check
    // with 9 instead of 0.
    std::string bytes = "left over";
    FileCheck got = FileCheck::Ok;
    // An assertion, not an expectation: after a timeout the thread may still write `got` and
    // `bytes`, so they must not be read below.
    ASSERT_TRUE(finishesPromptly([&] { got = readBoundedFile(path, kBound, bytes); })) << "blocked on " << path;
    EXPECT_EQ(got, c.expected) << describe(got, kBound);
    EXPECT_EQ(bytes.size(), c.bytes);
    EXPECT_EQ(checkBoundedFile(path, kBound), c.expected);
}

TEST_P(BoundedFileTest, ReadsTheStartOfARegularFileOfAnySizeAndNeverWaits)
{
    const PathCase& c = GetParam();
    const std::string path = c.make(dir);
    std::string bytes = "left over";
    FileCheck got = FileCheck::Ok;
    ASSERT_TRUE(finishesPromptly([&] { got = readFileStart(path, kBound, bytes); })) << "blocked on " << path;
    EXPECT_EQ(got, c.startExpected) << describe(got, kBound);
    EXPECT_EQ(bytes.size(), c.startBytes);
}

INSTANTIATE_TEST_SUITE_P(Paths, BoundedFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& param) { return std::string(param.param.name); });

TEST(BoundedFileMessages, SayWhatIsWrongInAFewWords)
{
    EXPECT_EQ(describe(FileCheck::Missing, 10), "missing");
    EXPECT_EQ(describe(FileCheck::NotRegular, 10), "not a regular file");
    EXPECT_EQ(describe(FileCheck::TooLarge, 10), "larger than 10 bytes");
}

TEST(InputReplayFile, APipeInsteadOfARouteIsRefusedAtOnceNamingIt)
{
    test::TempDir dir;
    const std::string path = fifo(dir);
    InputReplay replay;
    std::string error;
    // Starts as true, so the check below passes only if load really returned false.
    bool loaded = true;
    ASSERT_TRUE(finishesPromptly([&] { loaded = replay.load(path, error); }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "cannot open " + path + ": not a regular file");
    EXPECT_EQ(replay.frameCount(), 0u);
}

}  // namespace
}  // namespace zenthra::platform
