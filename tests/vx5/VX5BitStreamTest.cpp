// Tests of VX5BitStream: octet layout, byte orders, peeking, alignment, width errors, end of input.
#include "vx5/VX5BitStream.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include "support/UnseekableSource.h"

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Builds the string octet by octet, so zero octets are kept; a string literal passed as a C string
// would end at the first of them. The cast lets values above 127, such as 0xA0, be written as
// plain ints.
std::string Octets(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// A writing stream over a string buffer; Take() answers what was written.
class Writer
{
public:
    // Opened for writing through InitOverBuffer, whereas Reader uses the constructor that takes a
    // source.
    explicit Writer(bool bigEndian = true) { bits.InitOverBuffer(&buffer, bigEndian); }
    // Answers everything written so far and does not empty the buffer. It does not flush either:
    // bits of an unfinished octet are missing until FlushByte is called.
    std::string Take() { return buffer.str(); }

    // Declared before the stream, which points to it, so that the stream is destroyed first.
    std::stringbuf buffer;
    VX5BitStream bits;
};

// A reading stream over a copy of the given octets.
class Reader
{
public:
    explicit Reader(const std::string& octets, bool bigEndian = true)
        : buffer(octets), bits(&buffer, bigEndian)
    {
    }

    // The order of these two members matters: they are initialised as declared, so the buffer
    // already holds the octets when the stream is built over it.
    std::stringbuf buffer;
    VX5BitStream bits;
};

// A destination that takes a few octets and then refuses every other.
class FullDestination : public std::streambuf
{
public:
    explicit FullDestination(int room) : m_room(room) {}

protected:
    // The class sets up no put area, so the standard stream buffer calls this for each octet.
    // Answering eof is how a refusal is reported: with room for 1, the first octet is taken and
    // the second fails.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()) || m_room == 0)
            return traits_type::eof();
        --m_room;
        return c;
    }

private:
    int m_room;
};

// Runs the action and answers the text of the VX5Exception it raised. Other exceptions pass
// through and fail the test; if nothing is raised, the fixed text makes the mismatch readable.
template <class F> std::wstring MessageOf(F&& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(nothing raised)";
}
} // namespace

// --- Octet layout of the bit-by-bit form ---

TEST(VX5BitStream, ShouldPackBitsFromTheMostSignificantDown)
{
    // One 0 bit and seven more fill the first octet, 0x00. Then 101 goes to the top of the second,
    // and the flush pads it with zeros to 1010 0000, which is 0xA0.
    Writer w;
    w.bits.WriteBit(false);
    w.bits.WriteBitField(0, 7);
    w.bits.WriteBitField(0x5, 3); // 101
    EXPECT_EQ(3, w.bits.GetBitPosition());
    w.bits.FlushByte();
    EXPECT_EQ(Octets({0x00, 0xA0}), w.Take());
}

TEST(VX5BitStream, FlushShouldWriteNothingAtAnOctetBoundary)
{
    Writer w;
    w.bits.WriteBitField(0xAB, 8);
    w.bits.FlushByte();
    // The second flush finds nothing pending; an octet of padding here would shift all that
    // follows.
    w.bits.FlushByte();
    EXPECT_EQ(Octets({0xAB}), w.Take());
}

TEST(VX5BitStream, ZeroWidthFieldsShouldWriteAndReadNothing)
{
    Writer w;
    w.bits.WriteBitField(0xFF, 0);
    w.bits.WriteBits16(0xFFFF, 0);
    w.bits.WriteBits32(0xFFFFFFFF, 0);
    w.bits.WriteBits64(~0ull, 0);
    EXPECT_EQ("", w.Take());

    // The source is empty, so a zero-width read that touched it would raise instead of answering
    // 0.
    Reader r("");
    EXPECT_EQ(0, r.bits.ReadBits8(0));
    EXPECT_EQ(0, r.bits.ReadBits16(0));
    EXPECT_EQ(0u, r.bits.ReadBits32(0));
    EXPECT_EQ(0u, r.bits.ReadBits64(0));
    EXPECT_EQ(0, r.bits.PeekBits(0));
}

// The three 1 bits are padded to 1110 0000, or 0xE0, and 0xFF follows as an octet of its own.
// WriteBitField with 8 bits would have continued at bit 3 instead.
TEST(VX5BitStream, WriteBits8ShouldPadAPartOctetBeforeTheWholeByte)
{
    Writer w;
    w.bits.WriteBitField(0x7, 3);
    w.bits.WriteBits8(0xFF);
    EXPECT_EQ(0, w.bits.GetBitPosition());
    EXPECT_EQ(Octets({0xE0, 0xFF}), w.Take());
}

// --- Whole-width values and byte orders ---

namespace
{
// One value of a full 16, 32 or 64 bits together with the octets it must turn into in the given
// byte order.
struct WholeWidthCase
{
    bool bigEndian;
    uint32_t width;
    uint64_t value;
    std::string octets;
};

// Found by GoogleTest through the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const WholeWidthCase& c, std::ostream* os)
{
    *os << (c.bigEndian ? "big-endian " : "little-endian ") << c.width;
}

// Has no state of its own and serves to bind the parameter type to the tests below.
class VX5BitStreamWholeWidth : public testing::TestWithParam<WholeWidthCase>
{
};
} // namespace

// Writing and reading are checked separately against the same listed octets, so two matching
// mistakes in the two directions can't cancel out.
TEST_P(VX5BitStreamWholeWidth, ShouldWriteWholeValuesInTheByteOrderAndReadThemBack)
{
    const WholeWidthCase& c = GetParam();
    Writer w(c.bigEndian);
    if (c.width == 16)
        w.bits.WriteBits16(static_cast<uint16_t>(c.value), 16);
    else if (c.width == 32)
        w.bits.WriteBits32(static_cast<uint32_t>(c.value), 32);
    else
        w.bits.WriteBits64(c.value, 64);
    EXPECT_EQ(c.octets, w.Take());

    Reader r(c.octets, c.bigEndian);
    if (c.width == 16)
        EXPECT_EQ(c.value, r.bits.ReadBits16(16));
    else if (c.width == 32)
        EXPECT_EQ(c.value, r.bits.ReadBits32(32));
    else
        EXPECT_EQ(c.value, r.bits.ReadBits64(64));
}

INSTANTIATE_TEST_SUITE_P(
    VX5BitStream, VX5BitStreamWholeWidth,
    testing::Values(WholeWidthCase{false, 32, 1, Octets({0x01, 0x00, 0x00, 0x00})},
                    WholeWidthCase{true, 32, 1, Octets({0x00, 0x00, 0x00, 0x01})},
                    WholeWidthCase{true, 16, 0x1234, Octets({0x12, 0x34})},
                    WholeWidthCase{false, 16, 0x1234, Octets({0x34, 0x12})},
                    WholeWidthCase{true, 64, 0x0102030405060708ull, Octets({1, 2, 3, 4, 5, 6, 7, 8})},
                    WholeWidthCase{false, 64, 0x0102030405060708ull, Octets({8, 7, 6, 5, 4, 3, 2, 1})}),
    [](const testing::TestParamInfo<WholeWidthCase>& info)
    {
        // Makes names such as "LittleEndian32". They must be unique within the suite, so a second
        // case with the same order and width would need a different name.
        return std::string(info.param.bigEndian ? "BigEndian" : "LittleEndian") +
               std::to_string(info.param.width);
    });

// The byte order applies to whole-width values that start at a boundary. After one lead bit the 16
// bits go out from the top down in either order, so 0x1234 gives the same octets for both.
TEST(VX5BitStream, WideFieldOffABoundaryShouldGoBitByBitInEitherByteOrder)
{
    for (bool bigEndian : {true, false})
    {
        Writer w(bigEndian);
        w.bits.WriteBit(true);
        w.bits.WriteBits16(0x1234, 16);
        w.bits.FlushByte();
        // 1, then 0001 0010 0011 0100, then seven 0 bits.
        EXPECT_EQ(Octets({0x89, 0x1A, 0x00}), w.Take()) << "big-endian " << bigEndian;

        Reader r(Octets({0x89, 0x1A, 0x00}), bigEndian);
        EXPECT_TRUE(r.bits.ReadBit());
        EXPECT_EQ(0x1234, r.bits.ReadBits16(16)) << "big-endian " << bigEndian;
    }
}

TEST(VX5BitStream, ShouldReadBackAMixOfFieldsOfEveryWidthAtEveryPosition)
{
    struct Field
    {
        uint32_t width;
        uint64_t value;
    };
    VX5Random random(7);
    std::vector<Field> fields;
    for (int i = 0; i < 400; ++i)
    {
        // Widths run from 0 to 64, both included, so empty fields and full words are mixed in with
        // the rest.
        const uint32_t width = static_cast<uint32_t>(random.Next() % 65);
        uint64_t value = 0;
        // The parts are joined 15 bits apart, so the first ends up shifted by 60 and supplies the
        // topmost bits of the value; what goes beyond bit 63 is lost.
        for (int part = 0; part < 5; ++part)
            value = (value << 15) | static_cast<uint64_t>(random.Next());
        // Keeps the low bits that the field can hold, so that the value read back can be compared
        // directly. Width 64 is left out because shifting a 64-bit value by 64 is undefined; width
        // 0 gives a mask of 0 and therefore the value 0.
        if (width < 64)
            value &= (1ull << width) - 1;
        fields.push_back({width, value});
    }
    Writer w;
    for (const Field& f : fields)
    {
        // Picks the narrowest call that can hold the width. The reading loop below uses the same
        // limits of 8, 16 and 32.
        if (f.width <= 8)
            w.bits.WriteBitField(static_cast<uint8_t>(f.value), f.width);
        else if (f.width <= 16)
            w.bits.WriteBits16(static_cast<uint16_t>(f.value), f.width);
        else if (f.width <= 32)
            w.bits.WriteBits32(static_cast<uint32_t>(f.value), f.width);
        else
            w.bits.WriteBits64(f.value, f.width);
    }
    w.bits.FlushByte();

    Reader r(w.Take());
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const Field& f = fields[i];
        uint64_t got = 0;
        if (f.width <= 8)
            got = r.bits.ReadBits8(f.width);
        else if (f.width <= 16)
            got = r.bits.ReadBits16(f.width);
        else if (f.width <= 32)
            got = r.bits.ReadBits32(f.width);
        else
            got = r.bits.ReadBits64(f.width);
        // Stops at the first mismatch, since one field read with a wrong length displaces all
        // those after it.
        ASSERT_EQ(f.value, got) << "field " << i << " of " << f.width << " bits";
    }
}

TEST(VX5BitStream, OctetRunsShouldMatchOctetByOctetTransfersOnAndOffABoundary)
{
    const std::string run = Octets({0x12, 0x34, 0xFF, 0x00, 0xA5});
    for (uint32_t lead : {0u, 3u})
    {
        Writer w;
        // With a lead of 0 this writes nothing and the run starts at a boundary; with 3 each octet
        // of the run is spread over two octets of the output.
        w.bits.WriteBitField(0x7, lead);
        w.bits.WriteOctets(run.data(), run.size());
        Writer expected;
        expected.bits.WriteBitField(0x7, lead);
        for (char c : run)
            expected.bits.WriteBitField(static_cast<uint8_t>(c), 8);
        w.bits.FlushByte();
        expected.bits.FlushByte();
        const std::string written = w.Take();
        EXPECT_EQ(expected.Take(), written) << lead << " lead bits";

        Reader r(written);
        r.bits.SkipBits(lead);
        if (lead == 0)
            r.bits.PeekBits(2); // read-ahead bits must be replayed into the run
        // Sized in advance, because ReadOctets fills the memory it is given.
        std::string back(run.size(), '\0');
        r.bits.ReadOctets(back.data(), back.size());
        EXPECT_EQ(run, back) << lead << " lead bits";
        // The run is 40 bits, a whole number of octets, so the position within the octet is the
        // same after it as before.
        EXPECT_EQ(lead, r.bits.GetBitPosition());
    }
}

TEST(VX5BitStream, OctetRunPastTheEndShouldRaise)
{
    Reader r(Octets({1, 2, 3}));
    std::string back(4, '\0');
    EXPECT_EQ(L"Can not read past the end of the bit stream",
              MessageOf([&] { r.bits.ReadOctets(back.data(), 4); }));
}

// --- Peeking, skipping and alignment ---

TEST(VX5BitStream, PeekShouldAnswerTheNextBitsWithoutConsumingThem)
{
    Reader r(Octets({0xA5}));
    EXPECT_EQ(0x5, r.bits.PeekBits(3)); // 101
    // The position counts consumed bits, so bits that were merely peeked do not move it.
    EXPECT_EQ(0, r.bits.GetBitPosition());
    EXPECT_EQ(0x5, r.bits.ReadBits8(3));
    EXPECT_EQ(3, r.bits.GetBitPosition());
    EXPECT_EQ(0x05, r.bits.ReadBits8(5)); // 00101
    EXPECT_EQ(0, r.bits.GetBitPosition());
}

TEST(VX5BitStream, PeekShouldReachIntoTheNextOctetAndReadsShouldReplayIt)
{
    Reader r(Octets({0x0F, 0xC3}));
    EXPECT_EQ(0x03, r.bits.ReadBits8(6)); // 000011
    EXPECT_EQ(0xF, r.bits.PeekBits(4));   // 11 of the first octet, 11 of the second
    EXPECT_EQ(0x3C, r.bits.PeekBits(6));  // widening a peek reads only the missing bits
    EXPECT_EQ(6, r.bits.GetBitPosition());
    // Uses up the last two bits of the first octet. The four bits already peeked from 0xC3 stay
    // queued, and the next read joins them with the four still to come.
    EXPECT_EQ(0x3, r.bits.ReadBits8(2));
    EXPECT_EQ(0, r.bits.GetBitPosition());
    EXPECT_EQ(0xC3, r.bits.ReadBits8(8));
}

// Here the peek takes the entire octet from the source. The first read must be served from the
// peeked bits; if it went to the source, it would answer 0x7E.
TEST(VX5BitStream, PeekOfAWholeOctetShouldBeReadBackWhole)
{
    Reader r(Octets({0x81, 0x7E}));
    EXPECT_EQ(0x81, r.bits.PeekBits(8));
    EXPECT_EQ(0x81, r.bits.ReadBits8(8));
    EXPECT_EQ(0x7E, r.bits.ReadBits8(8));
}

TEST(VX5BitStream, SkipShouldConsumeThePeekedBitsFirst)
{
    Reader r(Octets({0xF0, 0xFF}));
    EXPECT_EQ(0xF, r.bits.PeekBits(4));
    // The four peeked bits count towards the six, and two more are dropped from the octet.
    // Skipping six beyond the peek would end two bits into the second octet.
    r.bits.SkipBits(6);
    EXPECT_EQ(6, r.bits.GetBitPosition());
    EXPECT_EQ(0x0, r.bits.ReadBits8(2));
    EXPECT_EQ(0xFF, r.bits.ReadBits8(8));
}

TEST(VX5BitStream, AlignShouldDropTheRestOfTheCurrentOctet)
{
    Reader r(Octets({0xFF, 0x12}));
    // Leaves three bits of 0xFF unread, which Align then drops; without it the next eight bits
    // would begin with 111.
    r.bits.ReadBits8(5);
    r.bits.Align();
    EXPECT_EQ(0, r.bits.GetBitPosition());
    EXPECT_EQ(0x12, r.bits.ReadBits8(8));
    r.bits.Align(); // at a boundary: nothing
    EXPECT_EQ(0, r.bits.GetBitPosition());
}

TEST(VX5BitStream, AlignWithPeekedBitsShouldSkipToTheBoundaryThroughTheQueue)
{
    Reader r(Octets({0x80, 0x5A}));
    EXPECT_EQ(0x4, r.bits.PeekBits(3));
    // Takes the first of the three peeked bits, so the queue still holds two when Align is called.
    EXPECT_TRUE(r.bits.ReadBit());
    r.bits.Align(); // seven bits: two replayed from the peek, five from the octet
    EXPECT_EQ(0, r.bits.GetBitPosition());
    EXPECT_EQ(0x5A, r.bits.ReadBits8(8));
}

// Align must drop two bits and no more. The queue holds 11 from the end of the first octet and 10
// from the start of the second; emptying it would lose the 10, and the read would no longer begin
// at the second octet's top bit.
TEST(VX5BitStream, AlignShouldKeepPeekedBitsOfTheNextOctet)
{
    Reader r(Octets({0x03, 0xA0}));
    r.bits.ReadBits8(6);
    EXPECT_EQ(0xE, r.bits.PeekBits(4)); // 11 then 10
    r.bits.Align();
    EXPECT_EQ(0x5, r.bits.ReadBits8(3)); // 101 of the second octet, two of them replayed
}

// --- Width errors ---

namespace
{
// A call named by its operation, which the test turns into a request one bit too wide, and the
// message that call must raise.
struct WidthErrorCase
{
    const char* operation;
    std::wstring message;
};

void PrintTo(const WidthErrorCase& c, std::ostream* os)
{
    *os << c.operation;
}

class VX5BitStreamWidthError : public testing::TestWithParam<WidthErrorCase>
{
};
} // namespace

// One reader and one writer are made for every case, although each case uses just one of them; the
// other then passes the closing checks trivially.
TEST_P(VX5BitStreamWidthError, ShouldRefuseTooWideFieldsAndLeaveTheStreamAlone)
{
    const WidthErrorCase& c = GetParam();
    // Held as a std::string so that the comparisons below compare text; on the const char* they
    // would compare addresses. A name that matches none of them falls through to WriteBits64.
    const std::string operation = c.operation;
    Reader r(Octets({0xC0}));
    Writer w;
    const std::wstring message = MessageOf(
        [&]
        {
            if (operation == "ReadBits8")
                r.bits.ReadBits8(9);
            else if (operation == "PeekBits")
                r.bits.PeekBits(9);
            else if (operation == "ReadBits16")
                r.bits.ReadBits16(17);
            else if (operation == "ReadBits32")
                r.bits.ReadBits32(33);
            else if (operation == "ReadBits64")
                r.bits.ReadBits64(65);
            else if (operation == "WriteBitField")
                w.bits.WriteBitField(1, 9);
            else if (operation == "WriteBits16")
                w.bits.WriteBits16(1, 17);
            else if (operation == "WriteBits32")
                w.bits.WriteBits32(1, 33);
            else
                w.bits.WriteBits64(1, 65);
        });
    EXPECT_EQ(c.message, message);
    EXPECT_EQ(0, r.bits.GetBitPosition());
    // 0xC0 begins with 11, so the value 3 shows that the refused read consumed nothing.
    EXPECT_EQ(0x3, r.bits.ReadBits8(2));
    // Flushing would put out bits left behind by the refused write; an empty result shows that
    // there were none.
    w.bits.FlushByte();
    EXPECT_EQ("", w.Take());
}

INSTANTIATE_TEST_SUITE_P(VX5BitStream, VX5BitStreamWidthError,
                         testing::Values(WidthErrorCase{"ReadBits8", L"Can not read more than 8 bits"},
                                         WidthErrorCase{"PeekBits", L"Can not read more than 8 bits"},
                                         WidthErrorCase{"ReadBits16", L"Can not read more than 16 bits"},
                                         WidthErrorCase{"ReadBits32", L"Can not read more than 32 bits"},
                                         WidthErrorCase{"ReadBits64", L"Can not read more than 64 bits"},
                                         WidthErrorCase{"WriteBitField", L"Can not write more than 8 bits"},
                                         WidthErrorCase{"WriteBits16", L"Can not write more than 16 bits"},
                                         WidthErrorCase{"WriteBits32", L"Can not write more than 32 bits"},
                                         WidthErrorCase{"WriteBits64", L"Can not write more than 64 bits"}),
                         [](const testing::TestParamInfo<WidthErrorCase>& info)
                         { return std::string(info.param.operation); });

// --- The end of the input ---

namespace
{
// A source, a number of bits to consume first and the operation that must then run past the end.
struct PastEndCase
{
    const char* what;
    std::string octets;
    // Bits consumed before the read that runs past the end.
    uint32_t lead;
    const char* operation;
};

void PrintTo(const PastEndCase& c, std::ostream* os)
{
    *os << c.what;
}

class VX5BitStreamPastEnd : public testing::TestWithParam<PastEndCase>
{
};
} // namespace

TEST_P(VX5BitStreamPastEnd, ShouldRaiseInsteadOfReadingOnesPastTheEnd)
{
    const PastEndCase& c = GetParam();
    const std::string operation = c.operation;
    Reader r(c.octets);
    // Done outside MessageOf, so a failure in the preparation is not taken for the expected one.
    // Skipping all 8 bits of a one-octet source must succeed: the end is reached but not passed.
    r.bits.SkipBits(c.lead);
    const std::wstring message = MessageOf(
        [&]
        {
            if (operation == "ReadBit")
                r.bits.ReadBit();
            else if (operation == "ReadBits8")
                r.bits.ReadBits8(8);
            else if (operation == "ReadBits16")
                r.bits.ReadBits16(16);
            else if (operation == "ReadBits32")
                r.bits.ReadBits32(32);
            else if (operation == "ReadBits64")
                r.bits.ReadBits64(12);
            else if (operation == "PeekBits")
                r.bits.PeekBits(4);
            else
                r.bits.SkipBits(9);
        });
    EXPECT_EQ(L"Can not read past the end of the bit stream", message) << c.what;
}

// Some of these reads find part of what they need: the 12-bit field gets 8 bits, the 4-bit peek
// after 6 consumed bits gets 2, and the 9-bit skip gets 8. They must raise all the same, without
// answering a partly filled value. The operation serves as the test name, so it may appear once in
// the list.
INSTANTIATE_TEST_SUITE_P(
    VX5BitStream, VX5BitStreamPastEnd,
    testing::Values(PastEndCase{"empty source", "", 0, "ReadBit"},
                    PastEndCase{"after the last octet", Octets({0xFF}), 8, "ReadBits8"},
                    PastEndCase{"whole 16 bits from one octet", Octets({0xFF}), 0, "ReadBits16"},
                    PastEndCase{"whole 32 bits from three octets", Octets({1, 2, 3}), 0, "ReadBits32"},
                    PastEndCase{"bit-by-bit field across the end", Octets({0xFF}), 0, "ReadBits64"},
                    PastEndCase{"peek across the end", Octets({0xFF}), 6, "PeekBits"},
                    PastEndCase{"skip across the end", Octets({0xFF}), 0, "SkipBits"}),
    [](const testing::TestParamInfo<PastEndCase>& info) { return std::string(info.param.operation); });

// After six bits of 0100 0000 two 0 bits are left. The 4-bit peek takes them and then fails, but
// they must stay queued: the following read answers them, and the one after that is at the end.
TEST(VX5BitStream, PeekThatFailsAtTheEndShouldKeepTheBitsItHad)
{
    Reader r(Octets({0x40}));
    r.bits.SkipBits(6);
    EXPECT_THROW(r.bits.PeekBits(4), VX5Exception);
    EXPECT_EQ(0x0, r.bits.ReadBits8(2));
    EXPECT_THROW(r.bits.ReadBit(), VX5Exception);
}

TEST(VX5BitStream, ShouldReadFromTheSourcesPositionAndLeaveItAfterTheLastOctetTaken)
{
    std::stringbuf source(Octets({0x11, 0x22, 0x33, 0x44}));
    // Takes 0x11 away before the stream exists, so the stream must start at 0x22 and not at the
    // beginning of the buffer.
    source.sbumpc();
    {
        VX5BitStream bits(&source, true);
        EXPECT_EQ(0x22, bits.ReadBits8(8));
        // Two octets are left, so 2 passes and 3 raises. Measuring what is left must not move the
        // source, as the last line confirms.
        bits.CheckOctetsLeft(2);
        EXPECT_THROW(bits.CheckOctetsLeft(3), VX5Exception);
    }
    // With the stream gone, the source stands right behind the single octet read; nothing further
    // was taken ahead.
    EXPECT_EQ(0x33, source.sbumpc());
}

TEST(VX5BitStream, CheckOctetsLeftShouldCountTheBitsAlreadyReadAhead)
{
    Reader r(Octets({0x00, 0x00, 0x00}));
    r.bits.CheckOctetsLeft(3);
    EXPECT_THROW(r.bits.CheckOctetsLeft(4), VX5Exception);
    r.bits.ReadBits8(8);
    r.bits.PeekBits(8); // the second octet, taken from the source but not consumed
    // One octet waits in the queue and one in the source, which makes two; counting the source
    // alone would give one.
    r.bits.CheckOctetsLeft(2);
    EXPECT_THROW(r.bits.CheckOctetsLeft(3), VX5Exception);
    r.bits.ReadBits8(3);
    // Five queued bits and eight in the source make 13 bits, which is one whole octet and not two.
    r.bits.CheckOctetsLeft(1); // five bits of the second octet are not a whole octet
    EXPECT_THROW(r.bits.CheckOctetsLeft(2), VX5Exception);
    EXPECT_EQ(L"The bit stream's source ends before the octets it announces",
              MessageOf([&] { r.bits.CheckOctetsLeft(UINT64_MAX); }));
}

// Passing CheckOctetsLeft is no proof that the octets are there: 1000 is accepted over a source of
// one octet because its size can't be told. A reader must still be ready for the exception raised
// at the actual end.
TEST(VX5BitStream, SourceOfUnknownSizeShouldPassTheCheckAndFailAtItsEnd)
{
    UnseekableSource source(Octets({0xAB}));
    VX5BitStream bits(&source, true);
    bits.CheckOctetsLeft(1000);
    EXPECT_EQ(0xAB, bits.ReadBits8(8));
    EXPECT_THROW(bits.ReadBit(), VX5Exception);
}

// --- Failing destinations ---

TEST(VX5BitStream, ShouldRaiseWhenTheDestinationRefusesAnOctet)
{
    for (const char* operation : {"WriteBit", "WriteBits8", "WriteBits32", "FlushByte"})
    {
        // The single place is used up by the 0x01 below, so the next octet put out is refused.
        FullDestination destination(1);
        VX5BitStream bits;
        bits.InitOverBuffer(&destination, true);
        bits.WriteBits8(0x01);
        const std::string op = operation;
        const std::wstring message = MessageOf(
            [&]
            {
                // Eight bits complete an octet, and it is putting out that octet that fails; fewer
                // bits would just have stayed pending.
                if (op == "WriteBit")
                    bits.WriteBitField(0xFF, 8);
                else if (op == "WriteBits8")
                    bits.WriteBits8(0x02);
                else if (op == "WriteBits32")
                    bits.WriteBits32(7, 32);
                else
                {
                    // One bit does not reach the destination yet, so the exception comes from the
                    // padding flush.
                    bits.WriteBit(true);
                    bits.FlushByte();
                }
            });
        EXPECT_EQ(L"Could not write to the bit stream's destination", message) << operation;
    }
}

// --- Writing in blocks ---

TEST(VX5BitStream, WritingInBlocksShouldPutOutTheOctetsOfWritingOctetByOctet)
{
    // Enough fields of every width, at every position, to fill the block several times over, and
    // octet runs on and off a boundary, one of them longer than a block.
    VX5Random random(11);
    // Longer than a block, so it can't simply be added to one; it has to be split or written past
    // it.
    const std::string longRun(200000, '\x5A');
    for (const bool bigEndian : {true, false})
    {
        SCOPED_TRACE(bigEndian);
        Writer plain(bigEndian);
        std::stringbuf blocked;
        VX5BitStream bits;
        bits.InitOverBufferInBlocks(&blocked, bigEndian);
        for (int i = 0; i < 60000; ++i)
        {
            // Drawn once per round, outside the loop over the two streams, so that both receive
            // exactly the same fields.
            const uint32_t width = static_cast<uint32_t>(random.Next() % 65);
            const uint64_t value = (static_cast<uint64_t>(random.Next()) << 45) ^
                                   (static_cast<uint64_t>(random.Next()) << 20) ^ random.Next();
            for (VX5BitStream* stream : {&plain.bits, &bits})
            {
                // The run is written in every 5000th round: the long one at 0, 10000, 20000 and so
                // on, and one of 7 octets at 5000, 15000 and so on.
                if (i % 5000 == 0)
                    stream->WriteOctets(longRun.data(), i % 10000 == 0 ? longRun.size() : 7);
                if (width <= 8)
                    stream->WriteBitField(static_cast<uint8_t>(value), width);
                else if (width <= 16)
                    stream->WriteBits16(static_cast<uint16_t>(value), width);
                else if (width <= 32)
                    stream->WriteBits32(static_cast<uint32_t>(value), width);
                else
                    stream->WriteBits64(value, width);
                // WriteBits8 first pads to a boundary, so this also tests realignment between
                // fields; the single bits below move the position off again.
                if (i % 777 == 0)
                    stream->WriteBits8(static_cast<uint8_t>(value));
                if (i % 333 == 0)
                    stream->WriteBit((value & 1) != 0);
            }
        }
        plain.bits.FlushByte();
        // Puts out the last, partly filled block together with the pending bits; without it the
        // end of the output would be missing.
        bits.FlushByte();
        const std::string expected = plain.Take();
        // Guards the test itself: with too little output no block would fill up and the comparison
        // would prove nothing.
        ASSERT_GT(expected.size(), 3u * 64u * 1024u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of more than a
        // megabyte.
        EXPECT_TRUE(expected == blocked.str());
    }
}

TEST(VX5BitStream, WritingInBlocksShouldHoldOctetsUntilTheFlush)
{
    std::stringbuf blocked;
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&blocked, true);
    bits.WriteBits16(0xABCD, 16);
    bits.WriteBitField(0x5, 3);
    // Not even the two complete octets have reached the destination. Anyone who looks at the
    // buffer before FlushByte sees old contents.
    EXPECT_EQ("", blocked.str());
    bits.FlushByte();
    EXPECT_EQ(Octets({0xAB, 0xCD, 0xA0}), blocked.str());
}

TEST(VX5BitStream, WritingInBlocksShouldRaiseWhenTheDestinationRefusesTheBlock)
{
    FullDestination destination(1);
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&destination, true);
    // Four octets for a destination with room for one, yet this raises nothing, because they are
    // only held. The error appears at the flush.
    bits.WriteBits32(7, 32);
    EXPECT_EQ(L"Could not write to the bit stream's destination", MessageOf([&] { bits.FlushByte(); }));
}

TEST(VX5BitStream, WritingInBlocksShouldRaiseWhenAFullBlockIsRefused)
{
    FullDestination destination(10);
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&destination, true);
    EXPECT_EQ(L"Could not write to the bit stream's destination",
              MessageOf(
                  [&]
                  {
                      // There is no flush here: the exception must come from one of the writes,
                      // when a block is full and gets put out. A million octets are enough to get
                      // there.
                      for (int i = 0; i < 1000000; ++i)
                          bits.WriteBitField(static_cast<uint8_t>(i), 8);
                  }));
}

TEST(VX5BitStream, PlainWritingAfterWritingInBlocksShouldWriteEachOctetAtOnce)
{
    std::stringbuf first, second;
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&first, true);
    bits.WriteBits8(1);
    // Comes before the change of destination, so the held octet 1 has reached the first buffer by
    // then.
    bits.FlushByte();
    bits.InitOverBuffer(&second, true);
    // Checked without a flush afterwards: opening the stream with InitOverBuffer must end the
    // holding back that the first opening turned on.
    bits.WriteBits8(2);
    EXPECT_EQ(Octets({1}), first.str());
    EXPECT_EQ(Octets({2}), second.str());
}

TEST(VX5BitStream, FieldsShouldBeWrittenAsBitByBitWritingWritesThemAtEveryPosition)
{
    // Fields of every width up to 56 from every position, in blocks (crossing their ends) and
    // octet by octet, against the same fields written bit by bit.
    VX5Random random(23);
    for (const bool inBlocks : {true, false})
    {
        SCOPED_TRACE(inBlocks);
        Writer expected;
        std::stringbuf written;
        VX5BitStream bits;
        if (inBlocks)
            bits.InitOverBufferInBlocks(&written, true);
        else
            bits.InitOverBuffer(&written, true);
        for (int i = 0; i < 40000; ++i)
        {
            // Zero to seven lead bits before each field move its start, so all eight positions
            // within an octet come up.
            const uint32_t lead = static_cast<uint32_t>(random.Next() % 8);
            const uint32_t width = static_cast<uint32_t>(random.Next() % 57);
            const uint64_t value = (static_cast<uint64_t>(random.Next()) << 40) ^
                                   (static_cast<uint64_t>(random.Next()) << 16) ^ random.Next();
            expected.bits.WriteBits64(value >> 7, lead);
            bits.WriteBits64(value >> 7, lead);
            // The two streams differ here: the expected one uses WriteBits64 and the tested one
            // WriteField. The value is not cut to the width, so both must also treat its surplus
            // high bits alike.
            expected.bits.WriteBits64(value, width);
            bits.WriteField(value, width);
        }
        expected.bits.FlushByte();
        bits.FlushByte();
        const std::string octets = expected.Take();
        // Makes sure there was enough output for the writing in blocks to cross the end of a
        // block.
        ASSERT_GT(octets.size(), 2u * 64u * 1024u);
        EXPECT_TRUE(octets == written.str());
    }
}

TEST(VX5BitStream, FieldRefusedByTheDestinationShouldRaise)
{
    FullDestination destination(2);
    VX5BitStream bits;
    bits.InitOverBuffer(&destination, true);
    // Three bits stay pending, so nothing is written yet. With the 40 that follow there are 43
    // bits, or five whole octets, and the destination refuses the third.
    bits.WriteBitField(0x5, 3);
    EXPECT_EQ(L"Could not write to the bit stream's destination",
              MessageOf([&] { bits.WriteField(0x123456789ull, 40); }));
}
