#include "platform/ending_note.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zenthra::platform {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What stands where ZENTHRA_END_FILE points, made in the test's folder; the
// note's path is "note" there.
struct NotePlace {
    const char* name;
    void (*make)(const test::TempDir& dir);
    const char* written;  // what the note then holds; null when the game must leave it alone
    const char* why;      // the words of the line that says why it is left alone
};

void PrintTo(const NotePlace& c, std::ostream* out) { *out << c.name; }

void nothing(const test::TempDir&) {}
void oldNote(const test::TempDir& dir) { dir.write("note", "a longer word from an earlier game\n"); }
void linkToAFile(const test::TempDir& dir) { fs::create_symlink(dir.write("target", "kept\n"), dir.path() / "note"); }
void danglingLink(const test::TempDir& dir) { fs::create_symlink(dir.file("target"), dir.path() / "note"); }
void folder(const test::TempDir& dir) { fs::create_directory(dir.path() / "note"); }
void pipeWithoutReader(const test::TempDir& dir) { ASSERT_EQ(mkfifo(dir.file("note").c_str(), 0600), 0); }
void linkToADevice(const test::TempDir& dir) { fs::create_symlink("/dev/null", dir.path() / "note"); }

class EndingNoteTest : public ::testing::TestWithParam<NotePlace> {
protected:
    void TearDown() override { unsetenv("ZENTHRA_END_FILE"); }

    test::TempDir dir;
};

// Only a regular file, or a new one, takes the word; anything else is named
// in one line and left as it was, and nothing there can hold the game up.
TEST_P(EndingNoteTest, WritesTheWordOnlyIntoARegularFile)
{
    GetParam().make(dir);
    ASSERT_FALSE(HasFatalFailure());
    const fs::path target = dir.path() / "target";
    const bool hadTarget = fs::exists(target);
    setenv("ZENTHRA_END_FILE", dir.file("note").c_str(), 1);
    testing::internal::CaptureStderr();
    auto noted = std::async(std::launch::async, [] { noteEnding("won"); });
    const bool ended = noted.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ended)
        close(open(dir.file("note").c_str(), O_RDONLY | O_NONBLOCK));
    noted.wait();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << "the note held the game at its end";

    if (GetParam().written) {
        EXPECT_EQ(said, "");
        EXPECT_EQ(readText(dir.file("note")), GetParam().written);
        return;
    }
    EXPECT_EQ(said,
              "zenthra: the end note " + dir.file("note") + " " + GetParam().why + "; nothing is written there\n");
    // Nothing is written, or made, where a link points.
    if (hadTarget)
        EXPECT_EQ(readText(target), "kept\n");
    else
        EXPECT_FALSE(fs::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Places, EndingNoteTest,
                         ::testing::Values(NotePlace{"NewFile", nothing, "won\n", nullptr},
                                           NotePlace{"EarlierNote", oldNote, "won\n", nullptr},
                                           NotePlace{"LinkToAFile", linkToAFile, nullptr, "is a symbolic link"},
                                           NotePlace{"DanglingLink", danglingLink, nullptr, "is a symbolic link"},
                                           NotePlace{"Folder", folder, nullptr, "is not a regular file"},
                                           NotePlace{"PipeWithoutReader", pipeWithoutReader, nullptr,
                                                     "is not a regular file"},
                                           NotePlace{"LinkToADevice", linkToADevice, nullptr, "is a symbolic link"}),
                         [](const ::testing::TestParamInfo<NotePlace>& row) { return std::string(row.param.name); });

// A pipe with a reader opens; it still gets no word.
TEST(EndingNote, LeavesAPipeWithAReaderWithoutAWord)
{
    test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("note").c_str(), 0600), 0);
    const int reader = open(dir.file("note").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv("ZENTHRA_END_FILE", dir.file("note").c_str(), 1);
    testing::internal::CaptureStderr();
    noteEnding("game-over");
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("ZENTHRA_END_FILE");
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
    EXPECT_EQ(said, "zenthra: the end note " + dir.file("note") + " is not a regular file; nothing is written there\n");
}

TEST(EndingNote, WithoutTheVariableWritesNothingAndSaysNothing)
{
    unsetenv("ZENTHRA_END_FILE");
    testing::internal::CaptureStderr();
    noteEnding("won");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace zenthra::platform
