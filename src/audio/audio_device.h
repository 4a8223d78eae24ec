#pragma once

#include <vector>

#include <AL/alc.h>

// The OpenAL device and its one context, current while the device is open.
// Either the default output, which OpenAL Soft mixes on a thread of its own,
// or a loopback device that mixes only when asked: tests render the mix into
// memory with it. Created and closed by the SoundSystem that owns it.
namespace zenthra::audio {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The output named `name`, or the default one when it is null. False
    // when there is none or it cannot mix; nothing is printed.
    bool openOutput(const char* name);
    // Stereo 32-bit float at `sampleRate`, mixed by render. False when OpenAL
    // lacks ALC_SOFT_loopback or refuses the format.
    bool openLoopback(int sampleRate);
    // Destroys the context and closes the device; the caller has deleted
    // every source and buffer first.
    void close();

    bool isOpen() const { return context != nullptr; }
    // Whether the open device still plays. False once an output has gone:
    // unplugged, its sound server ended, or a write of OpenAL Soft's
    // wave-file driver failed (a full disk). It then mixes nothing more and
    // never comes back, while every AL call still succeeds, so this is the
    // only sign. A device that cannot tell counts as playing while it is open.
    bool connected() const;

    // Loopback only: mixes the next `frames` frames and returns them
    // interleaved, left then right. Empty for an output device.
    std::vector<float> render(int frames);

private:
    bool makeContext(const ALCint* attributes);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tellsConnection = false;
    void (*renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
};

}  // namespace zenthra::audio
