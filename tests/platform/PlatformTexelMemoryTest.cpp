// Tests of the texel levels in memory: padded pitches, locked rectangles, copies and texels read back.
#include "platform/PlatformTexelMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace
{
// Checks how texel levels are laid out in memory and reached through locks, copies and single
// reads. Tables of cases drive the layout, the refused rectangles and the texel formats, while the
// plain tests follow one block of memory through a sequence of calls. The layout sums come first
// because the rest builds on them: a lock's address and a copy's rows both follow from the pitch.
// Memory is filled through a lock or the data pointer and read back as ARGB.
struct PitchCase
{
    const char* name;
    uint32_t width;
    uint32_t height;
    PlatformFormat format;
    uint32_t alignment;
    // Bytes in use before padding; for the DXT formats a row is a row of 4 x 4 blocks.
    uint32_t rowBytes;
    uint32_t rows;
    uint32_t pitch;
};

// Ten ARGB texels take 10 * 4 = 40 bytes, padded to 64; five RGB texels take 15, padded to 16.
// DXT1 at 10 x 6 rounds up to 3 x 2 blocks of 8 bytes, so 24 bytes in each of 2 rows. A DXT5 level
// of 2 x 1 still needs one whole block of 16 bytes.
const PitchCase PitchCases[] = {
    {"ARGBPadded", 10, 3, PlatformFormat::A8R8G8B8, 64, 40, 3, 64},
    {"ARGBTight", 16, 2, PlatformFormat::A8R8G8B8, 64, 64, 2, 64},
    {"RGB", 5, 1, PlatformFormat::R8G8B8, 4, 15, 1, 16},
    {"SixteenBits", 3, 3, PlatformFormat::R5G6B5, 1, 6, 3, 6},
    {"Alpha", 7, 2, PlatformFormat::A8, 8, 7, 2, 8},
    {"DXT1Blocks", 10, 6, PlatformFormat::DXT1, 64, 24, 2, 64},
    {"DXT5SmallLevel", 2, 1, PlatformFormat::DXT5, 1, 16, 1, 16},
};

class PlatformTexelMemoryPitch : public testing::TestWithParam<PitchCase>
{
};
} // namespace

TEST_P(PlatformTexelMemoryPitch, ShouldPadEachRowToTheAlignment)
{
    const PitchCase& c = GetParam();
    PlatformTexelMemory memory(c.width, c.height, 1, c.format, c.alignment);
    EXPECT_EQ(c.rowBytes, memory.GetRowBytes());
    EXPECT_EQ(c.rows, memory.GetRows());
    EXPECT_EQ(c.pitch, memory.GetPitch());
    // The last row is padded too, so the size is the full pitch times the rows.
    EXPECT_EQ(static_cast<size_t>(c.pitch) * c.rows, memory.GetSize());
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Formats, PlatformTexelMemoryPitch, testing::ValuesIn(PitchCases),
                         [](const testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

TEST(PlatformTexelMemory, ShouldHandOutTheRectanglesFirstTexelAtThePitchAndLockOnceAtATime)
{
    PlatformTexelMemory memory(120, 80, 1, PlatformFormat::A8R8G8B8, 64);
    // Left, top, right, bottom. A row is 120 * 4 = 480 bytes, padded to 512, so the first texel
    // lies at 20 * 512 + 10 * 4 = 10280.
    const PlatformRect area{10, 20, 110, 70};
    PlatformLockedRect locked;
    ASSERT_EQ(PlatformResultOk, memory.Lock(&area, locked));
    EXPECT_EQ(512, locked.pitch);
    EXPECT_EQ(memory.GetData() + 20 * 512 + 10 * 4, locked.bits);
    PlatformLockedRect again;
    // A second lock is refused while the first is held, and so is an unlock without a lock.
    EXPECT_EQ(PlatformResultInvalidCall, memory.Lock(nullptr, again));
    EXPECT_EQ(PlatformResultOk, memory.Unlock());
    EXPECT_EQ(PlatformResultInvalidCall, memory.Unlock());
    // A null rectangle means the whole level, which starts at the first byte.
    ASSERT_EQ(PlatformResultOk, memory.Lock(nullptr, locked));
    EXPECT_EQ(memory.GetData(), locked.bits);
}

namespace
{
struct RefusedRect
{
    const char* name;
    PlatformFormat format;
    PlatformRect rect;
};

// The level is 16 x 16. The first case has no width, the second ends one texel too far right and
// the third starts above the top. For DXT, a left edge of 2 is not a multiple of 4, and a bottom
// of 6 is neither that nor the level's own edge.
const RefusedRect RefusedRects[] = {
    {"Empty", PlatformFormat::A8R8G8B8, {4, 4, 4, 8}},
    {"PastTheRight", PlatformFormat::A8R8G8B8, {0, 0, 17, 4}},
    {"AboveTheTop", PlatformFormat::A8R8G8B8, {0, -1, 4, 4}},
    {"OffTheBlockEdge", PlatformFormat::DXT1, {2, 0, 8, 4}},
    {"EndingInsideABlock", PlatformFormat::DXT3, {0, 0, 4, 6}},
};

class PlatformTexelMemoryRefused : public testing::TestWithParam<RefusedRect>
{
};
} // namespace

TEST_P(PlatformTexelMemoryRefused, ShouldRefuseTheRectangle)
{
    PlatformTexelMemory memory(16, 16, 1, GetParam().format, 4);
    PlatformLockedRect locked;
    EXPECT_EQ(PlatformResultInvalidCall, memory.Lock(&GetParam().rect, locked));
    // A refused lock must not leave the memory locked.
    EXPECT_FALSE(memory.IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Rectangles, PlatformTexelMemoryRefused, testing::ValuesIn(RefusedRects),
                         [](const testing::TestParamInfo<RefusedRect>& info) { return info.param.name; });

TEST(PlatformTexelMemory, ShouldLockACompressedRectangleOnBlockEdgesAndTheLevelsEdge)
{
    PlatformTexelMemory memory(10, 10, 1, PlatformFormat::DXT5, 1);
    // Right and bottom are 10, no multiple of 4, but allowed as the level's edge. Three blocks of
    // 16 bytes make a row of 48; top 8 is block row 2 and left 4 is block 1, so the offset is 2 *
    // 48 + 16 = 112.
    const PlatformRect area{4, 8, 10, 10};
    PlatformLockedRect locked;
    ASSERT_EQ(PlatformResultOk, memory.Lock(&area, locked));
    EXPECT_EQ(memory.GetData() + 2 * 48 + 16, locked.bits);
}

TEST(PlatformTexelMemory, ShouldRefuseSizesFormatsAndAlignmentsItCannotHold)
{
    // In turn: no width, a depth format, an alignment of 3, and a side one past the limit. The
    // constructor throws, so no half-built object remains.
    EXPECT_THROW(PlatformTexelMemory(0, 4, 1, PlatformFormat::A8R8G8B8, 4), std::length_error);
    EXPECT_THROW(PlatformTexelMemory(4, 4, 1, PlatformFormat::D24S8, 4), std::length_error);
    EXPECT_THROW(PlatformTexelMemory(4, 4, 1, PlatformFormat::A8R8G8B8, 3), std::length_error);
    EXPECT_THROW(PlatformTexelMemory(PlatformTexelMemory::MaxSide + 1, 1, 1, PlatformFormat::A8, 1),
                 std::length_error);
}

TEST(PlatformTexelMemory, ShouldCopyRowsBetweenPitchesAndKeepSlicesApart)
{
    // Three texels take 12 bytes, padded to 64, and two rows make a slice of 128.
    PlatformTexelMemory source(3, 2, 2, PlatformFormat::A8R8G8B8, 64);
    PlatformLockedBox box;
    ASSERT_EQ(PlatformResultOk, source.LockBox(box));
    EXPECT_EQ(64, box.rowPitch);
    EXPECT_EQ(128, box.slicePitch);
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
            {
                // Each texel carries its own position, z in red, y in green and x in blue, so a
                // misplaced one shows where it came from: (2, 1, 1) is 0xFF010102.
                const uint32_t texel = 0xFF000000u | z << 16 | y << 8 | x;
                std::memcpy(static_cast<uint8_t*>(box.bits) + z * 128 + y * 64 + x * 4, &texel, 4);
            }
    ASSERT_EQ(PlatformResultOk, source.Unlock());
    // Rows are packed at 12 bytes here against 64 in the source, so the copy has to go row by row.
    PlatformTexelMemory target(3, 2, 2, PlatformFormat::A8R8G8B8, 1);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(12u, target.GetPitch());
    EXPECT_EQ(0xFF010102u, target.ReadTexel(2, 1, 1));
    EXPECT_EQ(0xFF000100u, target.ReadTexel(0, 1, 0));
    // One row taller than the target, so the copy is refused.
    const PlatformTexelMemory other(3, 3, 2, PlatformFormat::A8R8G8B8, 1);
    EXPECT_FALSE(target.CopyFrom(other));
    // Four bytes do not fill even one row of 12.
    const uint8_t few[4] = {};
    EXPECT_FALSE(target.Write(few, sizeof few, 12));
}

namespace
{
struct TexelCase
{
    const char* name;
    PlatformFormat format;
    // The texel as it lies in memory, lowest byte first.
    std::vector<uint8_t> bytes;
    uint32_t argb;
};

// The bytes 0x1F, 0xF8 form 0xF81F: red 31, green 0, blue 31, and a full 31 widens to 0xFF. In
// 0x8F0F the alpha of 8 widens to 0x88 by repeating its digit. A format without alpha reads as
// opaque, and A8 reads with black as its colour.
const TexelCase TexelCases[] = {
    {"A8R8G8B8", PlatformFormat::A8R8G8B8, {0x30, 0x20, 0x10, 0x80}, 0x80102030u},
    {"X8R8G8B8AlphaReadsOne", PlatformFormat::X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xFF102030u},
    {"R8G8B8", PlatformFormat::R8G8B8, {0x30, 0x20, 0x10}, 0xFF102030u},
    {"R5G6B5", PlatformFormat::R5G6B5, {0x1F, 0xF8}, 0xFFFF00FFu},
    {"X1R5G5B5", PlatformFormat::X1R5G5B5, {0xE0, 0x03}, 0xFF00FF00u},
    {"A1R5G5B5Transparent", PlatformFormat::A1R5G5B5, {0x00, 0x7C}, 0x00FF0000u},
    {"A4R4G4B4", PlatformFormat::A4R4G4B4, {0x0F, 0x8F}, 0x88FF00FFu},
    {"A8", PlatformFormat::A8, {0x7F}, 0x7F000000u},
};

class PlatformTexelMemoryTexel : public testing::TestWithParam<TexelCase>
{
};
} // namespace

TEST_P(PlatformTexelMemoryTexel, ShouldReadTheTexelAsARGB)
{
    const TexelCase& c = GetParam();
    PlatformTexelMemory memory(2, 1, 1, c.format, 1);
    // The size of the case's bytes is the size of one texel, so this fills the second texel and
    // the read at x = 1 also tests the step between texels.
    std::memcpy(memory.GetData() + c.bytes.size(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.argb, memory.ReadTexel(1, 0));
}

INSTANTIATE_TEST_SUITE_P(Formats, PlatformTexelMemoryTexel, testing::ValuesIn(TexelCases),
                         [](const testing::TestParamInfo<TexelCase>& info) { return info.param.name; });
