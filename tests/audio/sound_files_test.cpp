// Looks at the game's sound files as a listener would judge them: how long and
// how loud each is, where its energy sits, and that no two sound alike. Each
// is also drawn (waveform and spectrogram) into build/pictures/sounds.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_file.h"
#include "audio/sound_id.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/signal_measures.h"
#include "tests/support/sound_picture.h"

namespace zenthra::test {
namespace {

using audio::SoundId;

constexpr int kBands = 24;

struct Clip {
    // As listed in kSoundFiles, which is what isHum compares.
    std::string name;
    int rate = 0;
    std::vector<float> samples;
};

std::vector<Clip> loadClips()
{
    std::vector<Clip> clips;
    for (const char* file : audio::kSoundFiles) {
        audio::SoundFile sound;
        std::string problem;
        // EXPECT and not ASSERT, because ASSERT_* needs a function returning void. A file that
        // fails is reported and its clip is added all the same.
        EXPECT_TRUE(sound.load(runtimePath(file), problem)) << file << ": " << problem;
        clips.push_back({file, sound.sampleRate(), fromPcm(sound.samples())});
    }
    return clips;
}

bool isHum(const Clip& clip) { return clip.name == audio::soundFile(SoundId::EnemyHum); }

// Energy above 4 kHz in the `size` samples centred on `centre`, as a share of
// all their energy: a click at a join shows as a burst of it.
double highShare(const std::vector<float>& samples, size_t centre, size_t size, int rate)
{
    // `centre` must be at least size / 2: both are unsigned, and a smaller one would wrap round to
    // a huge start.
    const std::vector<double> bins = magnitudes(samples, centre - size / 2, size);
    double high = 0.0;
    double total = 0.0;
    // Bin 0 is the mean level, not a tone, and is left out.
    for (size_t k = 1; k < bins.size(); ++k) {
        const double power = bins[k] * bins[k];
        total += power;
        // Bin k lies at k * rate / size Hz. For 1024 samples at 44100 Hz that is about 43 Hz a
        // bin, so bins from 93 up count as high.
        if (static_cast<double>(k) * rate / size > 4000.0)
            high += power;
    }
    // Silence has no energy to share out: the result is 0, not a division by zero.
    return total > 0.0 ? high / total : 0.0;
}

TEST(SoundFilesTest, EverySoundIsAShortMonoClipOfSensibleLoudness)
{
    const std::filesystem::path pictures = std::filesystem::path(ZENTHRA_PICTURES_DIR) / "sounds";
    // The folder must be there before the stream below opens its file.
    std::filesystem::create_directories(pictures);
    std::ofstream summary(pictures / "summary.txt");
    for (const Clip& clip : loadClips()) {
        const double seconds = static_cast<double>(clip.samples.size()) / clip.rate;
        const double centroid = spectralCentroid(clip.samples, clip.rate);
        EXPECT_EQ(clip.rate, 44100) << clip.name;
        EXPECT_GE(seconds, 0.1) << clip.name;
        EXPECT_LE(seconds, 2.5) << clip.name;
        EXPECT_GT(peak(clip.samples), 0.25f) << clip.name;
        EXPECT_LT(peak(clip.samples), 0.9f) << clip.name << " leaves headroom for several sounds at once";
        EXPECT_GT(rms(clip.samples), 0.02f) << clip.name;
        EXPECT_GT(centroid, 100.0) << clip.name;
        EXPECT_LT(centroid, 6000.0) << clip.name;

        // stem() drops folder and extension, so folder/name.wav is drawn as name.png.
        const std::string picture = (pictures / std::filesystem::path(clip.name).stem()).string() + ".png";
        EXPECT_TRUE(saveSoundPicture(picture, clip.samples, clip.rate)) << picture;
        // The precision stays set on the stream, so each line goes back to 3 after the centroid's
        // 0; setw holds for the name only.
        summary << std::left << std::setw(32) << clip.name << std::fixed << std::setprecision(3) << seconds
                << " s  peak " << peak(clip.samples) << "  rms " << rms(clip.samples) << "  centroid "
                << std::setprecision(0) << centroid << " Hz\n";
    }
}

TEST(SoundFilesTest, OneShotsStartAndEndInSilence)
{
    for (const Clip& clip : loadClips()) {
        // The hum is looped, so its ends have to meet each other, not silence; the next test
        // judges that.
        if (isHum(clip))
            continue;
        // front() and back() of an empty vector are undefined, hence ASSERT.
        ASSERT_FALSE(clip.samples.empty()) << clip.name;
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f) << clip.name;
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << clip.name;
    }
}

TEST(SoundFilesTest, TheHumRunsFromItsEndIntoItsStartWithoutAClick)
{
    audio::SoundFile hum;
    std::string problem;
    ASSERT_TRUE(hum.load(runtimePath(audio::soundFile(SoundId::EnemyHum)), problem)) << problem;
    const std::vector<float> once = fromPcm(hum.samples());
    std::vector<float> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());

    float largestStep = 0.0f;
    for (size_t i = 1; i < once.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(once[i] - once[i - 1]));
    // A loop steps from the last sample to the first; that step may be no larger than the largest
    // one inside the file.
    EXPECT_LE(std::fabs(once.front() - once.back()), largestStep);

    // In `twice` the join lies at once.size(), so the window takes 512 samples from each side of
    // it.
    const double atJoin = highShare(twice, once.size(), 1024, hum.sampleRate());
    const double inside = highShare(twice, once.size() / 2, 1024, hum.sampleRate());
    // The 1e-4 keeps the limit above zero when the inside has next to no high energy.
    EXPECT_LT(atJoin, inside * 2.0 + 1e-4) << "high energy at the join " << atJoin << ", inside " << inside;
}

TEST(SoundFilesTest, TheHumIsQuieterThanEveryOneShot)
{
    const std::vector<Clip> clips = loadClips();
    const auto hum = std::find_if(clips.begin(), clips.end(), isHum);
    ASSERT_NE(hum, clips.end());
    for (const Clip& clip : clips) {
        if (isHum(clip))
            continue;
        EXPECT_LT(peak(hum->samples), peak(clip.samples)) << clip.name;
    }
}

TEST(SoundFilesTest, NoTwoSoundsShareBothSpectrumAndRhythm)
{
    const std::vector<Clip> clips = loadClips();
    std::vector<std::vector<double>> spectra;
    std::vector<std::vector<double>> envelopes;
    for (const Clip& clip : clips) {
        spectra.push_back(bandShares(clip.samples, clip.rate, kBands));
        envelopes.push_back(envelope(clip.samples, clip.rate, 0.02));
    }
    for (size_t a = 0; a < clips.size(); ++a) {
        for (size_t b = a + 1; b < clips.size(); ++b) {
            // Shares differ by 2 at most; envelopes by 1 per 20 ms frame.
            const double spectrum = distance(spectra[a], spectra[b]);
            // Divided by the longer clip's frame count this is a mean difference per frame, from 0
            // to 1, so one limit fits short and long clips.
            const double rhythm = distance(envelopes[a], envelopes[b]) /
                                  static_cast<double>(std::max(envelopes[a].size(), envelopes[b].size()));
            // One difference is enough: two sounds may share a spectrum or a rhythm, but not both.
            EXPECT_TRUE(spectrum > 0.5 || rhythm > 0.2)
                << clips[a].name << " and " << clips[b].name << " sound alike: spectrum " << spectrum << ", rhythm "
                << rhythm;
        }
    }
}

}  // namespace
}  // namespace zenthra::test
