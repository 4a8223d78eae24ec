#include "audio/audio_device.h"

#include <AL/alext.h>

namespace zenthra::audio {

bool AudioDevice::openOutput(const char* name)
{
    close();
    device = alcOpenDevice(name);
    if (!device)
        return false;
    return makeContext(nullptr);
}

bool AudioDevice::openLoopback(int sampleRate)
{
    close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    const auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto renderFunction =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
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
    const ALCint attributes[] = {
        ALC_FREQUENCY, sampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        hrtfKnown ? ALC_HRTF_SOFT : 0, ALC_FALSE,
        0};
    if (!makeContext(attributes))
        return false;
    renderSamples = renderFunction;
    return true;
}

bool AudioDevice::makeContext(const ALCint* attributes)
{
    context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context))
        return true;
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
