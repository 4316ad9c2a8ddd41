// SoundTestSupport: tone samples, wave files, the loopback device and level measurements.
#include "support/SoundTestSupport.h"

#include "platform/PlatformOpenALSoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Splitting by shifts puts the low byte first whatever the host's byte order; bits above the
// lowest 16 are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first: 44100 (0x0000AC44) becomes the bytes 44 AC 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so id must hold at least four.
void PutId(std::vector<uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}
} // namespace

std::vector<uint8_t> MakeToneSamples(uint32_t frames, uint16_t channels, uint32_t rate, double frequency,
                                     double amplitude, uint32_t silentChannels)
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(frames) * channels * 2);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        // The phase is worked out from the frame number instead of being summed up, so rounding
        // errors do not build up over a long tone.
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * frame / rate);
        const auto sample = static_cast<int16_t>(std::lrint(value));
        // A mask of 2 silences channel 1, the right one in stereo; silent channels still get zero
        // samples, which keeps the frames interleaved.
        for (uint16_t channel = 0; channel < channels; ++channel)
            PutU16(out, (silentChannels & (1u << channel)) != 0 ? 0 : static_cast<uint16_t>(sample));
    }
    return out;
}

PlatformWaveFormat MakePCMFormat(uint16_t channels, uint32_t rate, uint32_t channelMask)
{
    PlatformWaveFormat format;
    format.formatTag = PlatformWaveFormat::TagExtensible;
    format.channels = channels;
    format.samplesPerSec = rate;
    // Two bytes per sample: stereo at 44100 Hz gives 4 bytes a frame and 176400 bytes a second.
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = 16;
    // The bytes that follow the size field in the extensible record: 2 for the valid bits, 4 for
    // the mask and 16 for the sub-format.
    format.extensionSize = 22;
    format.validBitsPerSample = 16;
    format.channelMask = channelMask;
    format.subFormat = PlatformSubFormatPCM;
    return format;
}

std::vector<uint8_t> MakeWaveFile(const std::vector<uint8_t>& samples, uint16_t channels, uint32_t rate)
{
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    // Counts everything after this field: "WAVE", the format chunk's header and body, the data
    // chunk's header and the samples. With 400 bytes of samples that is 436.
    PutU32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size()));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, channels * 2u);
    PutU16(out, 16);
    PutId(out, "data");
    PutU32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

double MixedSound::Level(uint32_t channel, size_t from, size_t to) const
{
    to = std::min(to, GetFrames());
    // An empty range, or one starting past the end, returns here and so never divides by zero
    // below.
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (size_t frame = from; frame < to; ++frame)
        sum += static_cast<double>(GetSample(frame, channel)) * GetSample(frame, channel);
    return std::sqrt(sum / static_cast<double>(to - from));
}

double MixedSound::Peak(size_t from, size_t to) const
{
    to = std::min(to, GetFrames());
    double peak = 0.0;
    for (size_t frame = from; frame < to; ++frame)
        peak = std::max({peak, std::fabs(static_cast<double>(GetSample(frame, 0))),
                         std::fabs(static_cast<double>(GetSample(frame, 1)))});
    return peak;
}

void MixedSound::Append(const MixedSound& more)
{
    m_frames.insert(m_frames.end(), more.m_frames.begin(), more.m_frames.end());
}

double SineLevel(double amplitude)
{
    // Dividing by 32768 brings 16-bit amplitudes to the float scale, and a sine's RMS is its peak
    // over the square root of two: 16384 gives about 0.354.
    return amplitude / 32768.0 / std::numbers::sqrt2;
}

std::unique_ptr<PlatformOpenALSoundDevice> OpenLoopbackDevice()
{
    std::string why;
    auto device = PlatformOpenALSoundDevice::OpenLoopback(44100, why);
    // EXPECT records the failure but does not stop the test, so callers can still receive null.
    EXPECT_NE(nullptr, device) << why;
    return device;
}

MixedSound RenderFrames(PlatformOpenALSoundDevice& device, uint32_t frames)
{
    // Two floats per frame, left and right; they start as zeros.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(device.Render(frames, out.data()));
    return MixedSound(std::move(out));
}
