// Reading and decoding sound files, and what a file the game cannot use does
// to the sound: one line naming it, and silence for that sound only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "audio/sound_id.h"
#include "audio/wav_encoder.h"
#include "tests/support/loopback_fixture.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {
namespace {

using audio::encodeWav;
using audio::SoundFile;
using audio::SoundId;

// Eight bytes of samples, so goodWav() is 44 + 8 = 52 bytes long.
const std::vector<int16_t> kSamples = {0, 1000, -1000, 0};

// Where the fields of the 44-byte header that encodeWav writes are.
constexpr size_t kFormatTagAt = 20;
constexpr size_t kChannelsAt = 22;
constexpr size_t kRateAt = 24;
constexpr size_t kBitsAt = 34;
constexpr size_t kFormatChunkAt = 12;
// 8 bytes of chunk name and size plus 16 of fields: the chunk fills bytes 12 to 35 and the data
// chunk starts at 36.
constexpr size_t kFormatChunkBytes = 24;
constexpr size_t kDataChunkAt = 36;
constexpr size_t kDataSizeAt = 40;

std::string goodWav() { return encodeWav(44100, kSamples); }

// The bytes with the little-endian number of `width` bytes at `at` replaced.
std::string patched(std::string bytes, size_t at, uint32_t value, int width)
{
    // Lowest byte first: 4000 (0x0FA0) in 4 bytes is written as A0 0F 00 00. The bytes must
    // already be there; nothing is appended.
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// Runs `call`; if it is still waiting after a few seconds (a FIFO opened for
// reading waits for a writer), a writer is opened to free it and the result
// is false.
bool returnsPromptly(const std::function<void()>& call, const std::string& path)
{
    // launch::async forces a thread of its own; a deferred call would not start until it was
    // waited for, and wait_for would never report it ready.
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    // Without O_NONBLOCK this open could itself wait; with it, opening a FIFO that nobody is
    // reading fails with -1 instead.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // `call` writes to locals of the test through references, so it must have ended before this
    // returns.
    done.wait();
    if (writer >= 0)
        close(writer);
    return false;
}

TEST(SoundFileTest, EncodesTheStandardHeaderAndLittleEndianSamples)
{
    // The length is given because the literal holds zero bytes, where a plain C string would end.
    // 48 is the 44-byte header plus two samples; the RIFF size, 0x28 = 40, leaves out the first 8
    // bytes.
    const std::string expected(
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
        "data\x04\0\0\0\x01\0\xff\xff",
        48);
    EXPECT_EQ(encodeWav(22050, {1, -1}), expected);
}

TEST(SoundFileTest, DecodesTheSamplesAndRateItWasGiven)
{
    // Both ends of the 16-bit range and a small negative number, so a lost sign or swapped bytes
    // would show.
    const std::vector<int16_t> samples = {0, 32767, -32768, 12345, -1};
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.decode(encodeWav(22050, samples), problem)) << problem;
    EXPECT_EQ(sound.sampleRate(), 22050);
    EXPECT_EQ(sound.samples(), samples);
    EXPECT_DOUBLE_EQ(sound.seconds(), 5.0 / 22050.0);
}

TEST(SoundFileTest, SkipsChunksItDoesNotKnowOddSizedOnesWithTheirPadding)
{
    std::string bytes = goodWav();
    // Name 4, size 4, three bytes and one of padding make 12. A decoder that went by the size 3
    // alone would look for the data chunk one byte early. The RIFF size is not raised, so decoding
    // must not depend on it.
    bytes.insert(kDataChunkAt, std::string("LIST\x03\0\0\0abc\0", 12));
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.decode(bytes, problem)) << problem;
    EXPECT_EQ(sound.samples(), kSamples);
}

TEST(SoundFileTest, LoadsAFileWrittenToDisk)
{
    TempDir folder;
    const std::string path = folder.write("good.wav", goodWav());
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.load(path, problem)) << problem;
    EXPECT_EQ(sound.samples(), kSamples);
}

// A file the game cannot use, made in `folder`; returns its path.
struct BadFile {
    const char* name;
    // Run inside each test with that test's own folder, so nothing is written while the list is
    // built.
    std::function<std::string(const TempDir&)> make;
    // A part of the message that load() must give, not the whole of it.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes; it has to stay in the namespace of BadFile.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

std::string writeBytes(const TempDir& folder, const std::string& bytes) { return folder.write("bad.wav", bytes); }

const std::vector<BadFile>& badFiles()
{
    // The patched cases change one field of a good file, so only that field can be the reason for
    // the refusal. In the cut-off one the data chunk claims 4000 bytes and 8 follow.
    static const std::vector<BadFile> files = {
        {"missing", [](const TempDir& f) { return f.file("absent.wav"); }, "missing"},
        {"empty", [](const TempDir& f) { return writeBytes(f, ""); }, "not a WAV file"},
        {"text", [](const TempDir& f) { return writeBytes(f, "this is not a sound at all\n"); }, "not a WAV file"},
        {"cut off inside its samples",
         [](const TempDir& f) { return writeBytes(f, patched(goodWav(), kDataSizeAt, 4000, 4)); }, "truncated"},
        {"stereo", [](const TempDir& f) { return writeBytes(f, patched(goodWav(), kChannelsAt, 2, 2)); },
         "not 16-bit mono PCM"},
        {"8-bit", [](const TempDir& f) { return writeBytes(f, patched(goodWav(), kBitsAt, 8, 2)); },
         "not 16-bit mono PCM"},
        {"float samples", [](const TempDir& f) { return writeBytes(f, patched(goodWav(), kFormatTagAt, 3, 2)); },
         "not 16-bit mono PCM"},
        {"absurd sample rate", [](const TempDir& f) { return writeBytes(f, patched(goodWav(), kRateAt, 1000, 4)); },
         "sample rate 1000"},
        {"no format chunk",
         [](const TempDir& f) { return writeBytes(f, goodWav().erase(kFormatChunkAt, kFormatChunkBytes)); },
         "no format chunk"},
        {"no data chunk", [](const TempDir& f) { return writeBytes(f, goodWav().substr(0, kDataChunkAt)); },
         "no data chunk"},
        {"no samples", [](const TempDir& f) { return writeBytes(f, encodeWav(44100, {})); }, "no samples"},
        {"a folder",
         [](const TempDir& f) {
             std::filesystem::create_directories(f.path() / "folder.wav");
             return f.file("folder.wav");
         },
         "not a regular file"},
        {"a FIFO",
         [](const TempDir& f) {
             const std::string path = f.file("fifo.wav");
             mkfifo(path.c_str(), 0600);
             return path;
         },
         "not a regular file"},
        {"a device", [](const TempDir&) { return std::string("/dev/zero"); }, "not a regular file"},
        {"larger than the bound",
         [](const TempDir& f) {
             const std::string path = f.write("huge.wav", goodWav());
             // One byte over the bound; the file keeps its good header, and the size alone must
             // turn it away.
             std::filesystem::resize_file(path, SoundFile::kMaxBytes + 1);
             return path;
         },
         "larger than"},
    };
    return files;
}

class BadSoundFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    TempDir folder;
};

TEST_P(BadSoundFileTest, IsRefusedAtOnceSayingWhy)
{
    const std::string path = GetParam().make(folder);
    SoundFile sound;
    std::string problem;
    bool loaded = true;
    ASSERT_TRUE(returnsPromptly([&] { loaded = sound.load(path, problem); }, path)) << "reading waited for data";
    EXPECT_FALSE(loaded);
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    EXPECT_TRUE(sound.samples().empty());
    EXPECT_EQ(sound.sampleRate(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundFileTest, ::testing::ValuesIn(badFiles()));

// LoopbackSoundTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base a second time.
class BadSoundInGameTest : public LoopbackSoundTest, public ::testing::WithParamInterface<BadFile> {
protected:
    TempDir folder;
};

TEST_P(BadSoundInGameTest, GivesOneLineNamingTheFileAndSilencesThatSoundOnly)
{
    const std::string path = GetParam().make(folder);
    testing::internal::CaptureStderr();
    const bool prompt = returnsPromptly([&] { sounds.loadSound(SoundId::ShotRed, path); }, path);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(prompt) << "loading waited for data";
    // One newline, which is also the last character: a single whole line.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_EQ(messages.back(), '\n');
    EXPECT_NE(messages.find(path), std::string::npos) << messages;

    sounds.play(SoundId::ShotRed, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_LT(peak(hear(0.4)), 1e-6f);
    // Another sound from the same system is heard, so the silence before was the bad file's and
    // not that of a dead output.
    sounds.play(SoundId::ShotWhite, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_GT(rms(mono(hear(0.3))), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundInGameTest, ::testing::ValuesIn(badFiles()));

}  // namespace
}  // namespace zenthra::test
