// Tests of the conversion of a wave format's frames into the 16-bit frames that OpenAL plays.
#include "platform/PlatformOpenALLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Derives the block and byte rates so that they agree with the channels and bits. For 2 channels
// of 16 bits a frame is 2 * 16 / 8 = 4 bytes, and a second is 44100 * 4 = 176400 bytes.
PlatformWaveFormat Format(uint16_t channels, uint16_t bits)
{
    PlatformWaveFormat format;
    format.formatTag = PlatformWaveFormat::TagPCM;
    format.channels = channels;
    format.samplesPerSec = 44100;
    format.bitsPerSample = bits;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    return format;
}

// The little-endian bytes of 16-bit samples.
std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (const int16_t sample : samples)
    {
        // Going through uint16_t keeps the bit pattern of negative samples, so -7 is 0xFFF9 and
        // gives the bytes F9 FF.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) & 0xFF));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
    }
    return bytes;
}

struct ConvertCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    std::string name;
    PlatformWaveFormat format;
    std::vector<uint8_t> source;
    float leftGain;
    float rightGain;
    std::vector<int16_t> expected;
};

class PlatformOpenALLayoutConvert : public testing::TestWithParam<ConvertCase>
{
};

TEST_P(PlatformOpenALLayoutConvert, ShouldGiveTheFramesOpenALPlays)
{
    const ConvertCase& c = GetParam();
    const PlatformOpenALLayout layout(c.format, false);
    ASSERT_TRUE(layout.IsValid());
    // Counts whole frames, not samples: the 12 bytes of Stereo at 4 bytes a frame give 3.
    const auto frames = static_cast<uint32_t>(c.source.size() / c.format.blockAlign);
    // Appended after what the output holds already.
    std::vector<int16_t> out = {99};
    layout.Convert(c.source.data(), frames, c.leftGain, c.rightGain, out);
    std::vector<int16_t> expected = {99};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(expected, out);
}

// Three left and right pairs: (0, -1), (32767, -32768) and (1234, -4321).
const std::vector<int16_t> Stereo = {0, -1, 32767, -32768, 1234, -4321};

// The panned cases fix how halves round: -0.5 gives 0, -2160.5 gives -2160 and 16383.5 gives
// 16384, so neither truncating nor rounding away from zero would pass. Eight-bit samples are
// unsigned around 128 and become (value - 128) * 256, so 255 gives 32512 and 0 gives -32768.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformOpenALLayoutConvert,
    testing::Values(
        // At unit gains stereo samples pass as they are, the extremes included.
        ConvertCase{"StereoAsItIs", Format(2, 16), Bytes16(Stereo), 1.0f, 1.0f, Stereo},
        ConvertCase{"StereoPannedLeft", Format(2, 16), Bytes16(Stereo), 1.0f, 0.5f, {0, 0, 32767, -16384, 1234, -2160}},
        ConvertCase{"StereoPannedRight", Format(2, 16), Bytes16(Stereo), 0.5f, 1.0f, {0, -1, 16384, -32768, 617, -4321}},
        ConvertCase{"MonoOnBothSides", Format(1, 16), Bytes16({5, -7}), 1.0f, 1.0f, {5, 5, -7, -7}},
        ConvertCase{"EightBitStereo", Format(2, 8), {128, 255, 0, 129}, 1.0f, 1.0f, {0, 32512, -32768, 256}}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return info.param.name; });
} // namespace
