// SoundTestSupport: tones to play, a loopback sound device to hear them on, and level measurements of what
// was mixed.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformOpenALSoundDevice;

// 16-bit PCM of a sine tone: frames frames of channels channels at rate Hz, peak amplitude
// amplitude (of 32767); channel c is silent when its bit in silentChannels is set.
std::vector<uint8_t> MakeToneSamples(uint32_t frames, uint16_t channels, uint32_t rate, double frequency,
                                     double amplitude, uint32_t silentChannels = 0);
// The extensible 16-bit PCM format record of channels channels at rate Hz with the given mask.
PlatformWaveFormat MakePCMFormat(uint16_t channels, uint32_t rate, uint32_t channelMask = 0);
// A RIFF WAVE file of the samples with a plain 16-byte "fmt " chunk.
std::vector<uint8_t> MakeWaveFile(const std::vector<uint8_t>& samples, uint16_t channels, uint32_t rate);

// What a loopback device mixed: interleaved stereo float frames.
class MixedSound
{
public:
    MixedSound() = default;
    explicit MixedSound(std::vector<float> frames) : m_frames(std::move(frames)) {}

    size_t GetFrames() const { return m_frames.size() / 2; }
    float GetSample(size_t frame, uint32_t channel) const { return m_frames[frame * 2 + channel]; }
    // Root mean square level of one channel (0 left, 1 right) over frames [from, to).
    double Level(uint32_t channel, size_t from, size_t to) const;
    // The largest absolute sample of both channels over frames [from, to).
    double Peak(size_t from, size_t to) const;
    // Appends another mix.
    void Append(const MixedSound& more);

private:
    std::vector<float> m_frames;
};

// The level (RMS of a full-scale sample being 1) of a sine of the given peak amplitude (of 32767).
double SineLevel(double amplitude);

// A loopback device at 44100 Hz; fails the test when OpenAL has none.
std::unique_ptr<PlatformOpenALSoundDevice> OpenLoopbackDevice();
// Mixes frames frames on device.
MixedSound RenderFrames(PlatformOpenALSoundDevice& device, uint32_t frames);
