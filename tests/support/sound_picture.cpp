/*
 * Paints a sound into a bitmap of 1000 by 400 pixels and saves it as a PNG, the waveform in the
 * upper 160 rows and the spectrogram in the lower 240. saveSoundPicture allocates the bitmap, has
 * the two draw functions fill their own rows, and frees it whether or not the save worked. Both
 * functions map a column to the same place in the sound, so the two parts line up. They count rows
 * from the top, and setPixel turns that into FreeImage's bottom-up order.
 */
#include "tests/support/sound_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <FreeImage.h>

#include "tests/support/signal_measures.h"

namespace zenthra::test {
namespace {

constexpr int kWidth = 1000;
constexpr int kWaveHeight = 160;
constexpr int kSpectrumHeight = 240;
constexpr size_t kWindow = 2048;

void setPixel(FIBITMAP* bitmap, int x, int yFromTop, unsigned char r, unsigned char g, unsigned char b)
{
    RGBQUAD color{b, g, r, 0};
    FreeImage_SetPixelColor(bitmap, static_cast<unsigned>(x),
                            static_cast<unsigned>(kWaveHeight + kSpectrumHeight - 1 - yFromTop), &color);
}

void drawWave(FIBITMAP* bitmap, const std::vector<float>& samples)
{
    const int middle = kWaveHeight / 2;
    for (int x = 0; x < kWidth; ++x) {
        const size_t begin = samples.size() * static_cast<size_t>(x) / kWidth;
        // Gives a column at least one sample when there are fewer samples than columns: with 500
        // samples, columns 0 and 1 both show sample 0.
        const size_t end = std::max(begin + 1, samples.size() * static_cast<size_t>(x + 1) / kWidth);
        float low = 0.0f;
        float high = 0.0f;
        for (size_t i = begin; i < end && i < samples.size(); ++i) {
            low = std::min(low, samples[i]);
            high = std::max(high, samples[i]);
        }
        // A sample of 1 reaches row 2, as 80 - 78, which leaves a small margin at the edge.
        const int top = middle - static_cast<int>(high * (middle - 2));
        const int bottom = middle - static_cast<int>(low * (middle - 2));
        for (int y = 0; y < kWaveHeight; ++y) {
            const bool inWave = y >= top && y <= bottom;
            const unsigned char shade = y == middle ? 70 : 20;
            setPixel(bitmap, x, y, inWave ? 90 : shade, inWave ? 200 : shade, inWave ? 255 : shade);
        }
    }
}

void drawSpectrogram(FIBITMAP* bitmap, const std::vector<float>& samples, int sampleRate)
{
    const double low = std::log(50.0);
    const double high = std::log(16000.0);
    for (int x = 0; x < kWidth; ++x) {
        const size_t centre = samples.size() * static_cast<size_t>(x) / kWidth;
        // Near the beginning the window cannot be centred on the column, so it starts at sample 0
        // instead of going below it.
        const size_t start = centre > kWindow / 2 ? centre - kWindow / 2 : 0;
        const std::vector<double> bins = magnitudes(samples, start, kWindow);
        for (int y = 0; y < kSpectrumHeight; ++y) {
            const double hz = std::exp(high - (high - low) * (y + 0.5) / kSpectrumHeight);
            // The limit matters at low sample rates: at 22050 Hz, 16 kHz would ask for bin 1486 of
            // 1024.
            const size_t k = std::min(bins.size() - 1, static_cast<size_t>(hz * kWindow / sampleRate));
            // 60 dB of range below a full-scale sine.
            const double level = 20.0 * std::log10(bins[k] / (kWindow / 4.0) + 1e-9);
            // A level of -30 dB gives v = 0.5, which is drawn as about red 204, green 63, blue 45.
            const double v = std::clamp((level + 60.0) / 60.0, 0.0, 1.0);
            setPixel(bitmap, x, kWaveHeight + y, static_cast<unsigned char>(255 * std::min(1.0, v * 1.6)),
                     static_cast<unsigned char>(255 * v * v), static_cast<unsigned char>(120 * v * (1.0 - v) + 30 * v));
        }
    }
}

}  // namespace

bool saveSoundPicture(const std::string& path, const std::vector<float>& samples, int sampleRate)
{
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kWaveHeight + kSpectrumHeight, 24);
    if (!bitmap)
        return false;
    drawWave(bitmap, samples);
    drawSpectrogram(bitmap, samples, sampleRate);
    // The error code keeps a folder failure from throwing; it shows up as a failed save instead.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

}  // namespace zenthra::test
