// Tests of the DDS file reader: the kinds, formats and levels of well-formed files, and refused ones.
#include "vx5/Resources/VX5DDSFile.h"

#include "support/DDSSamples.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// The four characters of the format's name as a little-endian word: the bytes in the file read D,
// X, T, 1.
constexpr uint32_t DXT1 = 0x31545844;
constexpr uint32_t DXT5 = 0x35545844;

TEST(VX5DDSFile, ShouldPlaceEveryLevelOfACompressedChain)
{
    // 8x4, three levels of DXT1: 2x1 blocks, 1x1, 1x1 = 16 + 8 + 8 bytes.
    const Bytes bytes = MakeDDS(8, 4, 3, DXT1, 32);
    const VX5DDSFile file = VX5DDSFile::Parse(bytes.data(), bytes.size());
    EXPECT_EQ(VX5DDSFile::Kind::Texture2D, file.GetKind());
    EXPECT_EQ(VX5DDSFile::Format::DXT1, file.GetFormat());
    EXPECT_TRUE(file.IsCompressed());
    ASSERT_EQ(3u, file.GetLevelCount());
    // Texels start after the 4-byte mark and the 124-byte header. Levels follow one another
    // without gaps, so the second is at 128 + 16 = 144.
    EXPECT_EQ(128u, file.GetLevel(0, 0).offset);
    EXPECT_EQ(16u, file.GetLevel(0, 0).size);
    // For compressed formats the pitch is that of a row of blocks: 2 blocks of 8 bytes.
    EXPECT_EQ(16u, file.GetLevel(0, 0).pitch);
    EXPECT_EQ(144u, file.GetLevel(0, 1).offset);
    EXPECT_EQ(4u, file.GetLevel(0, 1).width);
    EXPECT_EQ(2u, file.GetLevel(0, 1).height);
    EXPECT_EQ(2u, file.GetLevel(0, 2).width);
    EXPECT_EQ(1u, file.GetLevel(0, 2).height);
    // A level of 2 x 1 texels is smaller than a block but still takes a whole one.
    EXPECT_EQ(8u, file.GetLevel(0, 2).size);
}

TEST(VX5DDSFile, ShouldReadSixFacesOfACubeAndTheSlicesOfAVolume)
{
    // A 4 x 4 face of DXT5 is one block of 16 bytes, so the sixth face starts at 128 + 80 = 208.
    const Bytes cube = MakeDDS(4, 4, 1, DXT5, 6 * 16, 0x200 | 0xFC00);
    const VX5DDSFile cubeFile = VX5DDSFile::Parse(cube.data(), cube.size());
    EXPECT_EQ(VX5DDSFile::Kind::Cube, cubeFile.GetKind());
    EXPECT_EQ(6u, cubeFile.GetFaceCount());
    EXPECT_EQ(128u + 5 * 16, cubeFile.GetLevel(5, 0).offset);

    // Depth halves along with the sides: 2 x 2 x 4 texels of 4 bytes take 64 bytes, then 1 x 1 x 2
    // take 8.
    const Bytes volume = MakeDDS(2, 2, 2, 0, 2 * 2 * 4 * 4 + 4 * 2, 0x200000, 4);
    const VX5DDSFile volumeFile = VX5DDSFile::Parse(volume.data(), volume.size());
    EXPECT_EQ(VX5DDSFile::Kind::Volume, volumeFile.GetKind());
    EXPECT_EQ(VX5DDSFile::Format::A8R8G8B8, volumeFile.GetFormat());
    EXPECT_EQ(4u, volumeFile.GetDepth());
    EXPECT_EQ(64u, volumeFile.GetLevel(0, 0).size);
    EXPECT_EQ(2u, volumeFile.GetLevel(0, 1).depth);
    EXPECT_EQ(8u, volumeFile.GetLevel(0, 1).size);
}

struct RefusedCase
{
    const char* name;
    Bytes bytes;
};

// Takes the bytes by value, so the change is made to a copy.
Bytes WithField(Bytes bytes, size_t offset, uint32_t value)
{
    PutDDSWord(bytes, offset, value);
    return bytes;
}

class VX5DDSFileRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(VX5DDSFileRefused, ShouldRefuseTheFileWithAClearError)
{
    const Bytes& bytes = GetParam().bytes;
    try
    {
        VX5DDSFile::Parse(bytes.data(), bytes.size());
        FAIL();
    }
    catch (const VX5Exception& error)
    {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix. The rest of the message is left open.
        EXPECT_EQ(0, std::string(error.what()).rfind("Error reading DDS file. ", 0)) << error.what();
    }
}

// Several cases sit just past a limit. A 4 x 4 texture has three levels (4, 2, 1), so four are too
// many; 64 x 64 texels of DXT5 need 4096 bytes, not 100. In HugeSides, 2^31 * 2^31 * 4 is 2^64,
// which wraps to 0 in 64 bits and would seem to fit an empty file.
INSTANTIATE_TEST_SUITE_P(
    Files, VX5DDSFileRefused,
    testing::Values(RefusedCase{"Short", Bytes(100, 0)},
                    RefusedCase{"NotDDS", WithField(MakeDDS(4, 4, 1, DXT1, 8), 0, 0x20534443)},
                    RefusedCase{"ZeroWidth", MakeDDS(0, 4, 1, DXT1, 8)},
                    RefusedCase{"HugeSides", MakeDDS(0x80000000u, 0x80000000u, 1, 0, 0)},
                    RefusedCase{"TooManyLevels", MakeDDS(4, 4, 4, DXT1, 64)},
                    RefusedCase{"TruncatedTexels", MakeDDS(64, 64, 1, DXT5, 100)},
                    RefusedCase{"UnknownFourCC", MakeDDS(4, 4, 1, 0x31495441, 8)},
                    RefusedCase{"CubeMissingAFace", MakeDDS(4, 4, 1, DXT1, 48, 0x200 | 0x7C00)},
                    RefusedCase{"HugeVolume", MakeDDS(4, 4, 1, 0, 64, 0x200000, 0x7FFFFFFF)}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });
} // namespace
