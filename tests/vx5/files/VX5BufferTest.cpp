// Tests of VX5Buffer: bounded reads and their failed state, growing writes, seeking and searching.
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Checks VX5Buffer as a block of bytes with a position and a state. Typed reads that lack bytes
// answer 3, stay where they are and set the failed state; writes grow the block; a successful Seek
// brings the good state back. Many tests use Fill to get a block of exactly the given size,
// because a block grown by writes is larger than what was written and would hide a short read.
void Fill(VX5Buffer& buffer, const std::string& bytes)
{
    buffer.Allocate(static_cast<uint32_t>(bytes.size()), 0);
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}
} // namespace

TEST(VX5Buffer, ShouldStartFailedEmptyAndAtTheEnd)
{
    VX5Buffer buffer(nullptr);
    // Without a block the state is failed from the start, before anything was read; Allocate or a
    // write that grows the block makes it good.
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
    EXPECT_TRUE(buffer.IsEOF());
    EXPECT_EQ(0u, buffer.GetSize());
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_EQ(3, buffer.ReadInt32());
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
}

TEST(VX5Buffer, ShouldReadAllocatedBytesThenFailWithTheFillerValue)
{
    VX5Buffer buffer(nullptr);
    buffer.Allocate(10, 0xFF);
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_FALSE(buffer.IsEOF());
        EXPECT_EQ(0xFF, buffer.ReadUInt8());
        EXPECT_EQ(VX5File::StateOk, buffer.GetState());
    }
    EXPECT_TRUE(buffer.IsEOF());
    // The answer 3 could also be real data, so only the state tells a failed read from a good one.
    EXPECT_EQ(3, buffer.ReadUInt8());
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
    EXPECT_EQ(10u, buffer.Tell());
}

// Each typed read with one byte too few: the filler, no move, the failed state.
struct ShortRead
{
    const char* name;
    uint32_t width;
    // Every result is widened to double, which holds all 32-bit integers and floats exactly, so
    // one comparison serves all types.
    std::function<double(VX5Buffer&)> read;
};

void PrintTo(const ShortRead& c, std::ostream* out)
{
    *out << c.name;
}

class VX5BufferShortRead : public ::testing::TestWithParam<ShortRead>
{
};

TEST_P(VX5BufferShortRead, ShouldAnswerThreeAndKeepThePositionWhenBytesAreMissing)
{
    VX5Buffer buffer(nullptr);
    // Starting at 2 in width + 1 bytes leaves one byte too few: Int32 has 5 bytes and 3 of them
    // left. The 0x01 bytes cannot make the value 3, so a read that went ahead would show.
    Fill(buffer, std::string(GetParam().width + 1, '\x01'));
    buffer.Seek(VX5File::SeekStart, 2);
    EXPECT_EQ(3.0, GetParam().read(buffer));
    EXPECT_EQ(2u, buffer.Tell());
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
}

TEST_P(VX5BufferShortRead, ShouldReadTheLastWholeValueAndSucceed)
{
    VX5Buffer buffer(nullptr);
    Fill(buffer, std::string(GetParam().width + 1, '\0'));
    // From 1 exactly width bytes are left, and zero bytes mean 0 in each of the types.
    buffer.Seek(VX5File::SeekStart, 1);
    EXPECT_EQ(0.0, GetParam().read(buffer));
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
    EXPECT_TRUE(buffer.IsEOF());
}

INSTANTIATE_TEST_SUITE_P(
    TypedReads, VX5BufferShortRead,
    ::testing::Values(ShortRead{"Int16", 2, [](VX5Buffer& b) { return double(b.ReadInt16()); }},
                      ShortRead{"Int32", 4, [](VX5Buffer& b) { return double(b.ReadInt32()); }},
                      ShortRead{"UInt16", 2, [](VX5Buffer& b) { return double(b.ReadUInt16()); }},
                      ShortRead{"UInt32", 4, [](VX5Buffer& b) { return double(b.ReadUInt32()); }},
                      ShortRead{"Float", 4, [](VX5Buffer& b) { return double(b.ReadFloat()); }},
                      ShortRead{"Double", 8, [](VX5Buffer& b) { return b.ReadDouble(); }}),
    [](const ::testing::TestParamInfo<ShortRead>& info) { return std::string(info.param.name); });

TEST(VX5Buffer, ShouldReadValuesLittleEndian)
{
    VX5Buffer buffer(nullptr);
    // The length is passed because the data holds zero bytes. FE FF is 0xFFFE, or -2 as signed,
    // and 00 00 80 3F is 0x3F800000, the float 1.0.
    Fill(buffer, std::string("\x01\x02\x03\x04\xFE\xFF\x00\x00\x80\x3F", 10));
    EXPECT_EQ(0x04030201u, buffer.ReadUInt32());
    EXPECT_EQ(-2, buffer.ReadInt16());
    buffer.Seek(VX5File::SeekStart, 6);
    EXPECT_EQ(1.0f, buffer.ReadFloat());
}

TEST(VX5Buffer, ShouldRoundTripEveryTypedWrite)
{
    VX5Buffer buffer(nullptr);
    EXPECT_EQ(1u, buffer.WriteInt8(-5));
    EXPECT_EQ(2u, buffer.WriteInt16(-300));
    EXPECT_EQ(4u, buffer.WriteInt32(-70000));
    EXPECT_EQ(1u, buffer.WriteUInt8(250));
    EXPECT_EQ(2u, buffer.WriteUInt16(65000));
    EXPECT_EQ(4u, buffer.WriteUInt32(4000000000u));
    EXPECT_EQ(4u, buffer.WriteFloat(2.5f));
    EXPECT_EQ(8u, buffer.WriteDouble(-0.125));
    // The buffer stores no types, so the reads have to follow in the order of the writes. The
    // unsigned values lie above the signed range, so a mix-up of sign would show.
    ASSERT_TRUE(buffer.Seek(VX5File::SeekStart, 0));
    EXPECT_EQ(-5, buffer.ReadInt8());
    EXPECT_EQ(-300, buffer.ReadInt16());
    EXPECT_EQ(-70000, buffer.ReadInt32());
    EXPECT_EQ(250, buffer.ReadUInt8());
    EXPECT_EQ(65000, buffer.ReadUInt16());
    EXPECT_EQ(4000000000u, buffer.ReadUInt32());
    EXPECT_EQ(2.5f, buffer.ReadFloat());
    EXPECT_EQ(-0.125, buffer.ReadDouble());
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
}

TEST(VX5Buffer, ShouldGrowByOneBlockOnTheFirstWrite)
{
    VX5Buffer buffer(nullptr);
    EXPECT_EQ(4u, buffer.WriteInt32(7));
    // GetSize is the size of the block, not the number of bytes written; after writes from the
    // start, Tell gives that.
    EXPECT_EQ(1024u, buffer.GetSize());
    EXPECT_EQ(4u, buffer.Tell());
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
}

TEST(VX5Buffer, ShouldGrowEnoughForARawWriteLargerThanOneBlock)
{
    VX5Buffer buffer(nullptr);
    buffer.WriteUInt8(1);
    // The first write made a block of 1024 bytes. One more block of that size would not hold 5001
    // bytes, so the growth has to follow the length of the write.
    const std::string big(5000, 'x');
    EXPECT_EQ(5000u, buffer.WriteRaw(5000, big.data()));
    EXPECT_EQ(5001u, buffer.Tell());
    EXPECT_GE(buffer.GetSize(), 5001u);
    EXPECT_EQ(0, std::memcmp(buffer.GetData() + 1, big.data(), big.size()));
}

TEST(VX5Buffer, ShouldRefuseARawWriteWithoutSource)
{
    VX5Buffer buffer(nullptr);
    EXPECT_EQ(0u, buffer.WriteRaw(0, "x"));
    EXPECT_EQ(0u, buffer.WriteRaw(3, nullptr));
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
}

TEST(VX5Buffer, ShouldCopyRawBytesOnlyWhenAllAreThere)
{
    VX5Buffer buffer(nullptr);
    Fill(buffer, "abcdef");
    char out[8] = {};
    EXPECT_EQ(4u, buffer.ReadRaw(4, out));
    EXPECT_STREQ("abcd", out);
    // Only two bytes are left. The answer is still the 3 asked for, so a caller has to look at the
    // state; nothing is copied and the position stays at 4.
    EXPECT_EQ(3u, buffer.ReadRaw(3, out + 4));
    EXPECT_EQ(VX5File::StateFailed, buffer.GetState());
    EXPECT_STREQ("abcd", out);
    EXPECT_EQ(4u, buffer.Tell());
}

TEST(VX5Buffer, ShouldRoundTripAStringAndCutItAtAZeroByte)
{
    VX5Buffer buffer(nullptr);
    EXPECT_EQ(4u + 5u, buffer.WriteString("hello"));
    // All three bytes are stored behind the count. Reading gives just "a" but steps over the whole
    // record, so the position becomes 9 + 7 = 16.
    EXPECT_EQ(4u + 3u, buffer.WriteString(std::string("a\0b", 3)));
    EXPECT_EQ(4u, buffer.WriteString(""));
    buffer.Seek(VX5File::SeekStart, 0);
    EXPECT_EQ("hello", buffer.ReadString());
    EXPECT_EQ("a", buffer.ReadString());
    EXPECT_EQ(16u, buffer.Tell());
    EXPECT_EQ("", buffer.ReadString());
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
}

TEST(VX5Buffer, ShouldRefuseAStringLongerThanTheBytesLeft)
{
    // Counts on the edges: one past what is left, and a count that would be negative as signed.
    for (const uint32_t count : {4u, 0xFFFFFFFFu, 0x80000000u})
    {
        VX5Buffer buffer(nullptr);
        buffer.WriteUInt32(count);
        buffer.WriteRaw(3, "abc");
        VX5Buffer exact(nullptr);
        // The written block is larger than its 7 bytes of content and could satisfy a count of 4.
        // This copy has only the three bytes "abc" after the count.
        Fill(exact, std::string(buffer.GetData(), buffer.GetData() + 7));
        EXPECT_EQ("", exact.ReadString()) << count;
        EXPECT_EQ(VX5File::StateFailed, exact.GetState()) << count;
        // The count itself was readable, but a refused string puts the position back in front of
        // it.
        EXPECT_EQ(0u, exact.Tell()) << count;
    }
}

TEST(VX5Buffer, ShouldWriteTheRawStringWithoutCount)
{
    VX5Buffer buffer(nullptr);
    EXPECT_EQ(3u, buffer.WriteStringRaw("xyz"));
    EXPECT_EQ(0, std::memcmp(buffer.GetData(), "xyz", 3));
}

TEST(VX5Buffer, ShouldMoveNoBlock16)
{
    VX5Buffer buffer(nullptr);
    // The bytes are not zero, so the zeros checked below cannot come from the buffer.
    Fill(buffer, std::string(16, '\x7F'));
    const VX5Block16 block = buffer.ReadBlock16();
    for (const uint8_t b : block.bytes)
        EXPECT_EQ(0, b);
    EXPECT_EQ(0u, buffer.Tell());
    EXPECT_EQ(0u, buffer.WriteBlock16(block.bytes));
}

// One seek from startPosition in a block of ten bytes, with the expected answer and the position
// expected afterwards, also when the seek is refused.
struct SeekCase
{
    uint32_t origin;
    int32_t offset;
    uint32_t startPosition;
    bool answer;
    uint32_t position;
};

void PrintTo(const SeekCase& c, std::ostream* out)
{
    *out << "origin " << c.origin << " offset " << c.offset << " from " << c.startPosition;
}

class VX5BufferSeek : public ::testing::TestWithParam<SeekCase>
{
};

TEST_P(VX5BufferSeek, ShouldMoveOnlyInsideTheBlock)
{
    const SeekCase c = GetParam();
    VX5Buffer buffer(nullptr);
    Fill(buffer, "0123456789");
    buffer.Seek(VX5File::SeekStart, static_cast<int32_t>(c.startPosition));
    EXPECT_EQ(c.answer, buffer.Seek(c.origin, c.offset));
    EXPECT_EQ(c.position, buffer.Tell());
}

// Origin 0 counts from the start and takes 0 to 9. Origin 1 counts from the position, and a
// refused move there ends at 10: both 5 + 5 and 5 - 6 do so. Origin 2 counts backwards from the
// end, so 0 gives 10 and 10 gives 0. Refusals with origins 0 and 2 leave the position at 5.
INSTANTIATE_TEST_SUITE_P(Origins, VX5BufferSeek,
                         ::testing::Values(SeekCase{0, 0, 5, true, 0}, SeekCase{0, 9, 5, true, 9},
                                           SeekCase{0, 10, 5, false, 5}, SeekCase{0, -1, 5, false, 5},
                                           SeekCase{1, 4, 5, true, 9}, SeekCase{1, 5, 5, false, 10},
                                           SeekCase{1, -5, 5, true, 0}, SeekCase{1, -6, 5, false, 10},
                                           SeekCase{2, 0, 5, true, 10}, SeekCase{2, 10, 5, true, 0},
                                           SeekCase{2, 11, 5, false, 5}, SeekCase{2, -1, 5, false, 5}));

TEST(VX5Buffer, ShouldRecoverTheOkStateAfterSeekingBackFromAFailedRead)
{
    VX5Buffer buffer(nullptr);
    Fill(buffer, "ab");
    buffer.ReadInt32();
    ASSERT_EQ(VX5File::StateFailed, buffer.GetState());
    ASSERT_TRUE(buffer.Seek(VX5File::SeekStart, 0));
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
    EXPECT_EQ('a', buffer.ReadInt8());
}

TEST(VX5Buffer, ShouldFindTextStartingBeforeThePosition)
{
    VX5Buffer buffer(nullptr);
    Fill(buffer, "xxabcabcyy");
    EXPECT_EQ(-1, buffer.Find("abc"));
    buffer.Seek(VX5File::SeekStart, 3);
    // The text occurs at 2 and 5, and only the match at 2 starts before position 3. From position
    // 0 there is none.
    EXPECT_EQ(2, buffer.Find("abc"));
    EXPECT_EQ(-1, buffer.Find("zz"));
    // The match must end before the last byte.
    buffer.Seek(VX5File::SeekStart, 9);
    EXPECT_EQ(8, buffer.Find("y"));
    EXPECT_EQ(-1, buffer.Find("yy"));
}

TEST(VX5Buffer, ShouldGrowKeepingTheOldBytesAndZeroOnRequest)
{
    VX5Buffer buffer(nullptr);
    Fill(buffer, "abc");
    // Grow takes the number of bytes to add, not the new size: 3 + 5 = 8.
    EXPECT_EQ(8u, buffer.Grow(5));
    EXPECT_EQ(0, std::memcmp(buffer.GetData(), "abc", 3));
    buffer.Zero();
    for (uint32_t i = 0; i < buffer.GetSize(); ++i)
        EXPECT_EQ(0, buffer.GetData()[i]);
    // Allocating zero bytes drops the block but leaves the state good, unlike a buffer that was
    // never allocated.
    buffer.Allocate(0, 1);
    EXPECT_EQ(0u, buffer.GetSize());
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_EQ(VX5File::StateOk, buffer.GetState());
}

TEST(VX5Buffer, ShouldReadLinesWithEveryKindOfLineEnd)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A pair of different characters, in either order, is one line end, while two equal ones
    // enclose an empty line. A line end at the very end starts no further line, and a last line
    // without one still counts.
    const Case cases[] = {
        {"a\r\nb\n", {"a", "b"}},   {"x\ry", {"x", "y"}}, {"a\n\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"\n", {""}},         {"", {}},
        {"last", {"last"}},
    };
    for (const Case& c : cases)
    {
        VX5Buffer buffer(nullptr);
        Fill(buffer, c.bytes);
        std::vector<std::string> lines;
        std::string line;
        while (buffer.ReadLine(line))
            lines.push_back(line);
        EXPECT_EQ(c.lines, lines) << c.bytes;
    }
}
