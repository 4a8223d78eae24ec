#include "audio/audio_device.h"

#include <cstdio>
#include <cstdlib>

#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

namespace zenthra::audio {

namespace {

// Looking for an output, OpenAL Soft and the libraries of its drivers write
// complaints of their own on standard error: on a machine without a sound
// card ALSA alone writes eight lines. The game says it in one line of its
// own, so standard error is sent to /dev/null meanwhile, unless the player
// has asked OpenAL Soft for its log.
class QuietStandardError {
public:
    QuietStandardError()
    {
        if (std::getenv("ALSOFT_LOGLEVEL"))
            return;
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        std::fflush(stderr);
        saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved >= 0)
            dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    ~QuietStandardError()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

}  // namespace

bool AudioDevice::openOutput(const char* name)
{
    close();
    const QuietStandardError quiet;
    device = alcOpenDevice(name);
    return device && makeContext(nullptr);
}

bool AudioDevice::openLoopback(int sampleRate)
{
    close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    const auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto renderFunction = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopbackDevice || !formatSupported || !renderFunction)
        return false;
    device = openLoopbackDevice(nullptr);
    if (!device)
        return false;
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        close();
        return false;
    }
    // Plain stereo panning: a test compares the two channels, and HRTF would
    // colour them by the listener's head.
    const bool hrtfKnown = alcIsExtensionPresent(device, "ALC_SOFT_HRTF");
    // clang-format off
    const ALCint attributes[] = {
        ALC_FREQUENCY, sampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        hrtfKnown ? ALC_HRTF_SOFT : 0, ALC_FALSE,
        0};
    // clang-format on
    if (!makeContext(attributes))
        return false;
    renderSamples = renderFunction;
    return true;
}

bool AudioDevice::makeContext(const ALCint* attributes)
{
    context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) {
        tellsConnection = alcIsExtensionPresent(device, "ALC_EXT_disconnect");
        return true;
    }
    close();
    return false;
}

void AudioDevice::close()
{
    if (context) {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
    renderSamples = nullptr;
    tellsConnection = false;
}

bool AudioDevice::connected() const
{
    if (!tellsConnection)
        return isOpen();
    ALCint value = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &value);
    return value != ALC_FALSE;
}

std::vector<float> AudioDevice::render(int frames)
{
    if (!renderSamples || !isOpen() || frames <= 0)
        return {};
    std::vector<float> mix(static_cast<size_t>(frames) * 2);
    renderSamples(device, mix.data(), frames);
    return mix;
}

}  // namespace zenthra::audio
