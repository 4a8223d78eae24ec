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
#include "loopback_fixture.h"
#include "support/temp_dir.h"

namespace zenthra::test {
namespace {

using audio::SoundFile;
using audio::SoundId;

void putU32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void putU16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::vector<int16_t> samples = {0, 1000, -1000, 0};
    std::string chunkBeforeData;  // a whole chunk, header included
    bool withFormat = true;
    bool withData = true;
    uint32_t claimedDataBytes = 0;  // 0: the true size
};

std::string wavBytes(const WavLayout& layout)
{
    std::string body = "WAVE";
    if (layout.withFormat) {
        body += "fmt ";
        putU32(body, 16);
        putU16(body, layout.format);
        putU16(body, layout.channels);
        putU32(body, layout.rate);
        putU32(body, layout.rate * layout.channels * layout.bits / 8);
        putU16(body, static_cast<uint16_t>(layout.channels * layout.bits / 8));
        putU16(body, layout.bits);
    }
    body += layout.chunkBeforeData;
    if (layout.withData) {
        body += "data";
        const uint32_t bytes = static_cast<uint32_t>(layout.samples.size() * 2);
        putU32(body, layout.claimedDataBytes ? layout.claimedDataBytes : bytes);
        for (int16_t sample : layout.samples)
            putU16(body, static_cast<uint16_t>(sample));
    }
    std::string out = "RIFF";
    putU32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// Runs `call`; if it is still waiting after a few seconds (a FIFO opened for
// reading waits for a writer), a writer is opened to free it and the result
// is false.
bool returnsPromptly(const std::function<void()>& call, const std::string& path)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    done.wait();
    if (writer >= 0)
        close(writer);
    return false;
}

TEST(SoundFileTest, DecodesTheSamplesAndRateOfAMonoPcmFile)
{
    WavLayout layout;
    layout.rate = 22050;
    layout.samples = {0, 32767, -32768, 12345, -1};
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.decode(wavBytes(layout), problem)) << problem;
    EXPECT_EQ(sound.sampleRate(), 22050);
    EXPECT_EQ(sound.samples(), layout.samples);
    EXPECT_DOUBLE_EQ(sound.seconds(), 5.0 / 22050.0);
}

TEST(SoundFileTest, SkipsChunksItDoesNotKnowOddSizedOnesWithTheirPadding)
{
    WavLayout layout;
    layout.chunkBeforeData = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.decode(wavBytes(layout), problem)) << problem;
    EXPECT_EQ(sound.samples(), layout.samples);
}

TEST(SoundFileTest, LoadsAFileWrittenToDisk)
{
    TempDir folder;
    const std::string path = folder.write("good.wav", wavBytes(WavLayout{}));
    SoundFile sound;
    std::string problem;
    ASSERT_TRUE(sound.load(path, problem)) << problem;
    EXPECT_EQ(sound.samples(), WavLayout{}.samples);
}

// A file the game cannot use, made in `folder`; returns its path.
struct BadFile {
    const char* name;
    std::function<std::string(const TempDir&)> make;
    const char* problem;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

std::string writeLayout(const TempDir& folder, const WavLayout& layout) { return folder.write("bad.wav", wavBytes(layout)); }

const std::vector<BadFile>& badFiles()
{
    static const std::vector<BadFile> files = {
        {"missing", [](const TempDir& f) { return f.file("absent.wav"); }, "missing"},
        {"empty", [](const TempDir& f) { return f.write("empty.wav", ""); }, "not a WAV file"},
        {"text", [](const TempDir& f) { return f.write("text.wav", "this is not a sound at all\n"); }, "not a WAV file"},
        {"cut off inside its samples",
         [](const TempDir& f) {
             WavLayout layout;
             layout.claimedDataBytes = 4000;
             return writeLayout(f, layout);
         },
         "truncated"},
        {"stereo",
         [](const TempDir& f) {
             WavLayout layout;
             layout.channels = 2;
             return writeLayout(f, layout);
         },
         "not 16-bit mono PCM"},
        {"8-bit",
         [](const TempDir& f) {
             WavLayout layout;
             layout.bits = 8;
             return writeLayout(f, layout);
         },
         "not 16-bit mono PCM"},
        {"float samples",
         [](const TempDir& f) {
             WavLayout layout;
             layout.format = 3;
             return writeLayout(f, layout);
         },
         "not 16-bit mono PCM"},
        {"absurd sample rate",
         [](const TempDir& f) {
             WavLayout layout;
             layout.rate = 1000;
             return writeLayout(f, layout);
         },
         "sample rate 1000"},
        {"no format chunk",
         [](const TempDir& f) {
             WavLayout layout;
             layout.withFormat = false;
             return writeLayout(f, layout);
         },
         "no format chunk"},
        {"no data chunk",
         [](const TempDir& f) {
             WavLayout layout;
             layout.withData = false;
             return writeLayout(f, layout);
         },
         "no data chunk"},
        {"no samples",
         [](const TempDir& f) {
             WavLayout layout;
             layout.samples.clear();
             return writeLayout(f, layout);
         },
         "no samples"},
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
             const std::string path = f.write("huge.wav", wavBytes(WavLayout{}));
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
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_EQ(messages.back(), '\n');
    EXPECT_NE(messages.find(path), std::string::npos) << messages;

    sounds.play(SoundId::ShotRed, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_LT(peak(hear(0.4)), 1e-6f);
    sounds.play(SoundId::ShotWhite, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_GT(rms(mono(hear(0.3))), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundInGameTest, ::testing::ValuesIn(badFiles()));

}  // namespace
}  // namespace zenthra::test
