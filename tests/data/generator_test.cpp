/*
 * Runs the asset generator as a separate process and judges it by its exit status and the files it
 * leaves in temporary folders. runGenerator starts the program, filesUnder reads the resulting
 * folder into a map from relative path to bytes, and the tests compare those maps or decode
 * entries from them. Each test makes its own output folders, so none depends on another having
 * run.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "audio/sound_id.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {
namespace {

namespace fs = std::filesystem;

int runGenerator(const fs::path& output)
{
    // The quotes keep a path with spaces in one piece for the shell. The program's own messages
    // are thrown away, so a failed run shows up as a status and nothing else.
    const std::string command = std::string("\"") + ZENTHRA_ASSET_GENERATOR + "\" \"" + output.string() +
                                "\" >/dev/null 2>&1";
    // The form of a non-zero result depends on the platform, so callers compare it with 0 and read
    // nothing more from it.
    return std::system(command.c_str());
}

// Keys are relative to the root, so runs into two different folders give the same keys and can be
// compared directly.
std::map<std::string, std::string> filesUnder(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps the bytes exactly as they lie on the disk, which both the comparison
        // and the sound decoder need.
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = std::string(std::istreambuf_iterator<char>(in),
                                                                       std::istreambuf_iterator<char>());
    }
    return files;
}

// The build knows the generator's outputs only from the asset table: a file
// written beside them would never be made again when it goes missing. Only
// the material library that Assimp's exporter writes beside an OBJ model is
// not a row: the game imports the model without it.
TEST(AssetGeneratorTest, WritesExactlyTheListedFilesWithTheSameBytesOnEveryRun)
{
    TempDir first;
    TempDir second;
    ASSERT_EQ(runGenerator(first.path()), 0);
    ASSERT_EQ(runGenerator(second.path()), 0);
    const std::map<std::string, std::string> a = filesUnder(first.path());
    const std::map<std::string, std::string> b = filesUnder(second.path());
    std::set<std::string> written;
    for (const auto& entry : a)
        written.insert(entry.first);
    std::set<std::string> expected;
    // An OBJ row brings a second expected name with it: a row "a/b.obj" also expects "a/b.mtl".
    for (const std::string& file : generatedFiles()) {
        expected.insert(file);
        if (fs::path(file).extension() == ".obj")
            expected.insert(fs::path(file).replace_extension(".mtl").string());
    }
    EXPECT_EQ(written, expected);
    // With equal counts, finding each name of the first run in the second proves that the two sets
    // of names are the same.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_FALSE(bytes.empty()) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not two whole
        // binary files.
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }
}

TEST(AssetGeneratorTest, WritesEverySoundAsAShortMonoPcmFileTheGameCanLoad)
{
    TempDir output;
    ASSERT_EQ(runGenerator(output.path()), 0);
    const std::map<std::string, std::string> files = filesUnder(output.path());
    for (const char* name : audio::kSoundFiles) {
        const auto file = files.find(name);
        ASSERT_NE(file, files.end()) << name;
        audio::SoundFile sound;
        std::string problem;
        ASSERT_TRUE(sound.decode(file->second, problem)) << name << ": " << problem;
        EXPECT_EQ(sound.sampleRate(), 44100) << name;
        EXPECT_GT(sound.seconds(), 0.05) << name;
        EXPECT_LT(sound.seconds(), 3.0) << name;
        EXPECT_LE(file->second.size(), static_cast<size_t>(audio::SoundFile::kMaxBytes)) << name;
        // The peak is taken over both signs, in int because the magnitude of -32768 does not fit
        // in 16 bits. It must lie strictly between 3000 and 32000, just short of the 16-bit limit
        // of 32767.
        int loudest = 0;
        for (int16_t sample : sound.samples())
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        EXPECT_GT(loudest, 3000) << name << " is all but silent";
        EXPECT_LT(loudest, 32000) << name << " clips";
    }
}

TEST(AssetGeneratorTest, RefusesToRunWithoutAnOutputFolder)
{
    // The same command as in runGenerator but with no argument after the program.
    const std::string command = std::string("\"") + ZENTHRA_ASSET_GENERATOR + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace zenthra::test
