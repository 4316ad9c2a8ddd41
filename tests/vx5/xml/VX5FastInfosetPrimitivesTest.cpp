// Tests of the Fast Infoset primitives: every form at its boundaries, exact bits, errors and hostile input.
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include "support/FastInfosetSamples.h"
#include "support/UnseekableSource.h"
#include "vx5/VX5BitStream.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Takes ints so that octets above 0x7F and character literals can share one list, as in {0x00,
// 'a', 0xFF}; a list of char would reject 0xFF as a narrowing conversion where char is signed.
// Each value is cut to its low eight bits.
std::string Octets(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Serves two kinds of text: '0' and '1' build the readable bit strings, while '\0' builds real
// zero octets to place behind an encoding. Mixing the two up gives input of a different length and
// content.
std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

// The bits an encoder writes after `lead` zero bits, as a text of '0' and '1'; the encoder must
// end on an octet boundary.
std::string BitsWritten(uint32_t lead, const std::function<void(VX5BitStream&)>& write)
{
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    // The lead zeros move the stream to the start bit under test, because the encoders choose
    // their form from the current bit position. A lead of 1 puts the encoder on the second bit of
    // an octet.
    bits.WriteBits32(0, lead);
    write(bits);
    // A non-fatal expectation, since the fatal ASSERT macros can't be used in a function that
    // returns a value. An encoder that stops inside an octet is reported here, before the flush
    // fills that octet up.
    EXPECT_EQ(0, bits.GetBitPosition()) << "the encoding should end on an octet boundary";
    bits.FlushByte();
    std::string text;
    for (char c : buffer.str())
        for (int i = 7; i >= 0; --i)
            text += ((static_cast<unsigned char>(c) >> i) & 1) ? '1' : '0';
    // Drops the lead zeros so that a case lists the encoder's own bits alone. Length 64 from the
    // second bit leaves the octet 00111111 in the buffer and returns 0111111.
    return text.substr(lead);
}

// Octets holding `lead` zero bits, then the given bits, then zeros to the octet boundary.
std::string OctetsOfBits(uint32_t lead, const std::string& bitText)
{
    std::string all = Repeat('0', lead) + bitText;
    // The outer remainder keeps a text that already ends on an octet from gaining a whole extra
    // one: 9 bits get 7 zeros, while 16 bits get (8 - 0) % 8 = 0.
    all += Repeat('0', (8 - all.size() % 8) % 8);
    std::string octets;
    // Each group of eight characters is parsed as a base-2 number, first character as the highest
    // bit, so a lead of 4 with 1101 becomes 00001101, the octet 0x0D.
    for (size_t i = 0; i < all.size(); i += 8)
        octets += static_cast<char>(std::stoi(all.substr(i, 8), nullptr, 2));
    return octets;
}

// Returns whole octets from an encoder that starts on the first bit. Unlike BitsWritten it does
// not check where the encoder stops: the flush completes a partial last octet with zero bits, so
// the five bits 00111 come out as 0x38.
std::string Written(const std::function<void(VX5BitStream&)>& write)
{
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    write(bits);
    bits.FlushByte();
    return buffer.str();
}

// What an action raised, copied into owned strings because the exception object is gone once its
// handler has returned.
struct Caught
{
    // The name the exception gives for itself, so a derived type can be told from VX5Exception
    // although both arrive through the same handler.
    std::string type;
    std::wstring message;
};

// Runs the action and reports its VX5Exception, derived types included. An exception outside that
// family passes through to the test framework. When nothing is raised the type is a text that
// matches no expected name, so a comparison fails with a readable reason instead of passing by
// accident.
Caught CatchOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return {e.GetTypeName(), e.GetMessage()};
    }
    return {"(nothing raised)", L""};
}

// A reading stream over owned octets, already past `lead` bits.
class Reader
{
public:
    // The octets are copied into the member buffer, so a temporary string can be passed. The lead
    // is the number of bits to skip, which makes a start-bit constant such as FISecondBit usable
    // as it stands.
    explicit Reader(const std::string& octets, uint32_t lead = 0) : buffer(octets), bits(&buffer, true)
    {
        bits.SkipBits(lead);
    }

    // Must stay declared before the stream: members are initialized in declaration order, and the
    // stream is constructed with this buffer's address.
    std::stringbuf buffer;
    VX5BitStream bits;
};

// A test name made of the letters and digits of a description.
std::string NameOf(const std::string& description)
{
    std::string name;
    // The framework accepts only letters, digits and underscores in parameter names, and the names
    // within a suite must differ, so two descriptions must not differ in punctuation alone. The
    // cast keeps negative char values out of isalnum, for which they are undefined.
    for (char c : description)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Gives the start bit as a word for failure output and for generated test names, so each result
// has to stay purely alphanumeric. A constant not listed falls to OtherBit, which could make two
// test names collide.
const char* StartName(uint8_t start)
{
    switch (start)
    {
    case FISecondBit:
        return "SecondBit";
    case FIThirdBit:
        return "ThirdBit";
    case FIFourthBit:
        return "FourthBit";
    case FIFifthBit:
        return "FifthBit";
    case FISeventhBit:
        return "SeventhBit";
    }
    return "OtherBit";
}

// Writes the low width bits, highest first, with leading zeros, so Binary(5, 8) is 00000101;
// higher bits of the value are dropped silently. Counting from width down to 1 rather than to 0
// keeps the unsigned counter from wrapping.
std::string Binary(uint64_t value, uint32_t width)
{
    std::string text;
    for (uint32_t i = width; i > 0; --i)
        text += ((value >> (i - 1)) & 1) ? '1' : '0';
    return text;
}
} // namespace

// --- Lengths of non-empty octet strings ---

namespace
{
// One length and the exact bits that stand for it when the encoding begins on a given bit.
struct LengthCase
{
    // Doubles as the count of lead zero bits, as the start-bit constants are zero-based positions:
    // the second bit is 1, the fifth 4 and the seventh 6.
    uint8_t start;
    uint64_t length;
    std::string bits;
};

// Found by the test framework through argument-dependent lookup, so it has to live in the
// namespace of its type. Without it a failure would show the parameter as raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << StartName(c.start) << " " << c.length;
}

class FIPrimitivesLength : public testing::TestWithParam<LengthCase>
{
};
} // namespace

// Checks both directions against the literal bits of the case instead of feeding the writer's
// output to the reader; a mistake shared by the two could otherwise go unseen.
TEST_P(FIPrimitivesLength, ShouldUseTheFormOfItsStartBitAndReadBackUnchanged)
{
    const LengthCase& c = GetParam();
    EXPECT_EQ(c.bits, BitsWritten(c.start, [&](VX5BitStream& bits)
                                  { FIPutNonEmptyOctetStringLength(bits, c.length); }));

    // The announced octets follow, as in a document.
    Reader r(OctetsOfBits(c.start, c.bits) + Repeat('\0', c.length), c.start);
    // The reader compares the length with what is left of the input, hence the zero octets placed
    // behind the bits. It consumes none of them: position 0 is where the first announced octet
    // begins.
    EXPECT_EQ(c.length, FIGetNonEmptyOctetStringLength(r.bits));
    EXPECT_EQ(0, r.bits.GetBitPosition());
}

// Both sides of each form change are listed, and a form stores the length less the first length it
// covers. From the second bit the short form ends at 64, the 8-bit form covers 65 to 320 and the
// 32-bit form starts at 321, so 600 is stored as 600 - 321 = 279. From the fifth bit the changes
// come after 8 and 264, from the seventh after 2 and 258.
INSTANTIATE_TEST_SUITE_P(
    FIPrimitives, FIPrimitivesLength,
    testing::Values(LengthCase{FISecondBit, 1, "0000000"}, LengthCase{FISecondBit, 64, "0111111"},
                    LengthCase{FISecondBit, 65, "1000000" + Binary(0, 8)},
                    LengthCase{FISecondBit, 320, "1000000" + Binary(255, 8)},
                    LengthCase{FISecondBit, 321, "1100000" + Binary(0, 32)},
                    LengthCase{FISecondBit, 600, "1100000" + Binary(279, 32)},
                    LengthCase{FIFifthBit, 1, "0000"}, LengthCase{FIFifthBit, 8, "0111"},
                    LengthCase{FIFifthBit, 9, "1000" + Binary(0, 8)},
                    LengthCase{FIFifthBit, 264, "1000" + Binary(255, 8)},
                    LengthCase{FIFifthBit, 265, "1100" + Binary(0, 32)}, LengthCase{FISeventhBit, 1, "00"},
                    LengthCase{FISeventhBit, 2, "01"}, LengthCase{FISeventhBit, 3, "10" + Binary(0, 8)},
                    LengthCase{FISeventhBit, 258, "10" + Binary(255, 8)},
                    LengthCase{FISeventhBit, 259, "11" + Binary(0, 32)}),
    [](const testing::TestParamInfo<LengthCase>& info)
    { return std::string(StartName(info.param.start)) + "_" + std::to_string(info.param.length); });

TEST(FIPrimitives, LongestLengthOfEachFormShouldBeWrittenAndOneMoreRefused)
{
    // Each pair holds a start bit and the first length of its 32-bit form, which is the amount
    // subtracted before writing.
    for (const auto& [start, base] :
         {std::pair<uint8_t, uint64_t>{FISecondBit, 321}, {FIFifthBit, 265}, {FISeventhBit, 259}})
    {
        // The sum needs 64 bits: for the second bit it is 321 + 4294967295 = 4294967616, already
        // more than a 32-bit integer holds.
        const uint64_t longest = base + 0xFFFFFFFFull;
        const std::string bits =
            BitsWritten(start, [&](VX5BitStream& b) { FIPutNonEmptyOctetStringLength(b, longest); });
        // The longest length less its base is 0xFFFFFFFF, so all 32 length bits are ones. One more
        // would need a 33rd bit and, without the refusal, would wrap to the encoding of the base
        // length.
        EXPECT_EQ(Repeat('1', 32), bits.substr(bits.size() - 32));
        const Caught caught = CatchOf(
            [&] {
                BitsWritten(start, [&](VX5BitStream& b) { FIPutNonEmptyOctetStringLength(b, longest + 1); });
            });
        EXPECT_EQ("VX5XMLException", caught.type);
        EXPECT_EQ(
            L"Attempted to encode a length too large for a non-empty octet string. (C.22.3, C.23.3, C.24.3)",
            caught.message);
    }
}

// A length comes straight from the input, and a caller may size memory by it. The reader therefore
// has to fail while decoding the length, before it returns a number that the source can't satisfy.
TEST(FIPrimitives, LengthBeyondTheRemainingInputShouldBeRefusedBeforeUse)
{
    struct Case
    {
        const char* what;
        uint8_t start;
        std::string bits;
        // The zero octets really present behind the length bits, chosen to be fewer than the
        // length announces.
        size_t octetsAfter;
    };
    // Announced against present: the first case claims 65 octets and has 64, the second claims 321
    // + 4294967295 and has 100, the third claims 1000 + 265 = 1265 and has 1263, and the last
    // claims 2 and has 1.
    const Case cases[] = {
        {"8-bit form one octet short", FISecondBit, "1000000" + Binary(0, 8), 64},
        {"32-bit form claiming 4 GiB", FISecondBit, "1100000" + Repeat('1', 32), 100},
        {"fifth-bit 32-bit form", FIFifthBit, "1100" + Binary(1000, 32), 999 + 265 - 1},
        {"seventh-bit short form", FISeventhBit, "01", 1},
    };
    for (const Case& c : cases)
    {
        Reader r(OctetsOfBits(c.start, c.bits) + Repeat('\0', c.octetsAfter), c.start);
        const Caught caught = CatchOf([&] { FIGetNonEmptyOctetStringLength(r.bits); });
        // The type is the plain VX5Exception, unlike the VX5XMLException raised when the bits
        // themselves break a form, so callers can tell a source that is too short from a malformed
        // encoding.
        EXPECT_EQ("VX5Exception", caught.type) << c.what;
        EXPECT_EQ(L"The bit stream's source ends before the octets it announces", caught.message) << c.what;
    }
}

TEST(FIPrimitives, LengthCutOffInsideItsOwnBitsShouldFailAtTheEnd)
{
    Reader r(Octets({0x60, 0x00}), FISecondBit); // 1100000, then only 8 of the 32 length bits
    // Here the length itself is incomplete, so the failure comes from reading its bits and carries
    // another message than a complete length with too few octets behind it.
    const Caught caught = CatchOf([&] { FIGetNonEmptyOctetStringLength(r.bits); });
    EXPECT_EQ(L"Can not read past the end of the bit stream", caught.message);
}

// --- Integers up to 2^20 ---

namespace
{
// One integer and its exact bits from a given start bit. Zero is valid from the second bit alone;
// the third and fourth bit have no form for it.
struct IndexCase
{
    uint8_t start;
    uint32_t value;
    std::string bits;
};

void PrintTo(const IndexCase& c, std::ostream* os)
{
    *os << StartName(c.start) << " " << c.value;
}

class FIPrimitivesIndex : public testing::TestWithParam<IndexCase>
{
};
} // namespace

// Unlike a length, an index announces nothing that must follow, so the reader gets the encoding
// without any octets behind it.
TEST_P(FIPrimitivesIndex, ShouldUseTheFormOfItsStartBitAndReadBackUnchanged)
{
    const IndexCase& c = GetParam();
    EXPECT_EQ(c.bits, BitsWritten(c.start, [&](VX5BitStream& bits) { FIPutIndex(bits, c.value); }));
    Reader r(OctetsOfBits(c.start, c.bits), c.start);
    EXPECT_EQ(c.value, FIGetIndex(r.bits));
    EXPECT_EQ(0, r.bits.GetBitPosition());
}

// Each form stores the value less the first value it covers, and both sides of each change are
// listed. From the second bit zero is seven ones, 1 to 64 take the short form, and 65 to 8256 take
// 13 bits, since 65 + 8191 = 8256; the rest take 20 bits. From the third bit the changes come
// after 32, 2080 and 526368, from the fourth after 16, 1040 and 263184. Their longest forms put
// seven and six padding zeros between the prefix 110 and the 20 bits, which makes them end on an
// octet.
INSTANTIATE_TEST_SUITE_P(
    FIPrimitives, FIPrimitivesIndex,
    testing::Values(IndexCase{FISecondBit, 0, "1111111"}, IndexCase{FISecondBit, 1, "0000000"},
                    IndexCase{FISecondBit, 64, "0111111"}, IndexCase{FISecondBit, 65, "10" + Binary(0, 13)},
                    IndexCase{FISecondBit, 8256, "10" + Repeat('1', 13)},
                    IndexCase{FISecondBit, 8257, "110" + Binary(0, 20)},
                    IndexCase{FISecondBit, FIMaxIndex, "110" + Binary(FIMaxIndex - 8257, 20)},
                    IndexCase{FIThirdBit, 1, "000000"}, IndexCase{FIThirdBit, 32, "011111"},
                    IndexCase{FIThirdBit, 33, "100" + Binary(0, 11)},
                    IndexCase{FIThirdBit, 2080, "100" + Repeat('1', 11)},
                    IndexCase{FIThirdBit, 2081, "101" + Binary(0, 19)},
                    IndexCase{FIThirdBit, 526368, "101" + Repeat('1', 19)},
                    IndexCase{FIThirdBit, 526369, "1100000000" + Binary(0, 20)},
                    IndexCase{FIThirdBit, FIMaxIndex, "1100000000" + Binary(FIMaxIndex - 526369, 20)},
                    IndexCase{FIFourthBit, 1, "00000"}, IndexCase{FIFourthBit, 16, "01111"},
                    IndexCase{FIFourthBit, 17, "100" + Binary(0, 10)},
                    IndexCase{FIFourthBit, 1040, "100" + Repeat('1', 10)},
                    IndexCase{FIFourthBit, 1041, "101" + Binary(0, 18)},
                    IndexCase{FIFourthBit, 263184, "101" + Repeat('1', 18)},
                    IndexCase{FIFourthBit, 263185, "110000000" + Binary(0, 20)},
                    IndexCase{FIFourthBit, FIMaxIndex, "110000000" + Binary(FIMaxIndex - 263185, 20)}),
    [](const testing::TestParamInfo<IndexCase>& info)
    { return std::string(StartName(info.param.start)) + "_" + std::to_string(info.param.value); });

// The writer fills the padding with zeros, while the reader accepts any bits there. Ones are used
// here to show that they neither raise an error nor leak into the value.
TEST(FIPrimitives, PaddingAfterTheLongPrefixShouldBeSkippedUnchecked)
{
    // Three prefix bits, seven padding bits and twenty value bits fill four octets from the third
    // bit on. The stored 5 has to come out as 526374 whatever the padding holds.
    Reader third(OctetsOfBits(FIThirdBit, "110" + Repeat('1', 7) + Binary(5, 20)), FIThirdBit);
    EXPECT_EQ(526369u + 5u, FIGetIndex(third.bits));
    Reader fourth(OctetsOfBits(FIFourthBit, "110" + Repeat('1', 6) + Binary(5, 20)), FIFourthBit);
    EXPECT_EQ(263185u + 5u, FIGetIndex(fourth.bits));
}

// --- Integers 1 to 256 ---

TEST(FIPrimitives, SmallIntegerShouldBeItsValueLessOneInEightBits)
{
    // These are the two start bits from which this integer may be written; ErrorCase entries below
    // cover other positions.
    for (uint8_t start : {FIFifthBit, FISeventhBit})
    {
        for (uint32_t value : {1u, 7u, 256u})
        {
            // The encoder runs at bit start of the second octet and its eight bits reach into the
            // third: from the fifth bit it covers bits 12 to 19, counted from zero, and the fill
            // then runs to 24.
            const std::string bits = BitsWritten(start + 8u,
                                                 [&](VX5BitStream& b)
                                                 {
                                                     // Eight more lead bits, so that the integer ends on the
                                                     // same position it started.
                                                     FIPutSmallInteger(b, value);
                                                     // Fills up the last octet, four bits from the fifth
                                                     // bit and two from the seventh, because BitsWritten
                                                     // expects its encoder to stop on an octet boundary.
                                                     b.WriteBitField(0, 8u - start);
                                                 });
            // The fill bits are cut off before the comparison. The stored value is one less, which
            // is how 256 fits into eight bits as 11111111.
            EXPECT_EQ(Binary(value - 1, 8), bits.substr(0, 8));
            Reader r(OctetsOfBits(start, Binary(value - 1, 8)), start);
            EXPECT_EQ(value, FIGetSmallInteger(r.bits));
            // Eight bits were read, so the stream is one octet further on but at the same bit
            // within its octet.
            EXPECT_EQ(start, r.bits.GetBitPosition());
        }
    }
}

// --- Errors of the integer and length forms ---

namespace
{
struct ErrorCase
{
    const char* what;
    // Held as a function and run inside CatchOf, so that building the table of cases raises
    // nothing.
    std::function<void()> action;
    const char* type;
    std::wstring message;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.what;
}

class FIPrimitivesError : public testing::TestWithParam<ErrorCase>
{
};
} // namespace

// Compares the type and the whole message, so rewording an error text in the primitives means
// changing the expected text here as well.
TEST_P(FIPrimitivesError, ShouldRaiseTheFormsOwnMessage)
{
    const ErrorCase& c = GetParam();
    const Caught caught = CatchOf(c.action);
    EXPECT_EQ(c.type, caught.type);
    EXPECT_EQ(c.message, caught.message);
}

namespace
{
// Writes lead zero bits and then runs the encoder.
std::function<void()> WriteAt(uint32_t lead, std::function<void(VX5BitStream&)> write)
{
    // Captures by copy because the returned function runs in the test body, when the arguments of
    // this call no longer exist. There is no flush, as the encoder is expected to raise before its
    // output matters.
    return [lead, write]
    {
        std::stringbuf buffer;
        VX5BitStream bits;
        bits.InitOverBuffer(&buffer, true);
        bits.WriteBits32(0, lead);
        write(bits);
    };
}

// Reads the given bits after lead zero bits with the decoder.
std::function<void()> ReadAt(uint32_t lead, std::string bitText, std::function<void(VX5BitStream&)> read)
{
    return [lead, bitText, read]
    {
        // Eight zero octets follow the given bits, so a decoder that reads on does not run into
        // the end of the input; the error seen then belongs to the form and not to a short source.
        Reader r(OctetsOfBits(lead, bitText) + Repeat('\0', 8), lead);
        read(r.bits);
    };
}

// These four texts are each expected by several cases below. They are spelled out in full, down to
// the clause numbers, because the comparison is exact.
const std::wstring kWriteLengthPosition =
    L"Expected to be writing to the second, fifth or seventh bit before encoding "
    L"the length of a non-empty octet string. (C.22.3, C.23.3, C.24.3)";
const std::wstring kReadLengthPosition =
    L"Expected to be reading the second, fifth or seventh bit before decoding "
    L"the length of a non-empty octet string. (C.22.3, C.23.3, C.24.3)";
const std::wstring kWriteIndexPosition =
    L"Expected to be writing second, third, or fourth bit when encoding integer "
    L"between 1 and 2^20. (C.25, C.26, C.27, C.28)";
const std::wstring kReadIndexPosition =
    L"Expected to be reading second, third, or fourth bit when decoding integer "
    L"between 1 and 2^20. (C.25, C.26, C.27, C.28)";

// Writes a length that is valid in every form, so that in the position cases the start bit is the
// one thing that can be refused.
void PutLength1(VX5BitStream& b)
{
    FIPutNonEmptyOctetStringLength(b, 1);
}
// Drops the result, which turns the getter into the plain function that ReadAt takes.
void GetLength(VX5BitStream& b)
{
    FIGetNonEmptyOctetStringLength(b);
}
void PutIndex1(VX5BitStream& b)
{
    FIPutIndex(b, 1);
}
void GetIndex(VX5BitStream& b)
{
    FIGetIndex(b);
}
} // namespace

// A lead of n zero bits means bit n + 1, so leads 0, 2 and 7 are the first, third and eighth bit.
// In the header cases the bits are the literal mark 0, the add flag and two bits for the encoding:
// 0001 is a literal, not added, marked 01 for UTF-16, and 0110 one that is added, marked 10 for a
// restricted alphabet. The mark 11 is followed by the algorithm number less one in eight bits, so
// Binary(8, 8) is algorithm 9 and Binary(255, 8) is 256.
INSTANTIATE_TEST_SUITE_P(
    FIPrimitives, FIPrimitivesError,
    testing::Values(
        ErrorCase{"length written on the first bit", WriteAt(0, PutLength1), "VX5XMLException",
                  kWriteLengthPosition},
        ErrorCase{"length written on the third bit", WriteAt(2, PutLength1), "VX5XMLException",
                  kWriteLengthPosition},
        ErrorCase{"length written on the eighth bit", WriteAt(7, PutLength1), "VX5XMLException",
                  kWriteLengthPosition},
        ErrorCase{
            "length of zero", WriteAt(1, [](VX5BitStream& b) { FIPutNonEmptyOctetStringLength(b, 0); }),
            "VX5XMLException",
            L"Attempted to encode a length of zero for a non-empty octet string. (C.22.3, C.23.3, C.24.3)"},
        ErrorCase{"length read on the first bit", ReadAt(0, "0", GetLength), "VX5XMLException",
                  kReadLengthPosition},
        ErrorCase{"length read on the sixth bit", ReadAt(5, "0", GetLength), "VX5XMLException",
                  kReadLengthPosition},
        ErrorCase{"fifth-bit length 11 without 00", ReadAt(4, "1101", GetLength), "VX5XMLException",
                  L"Expected bit pattern '00' after bit pattern '11' when decoding octet length. (C.23.3.3)"},
        ErrorCase{"fifth-bit length 10 without 00", ReadAt(4, "1010", GetLength), "VX5XMLException",
                  L"Expected bit pattern '00' after bit pattern '10' when decoding octet length. (C.23.3.2)"},
        ErrorCase{"integer written on the first bit", WriteAt(0, PutIndex1), "VX5XMLException",
                  kWriteIndexPosition},
        ErrorCase{"integer written on the fifth bit", WriteAt(4, PutIndex1), "VX5XMLException",
                  kWriteIndexPosition},
        ErrorCase{
            "zero on the third bit", WriteAt(2, [](VX5BitStream& b) { FIPutIndex(b, 0); }), "VX5XMLException",
            L"Expected a value greater than zero when encoding an integer between 0 and 2^20 starting on the "
            L"third bit. (C.27)"},
        ErrorCase{
            "zero on the fourth bit", WriteAt(3, [](VX5BitStream& b) { FIPutIndex(b, 0); }),
            "VX5XMLException",
            L"Expected a value greater than zero when encoding an integer between 0 and 2^20 starting on the "
            L"fourth bit. (C.28)"},
        ErrorCase{
            "integer above 2^20", WriteAt(1, [](VX5BitStream& b) { FIPutIndex(b, FIMaxIndex + 1); }),
            "VX5XMLException",
            L"Expected a value no greater than 2^20 when encoding integer between 1 and 2^20. (C.25, C.26, "
            L"C.27, C.28)"},
        ErrorCase{"integer read on the first bit", ReadAt(0, "0", GetIndex), "VX5XMLException",
                  kReadIndexPosition},
        ErrorCase{"integer read on the fifth bit", ReadAt(4, "0", GetIndex), "VX5XMLException",
                  kReadIndexPosition},
        ErrorCase{"111 on the second bit without 1111", ReadAt(1, "1111110", GetIndex), "VX5XMLException",
                  L"Invalid bit sequence when reading integer. (C.25, C.26)"},
        ErrorCase{"111 on the third bit", ReadAt(2, "111", GetIndex), "VX5XMLException",
                  L"Invalid bit sequence when reading integer. (C.27)"},
        ErrorCase{"111 on the fourth bit", ReadAt(3, "111", GetIndex), "VX5XMLException",
                  L"Invalid bit sequence when reading integer. (C.28)"},
        ErrorCase{
            "small integer written on the sixth bit",
            WriteAt(5, [](VX5BitStream& b) { FIPutSmallInteger(b, 1); }), "VX5XMLException",
            L"Expected to be writing fifth or seventh bit when encoding integer between 1 and 256. (C.29)"},
        ErrorCase{
            "small integer read on the first bit",
            ReadAt(0, "0", [](VX5BitStream& b) { FIGetSmallInteger(b); }), "VX5XMLException",
            L"Expected to be reading fifth or seventh bit when decoding integer between 1 and 256. (C.29)"},
        ErrorCase{"small integer 0", WriteAt(4, [](VX5BitStream& b) { FIPutSmallInteger(b, 0); }),
                  "VX5XMLException",
                  L"Expected a value between 1 and 256 when encoding integer between 1 and 256. (C.29)"},
        ErrorCase{"small integer 257", WriteAt(6, [](VX5BitStream& b) { FIPutSmallInteger(b, 257); }),
                  "VX5XMLException",
                  L"Expected a value between 1 and 256 when encoding integer between 1 and 256. (C.29)"},
        ErrorCase{"identifying string written on the second bit",
                  WriteAt(1, [](VX5BitStream& b) { FIPutIdentifyingLiteral(b, L"a"); }), "VX5XMLException",
                  L"Expected to be writing to the first bit of an octet when writing an identifying string "
                  L"or index."},
        ErrorCase{"identifying index written on the fifth bit",
                  WriteAt(4, [](VX5BitStream& b) { FIPutIdentifyingIndex(b, 1); }), "VX5XMLException",
                  L"Expected to be writing to the first bit of an octet when writing an identifying string "
                  L"or index."},
        ErrorCase{"identifying string read on the second bit",
                  ReadAt(1, "0",
                         [](VX5BitStream& b)
                         {
                             // The getter needs a place for a literal, but the call is expected to
                             // fail on its start position, so the content is not looked at.
                             std::wstring target;
                             FIGetIdentifyingStringOrIndex(b, target);
                         }),
                  "VX5XMLException",
                  L"Expected to be reading the first bit of a byte before decoding an identifying string or "
                  L"index."},
        ErrorCase{
            "non-identifying value written on the second bit",
            WriteAt(1, [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 1); }), "VX5XMLException",
            L"Expected to be writing to the first or third bit before encoding a non-identifying string or "
            L"index.  (C.14.2, C.15.2)"},
        ErrorCase{
            "non-identifying text written on the fifth bit",
            WriteAt(4, [](VX5BitStream& b) { FIPutNonIdentifyingText(b, L"x", true); }), "VX5XMLException",
            L"Expected to be writing to the first or third bit before encoding a non-identifying string or "
            L"index.  (C.14.2, C.15.2)"},
        ErrorCase{
            "index 0 of a character chunk",
            WriteAt(2, [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 0); }), "VX5XMLException",
            L"Expected a value greater than zero when encoding an integer between 0 and 2^20 starting on the "
            L"fourth bit. (C.28)"},
        ErrorCase{
            "empty typed value",
            WriteAt(0, [](VX5BitStream& b)
                    { FIPutNonIdentifyingAlgorithmHeader(b, FIAlgorithm::Int, 0, true); }),
            "VX5XMLException",
            L"Attempted to encode a length of zero for a non-empty octet string. (C.22.3, C.23.3, C.24.3)"},
        ErrorCase{"non-identifying value read on the second bit",
                  ReadAt(1, "1", [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }), "VX5XMLException",
                  L"Expected to be reading first or third bit when decoding non-identifying name or index. "
                  L"(C.14, C.15)"},
        ErrorCase{"UTF-16 text",
                  ReadAt(0, "0001" + Repeat('0', 4), [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }),
                  "VX5XMLException", L"We do not currently support UTF-16 or restricted alphabets. (C.19.3)"},
        ErrorCase{"restricted alphabet",
                  ReadAt(2, "0110" + Repeat('0', 2), [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }),
                  "VX5XMLException", L"We do not currently support UTF-16 or restricted alphabets. (C.19.3)"},
        ErrorCase{
            "hexadecimal algorithm",
            ReadAt(0, "0011" + Binary(0, 8) + "0000", [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }),
            "VX5XMLException", L"Unknown encoding algorithm. (Section 10)"},
        ErrorCase{
            "uuid algorithm",
            ReadAt(0, "0011" + Binary(8, 8) + "0000", [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }),
            "VX5XMLException", L"Unknown encoding algorithm. (Section 10)"},
        ErrorCase{"algorithm 256",
                  ReadAt(0, "0011" + Binary(255, 8) + "0000",
                         [](VX5BitStream& b) { FIGetNonIdentifyingHeader(b); }),
                  "VX5XMLException", L"Unknown encoding algorithm. (Section 10)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return NameOf(info.param.what); });

// --- Identifying strings or indexes ---

TEST(FIPrimitives, LocalNamesShouldBeLiteralOnceAndIndexesAfterwards)
{
    // The writer's table is what turns a repeated name into an index, so one table has to serve
    // the whole document and the names must pass through it in document order.
    FILocalNameMap names = FINewLocalNameMap();
    const std::string octets = Written(
        [&](VX5BitStream& b)
        {
            FIPutIdentifyingStringOrIndex(b, L"a", names);
            FIPutIdentifyingStringOrIndex(b, L"bc", names);
            FIPutIdentifyingStringOrIndex(b, L"a", names);
            FIPutIdentifyingStringOrIndex(b, L"", names);
            FIPutIdentifyingStringOrIndex(b, L"bc", names);
        });
    // Traced in order: 0x00 is length 1 for a, which becomes entry 1; 0x01 is length 2 for bc,
    // entry 2; 0x80 is index 1; 0xFF is index 0, the empty name; 0x81 is index 2.
    EXPECT_EQ(Octets({0x00, 'a', 0x01, 'b', 'c', 0x80, 0xFF, 0x81}), octets);
    // Index 0 belongs to the empty name and counts as an entry, which gives three with a and bc.
    // Writing the empty name and the two repeats has added nothing.
    EXPECT_EQ(3u, names.GetCount());
    EXPECT_EQ(std::optional<uint32_t>(2), names.Find(L"bc"));

    Reader r(octets);
    std::wstring target;
    // No value means that a literal was read into the target; a value is an index that the caller
    // has to resolve. The getter takes no table, so a reader must append each literal to its own
    // table to keep the numbering in step with the writer.
    EXPECT_EQ(std::nullopt, FIGetIdentifyingStringOrIndex(r.bits, target));
    EXPECT_EQ(L"a", target);
    EXPECT_EQ(std::nullopt, FIGetIdentifyingStringOrIndex(r.bits, target));
    EXPECT_EQ(L"bc", target);
    EXPECT_EQ(std::optional<uint32_t>(1), FIGetIdentifyingStringOrIndex(r.bits, target));
    EXPECT_EQ(std::optional<uint32_t>(0), FIGetIdentifyingStringOrIndex(r.bits, target));
    EXPECT_EQ(std::optional<uint32_t>(2), FIGetIdentifyingStringOrIndex(r.bits, target));
    EXPECT_EQ(L"bc", target) << "an index leaves the target alone";
}

TEST(FIPrimitives, LocalNameShouldCountUTF8OctetsAndUseTheLongFormsWhenLong)
{
    struct Case
    {
        std::wstring name;
        // The expected length octets in front of the name's text; the text itself is checked by
        // reading the name back.
        std::string prefix;
    };
    // Lengths count UTF-8 octets, not characters. The first name has 2 + 1 + 2 = 5 octets, stored
    // as 4. For 600 octets the stored value is 600 - 321 = 279, or 0x117, and 300 characters of
    // three octets each give 900 - 321 = 579, or 0x243.
    const Case cases[] = {
        {L"\u00E9t\u00E9", Octets({0x04})},                                    // five octets
        {std::wstring(65, L'n'), Octets({0x40, 0x00})},                        // 65: the 8-bit form
        {std::wstring(600, L'n'), Octets({0x60, 0x00, 0x00, 0x01, 0x17})},     // 600: the 32-bit form
        {std::wstring(300, L'\u4E2D'), Octets({0x60, 0x00, 0x00, 0x02, 0x43})} // 900 octets
    };
    for (const Case& c : cases)
    {
        const std::string octets = Written([&](VX5BitStream& b) { FIPutIdentifyingLiteral(b, c.name); });
        EXPECT_EQ(c.prefix, octets.substr(0, c.prefix.size()));
        Reader r(octets);
        std::wstring target;
        EXPECT_EQ(std::nullopt, FIGetIdentifyingStringOrIndex(r.bits, target));
        EXPECT_EQ(c.name, target);
        // Another read has to fail, which proves that the getter consumed exactly the octets of
        // the name and that the writer added none after it.
        EXPECT_THROW(r.bits.ReadBit(), VX5Exception) << "nothing follows the name";
    }
}

TEST(FIPrimitives, HostileLocalNamesShouldFailCleanly)
{
    struct Case
    {
        const char* what;
        std::string octets;
        const char* type;
    };
    // The first case announces six octets and holds one. In the fourth, 0xC3 0xA9 is a whole
    // character, but the count of 1 ends after its first half, so the decoder must respect the
    // count and not borrow the next octet. The last, 0xC0, starts an index with 13 value bits of
    // which five are present.
    const Case cases[] = {
        {"name longer than the input", Octets({0x05, 'a'}), "VX5Exception"},
        {"32-bit length past the input", Octets({0x60, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), "VX5Exception"},
        {"malformed UTF-8", Octets({0x00, 0xFF}), "VX5UnicodeException"},
        {"sequence cut by the count", Octets({0x00, 0xC3, 0xA9}), "VX5UnicodeException"},
        {"index cut off", Octets({0xC0}), "VX5Exception"},
    };
    for (const Case& c : cases)
    {
        Reader r(c.octets);
        std::wstring target;
        // Only the type is compared here: VX5Exception when the input runs out,
        // VX5UnicodeException when the octets are present but aren't valid text.
        EXPECT_EQ(c.type, CatchOf([&] { FIGetIdentifyingStringOrIndex(r.bits, target); }).type) << c.what;
    }
}

// --- Non-identifying strings or indexes ---

namespace
{
// One value with its writer, the exact octets it gives and the header that the reader should make
// of them.
struct NonIdentifyingCase
{
    const char* what;
    // Written after the bits 10 of a character chunk when true (third bit), else on the first bit.
    bool chunk;
    std::function<void(VX5BitStream&)> write;
    // The complete output, including the two chunk bits where they apply and the value's own
    // octets behind the header.
    std::string octets;
    FINonIdentifyingHeader expected;
};

void PrintTo(const NonIdentifyingCase& c, std::ostream* os)
{
    *os << c.what;
}

class FIPrimitivesNonIdentifying : public testing::TestWithParam<NonIdentifyingCase>
{
};
} // namespace

TEST_P(FIPrimitivesNonIdentifying, ShouldWriteTheExactOctetsAndReadTheHeaderBack)
{
    const NonIdentifyingCase& c = GetParam();
    const std::string octets = Written(
        [&](VX5BitStream& b)
        {
            // The two chunk bits move the value to the third bit, where the same header has other
            // prefixes and shorter length fields than on the first bit. The encoder takes its
            // choice from the position, so these bits must be written first.
            if (c.chunk)
                b.WriteBitField(0x2, 2);
            c.write(b);
        });
    EXPECT_EQ(c.octets, octets);

    Reader r(octets, c.chunk ? 2 : 0);
    const FINonIdentifyingHeader got = FIGetNonIdentifyingHeader(r.bits);
    // Every field is compared for both kinds of value, so the fields that don't apply, such as the
    // octet count of an index, have to keep the defaults of a fresh header.
    EXPECT_EQ(c.expected.isIndex, got.isIndex);
    EXPECT_EQ(c.expected.index, got.index);
    EXPECT_EQ(c.expected.addToTable, got.addToTable);
    EXPECT_EQ(c.expected.algorithm, got.algorithm);
    EXPECT_EQ(c.expected.octetCount, got.octetCount);
    // The header always ends on an octet boundary, whatever its form, and the octets of a literal
    // start right there.
    EXPECT_EQ(0, r.bits.GetBitPosition());
    if (!got.isIndex)
    {
        // The value is the last thing written, so the tail of the expected octets with the
        // announced length is exactly its content.
        EXPECT_EQ(octets.substr(octets.size() - got.octetCount), FIGetOctets(r.bits, got.octetCount));
    }
}

namespace
{
// Sets only what an index has and leaves the literal's fields at their defaults, as the test
// expects of the reader.
FINonIdentifyingHeader Index(uint32_t index)
{
    FINonIdentifyingHeader h;
    h.isIndex = true;
    h.index = index;
    return h;
}

// An algorithm of nullopt stands for character text. The count is that of the encoded octets, so
// the text with four characters and one accent has 5.
FINonIdentifyingHeader Literal(bool add, std::optional<FIAlgorithm> algorithm, uint64_t octetCount)
{
    FINonIdentifyingHeader h;
    h.addToTable = add;
    h.algorithm = algorithm;
    h.octetCount = octetCount;
    return h;
}

std::function<void(VX5BitStream&)> IntValue(int32_t value, bool add)
{
    return [value, add](VX5BitStream& b)
    {
        FIPutNonIdentifyingAlgorithmHeader(b, FIAlgorithm::Int, 4, add);
        // The algorithm header carries no data, so the caller writes the value after it, and
        // exactly as many octets as announced. The conversion to unsigned keeps the bit pattern:
        // -2 is written as FF FF FF FE, highest octet first.
        b.WriteBits32(static_cast<uint32_t>(value), 32);
    };
}
} // namespace

// The integer as an attribute value is 0 1 11, then 00000011 for algorithm 4, then 0011 for length
// 4 from the fifth bit, which gives 0x70 0x33. In a chunk the bits 10 come first, so the length
// starts on the seventh bit, where 4 needs the 8-bit form: 10 and then 4 - 3 = 1, giving 0x9C 0x0E
// 0x01. Without the add flag the first octet loses the bit 0x10, as in 0x8C for the floats.
INSTANTIATE_TEST_SUITE_P(
    FIPrimitives, FIPrimitivesNonIdentifying,
    testing::Values(
        NonIdentifyingCase{"empty attribute value", false,
                           [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 0); }, Octets({0xFF}), Index(0)},
        NonIdentifyingCase{"attribute value index 5", false,
                           [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 5); }, Octets({0x84}), Index(5)},
        NonIdentifyingCase{"chunk index 1", true, [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 1); },
                           Octets({0xA0}), Index(1)},
        NonIdentifyingCase{"chunk index 17", true, [](VX5BitStream& b) { FIPutNonIdentifyingIndex(b, 17); },
                           Octets({0xB0, 0x00}), Index(17)},
        NonIdentifyingCase{"attribute text 5", false,
                           [](VX5BitStream& b) { FIPutNonIdentifyingText(b, L"5", true); },
                           Octets({0x40, '5'}), Literal(true, std::nullopt, 1)},
        NonIdentifyingCase{"chunk text 5", true,
                           [](VX5BitStream& b) { FIPutNonIdentifyingText(b, L"5", true); },
                           Octets({0x90, '5'}), Literal(true, std::nullopt, 1)},
        NonIdentifyingCase{"chunk text not added", true,
                           [](VX5BitStream& b) { FIPutNonIdentifyingText(b, L"caf\u00E9", false); },
                           Octets({0x82, 0x02, 'c', 'a', 'f', 0xC3, 0xA9}), Literal(false, std::nullopt, 5)},
        NonIdentifyingCase{"attribute int 5", false, IntValue(5, true), Octets({0x70, 0x33, 0, 0, 0, 5}),
                           Literal(true, FIAlgorithm::Int, 4)},
        NonIdentifyingCase{"chunk int -2", true, IntValue(-2, true),
                           Octets({0x9C, 0x0E, 0x01, 0xFF, 0xFF, 0xFF, 0xFE}),
                           Literal(true, FIAlgorithm::Int, 4)},
        NonIdentifyingCase{"chunk of two floats", true,
                           [](VX5BitStream& b)
                           {
                               FIPutNonIdentifyingAlgorithmHeader(b, FIAlgorithm::Float, 8, false);
                               b.WriteBits32(0x3FC00000, 32);
                               b.WriteBits32(0x40000000, 32);
                           },
                           Octets({0x8C, 0x1A, 0x05, 0x3F, 0xC0, 0, 0, 0x40, 0, 0, 0}),
                           Literal(false, FIAlgorithm::Float, 8)},
        NonIdentifyingCase{"attribute boolean true", false,
                           [](VX5BitStream& b)
                           {
                               // The octet count covers the four bits that state the unused count
                               // as well as the items, so a single boolean already fills one
                               // octet: 0011, the item, and three unused zeros.
                               FIPutNonIdentifyingAlgorithmHeader(b, FIAlgorithm::Boolean,
                                                                  FIBooleanOctetCount(1), true);
                               b.WriteBitField(static_cast<uint8_t>(FIBooleanUnusedBits(1)), 4);
                               b.WriteBit(true);
                               b.FlushByte();
                           },
                           Octets({0x70, 0x50, 0x38}), Literal(true, FIAlgorithm::Boolean, 1)}),
    [](const testing::TestParamInfo<NonIdentifyingCase>& info) { return NameOf(info.param.what); });

// --- Built-in encoding algorithms ---

TEST(FIPrimitives, BooleanSizesShouldMatchTheirItemCounts)
{
    struct Case
    {
        uint64_t items;
        uint64_t octets;
        uint32_t unused;
    };
    // Four bits for the unused count come before the items, and the sum is rounded up to octets.
    // Thirteen items need 17 bits, so 3 octets with 24 - 17 = 7 unused; 12 items fill 2 octets
    // exactly; no items still take one octet with 4 unused.
    const Case cases[] = {{0, 1, 4}, {1, 1, 3},  {2, 1, 2},  {4, 1, 0},
                          {5, 2, 7}, {12, 2, 0}, {13, 3, 7}, {100, 13, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.octets, FIBooleanOctetCount(c.items)) << c.items;
        EXPECT_EQ(c.unused, FIBooleanUnusedBits(c.items)) << c.items;
        // The reverse calculation gets the two numbers found in a document and has to return the
        // original count, empty list included.
        EXPECT_EQ(c.items, FIGetBooleanItemCount(c.octets, c.unused)) << c.items;
    }
}

TEST(FIPrimitives, OneBooleanShouldBeASingleOctet)
{
    for (const auto& [value, octet] : {std::pair<bool, int>{true, 0x38}, {false, 0x30}})
    {
        const std::string written = Written(
            [&](VX5BitStream& b)
            {
                b.WriteBitField(static_cast<uint8_t>(FIBooleanUnusedBits(1)), 4);
                b.WriteBit(value);
            });
        // The first half octet is 0011, the unused count of 3, and the item is the highest bit of
        // the second half: 00111000 for true, 00110000 for false.
        EXPECT_EQ(Octets({octet}), written);
    }
}

TEST(FIPrimitives, BooleanWithMoreUnusedBitsThanItHoldsShouldBeRefused)
{
    // One octet has four bits left after the count, so five unused would mean minus one item,
    // which an unsigned subtraction would turn into a huge count. Two octets with eight unused
    // leave room for four items but are refused too, as unused bits never fill a whole octet. Zero
    // octets lack even the count.
    for (const auto& [octets, unused] :
         {std::pair<uint64_t, uint32_t>{1, 5}, {1, 7}, {1, 8}, {2, 8}, {3, 15}, {0, 0}})
    {
        const Caught caught = CatchOf([&] { FIGetBooleanItemCount(octets, unused); });
        EXPECT_EQ("VX5XMLException", caught.type) << octets << " octets, " << unused << " unused";
        EXPECT_EQ(L"Invalid count of unused bits in a boolean value. (Section 10)", caught.message);
    }
}

TEST(FIPrimitives, FixedSizeItemCountsShouldDivideTheOctetCount)
{
    struct Case
    {
        FIAlgorithm algorithm;
        uint64_t octets;
        uint64_t items;
        // Empty for a case that should succeed; otherwise the expected error text, and the item
        // count of the case is not used.
        std::wstring message;
    };
    const Case cases[] = {
        {FIAlgorithm::Short, 2, 1, L""},
        {FIAlgorithm::Short, 6, 3, L""},
        {FIAlgorithm::Short, 3, 0, L"Size of shorts must be divisible by 2."},
        {FIAlgorithm::Int, 8, 2, L""},
        {FIAlgorithm::Int, 6, 0, L"Size of ints must be divisible by 4."},
        {FIAlgorithm::Long, 16, 2, L""},
        {FIAlgorithm::Long, 12, 0, L"Size of longs must be divisible by 8."},
        {FIAlgorithm::Float, 4, 1, L""},
        {FIAlgorithm::Float, 5, 0, L"Size of floats must be divisible by 4."},
        {FIAlgorithm::Double, 8, 1, L""},
        {FIAlgorithm::Double, 4, 0, L"Size of doubles must be divisible by 8."},
    };
    for (const Case& c : cases)
    {
        // The message decides the branch. Octet counts that don't divide evenly must raise and not
        // round down, or the leftover octets would be lost without notice.
        if (c.message.empty())
        {
            EXPECT_EQ(c.items, FIGetAlgorithmItemCount(c.algorithm, c.octets));
        }
        else
        {
            const Caught caught = CatchOf([&] { FIGetAlgorithmItemCount(c.algorithm, c.octets); });
            EXPECT_EQ("VX5XMLException", caught.type);
            EXPECT_EQ(c.message, caught.message);
        }
    }
}

// --- Document header ---

TEST(FIPrimitives, HeaderShouldBeTheFiveOctetsOfAVersionOneDocument)
{
    const std::string header = Written([](VX5BitStream& b) { FIPutDocumentHeader(b); });
    // The octets are two for the fixed start pattern, two for version 1, and one whose first bit
    // is padding and whose other seven are the flags for optional parts, all unset.
    EXPECT_EQ(Octets({0xE0, 0x00, 0x00, 0x01, 0x00}), header);
    Reader r(header);
    FIGetDocumentHeader(r.bits);
    EXPECT_EQ(0, r.bits.GetBitPosition());
}

TEST(FIPrimitives, HeaderShouldRefuseAnythingButVersionOneWithoutOptions)
{
    struct Case
    {
        std::string octets;
        const char* type;
        std::wstring message;
    };
    // The cases follow the order in which the header is checked: start pattern, version, padding
    // bit, option flags. 0x40 and 0x01 set the first and the last of the seven flags, so a check
    // that covers only some of them is noticed. Three octets end inside the version, and there the
    // stream's own error is raised.
    const Case cases[] = {
        {"<?xml", "VX5XMLException",
         L"Fast Infoset document does not start with bit-pattern 1110000000000000"},
        {Octets({0xE0, 0x01, 0x00, 0x01, 0x00}), "VX5XMLException",
         L"Fast Infoset document does not start with bit-pattern 1110000000000000"},
        {Octets({0xE0, 0x00, 0x00, 0x02, 0x00}), "VX5XMLException",
         L"Fast Infoset document is not a version 1 document"},
        {Octets({0xE0, 0x00, 0x00, 0x01, 0x80}), "VX5XMLException",
         L"Expected padding bit after version number"},
        {Octets({0xE0, 0x00, 0x00, 0x01, 0x40}), "VX5XMLException",
         L"Fast Infoset document specifies optional parameters"},
        {Octets({0xE0, 0x00, 0x00, 0x01, 0x01}), "VX5XMLException",
         L"Fast Infoset document specifies optional parameters"},
        {Octets({0xE0, 0x00, 0x00}), "VX5Exception", L"Can not read past the end of the bit stream"},
    };
    for (const Case& c : cases)
    {
        Reader r(c.octets);
        const Caught caught = CatchOf([&] { FIGetDocumentHeader(r.bits); });
        EXPECT_EQ(c.type, caught.type);
        EXPECT_EQ(c.message, caught.message);
    }
}

// --- The root-only document ---

TEST(FIPrimitives, ShouldComposeTheRootOnlyDocumentOctetForOctet)
{
    // The nine octets are five of header, one for the element start (0 0 1111 00), two for the
    // name a with its length, and a last one shared by the two terminators.
    FILocalNameMap names = FINewLocalNameMap();
    const std::string document = Written(
        [&](VX5BitStream& b)
        {
            FIPutDocumentHeader(b);
            b.WriteBit(false);                // an element
            b.WriteBit(false);                // without attributes
            // The same four ones that end an element mean a literal name when they stand here; the
            // position after the attributes bit tells the two apart.
            b.WriteBitField(FITerminator, 4); // literal qualified name
            b.WriteBitField(0x0, 2);          // no prefix, no namespace
            FIPutIdentifyingStringOrIndex(b, L"a", names);
            b.WriteBitField(FITerminator, FITerminatorBits); // the element ends
            b.WriteBitField(FITerminator, FITerminatorBits); // the document ends
        });
    EXPECT_EQ(kFastInfosetRootOnlyDocument, document);
}

TEST(FIPrimitives, ShouldReadTheRootOnlyDocumentFieldByField)
{
    Reader r(kFastInfosetRootOnlyDocument);
    FIGetDocumentHeader(r.bits);
    EXPECT_FALSE(r.bits.ReadBit()) << "an element";
    EXPECT_FALSE(r.bits.ReadBit()) << "no attributes";
    EXPECT_EQ(FITerminator, r.bits.PeekBits(4)) << "a literal name";
    r.bits.SkipBits(4);
    EXPECT_EQ(0x0, r.bits.ReadBits8(2)) << "no prefix, no namespace";
    std::wstring name;
    EXPECT_EQ(std::nullopt, FIGetIdentifyingStringOrIndex(r.bits, name));
    EXPECT_EQ(L"a", name);
    EXPECT_EQ(FITerminator, r.bits.ReadBits8(FITerminatorBits));
    // A terminator takes four bits, so after the root's end the stream is in the middle of an
    // octet and the end of the document fills the other half.
    EXPECT_EQ(FIFifthBit, r.bits.GetBitPosition());
    EXPECT_EQ(FITerminator, r.bits.ReadBits8(FITerminatorBits));
    EXPECT_THROW(r.bits.ReadBit(), VX5Exception) << "nothing follows the document";
}

// --- Every width of every form, against the reader ---

namespace
{
// Indexes of every width of every form: all the small ones, each boundary and its neighbours,
// and a stride through the rest.
std::vector<uint32_t> SomeIndexes()
{
    std::vector<uint32_t> indexes;
    // Runs past the form changes at 64, 32, 16, 1040 and 2080 together with their neighbours, so
    // the list of boundaries below holds just those above 3000.
    for (uint32_t i = 0; i <= 3000; ++i)
        indexes.push_back(i);
    for (uint32_t boundary : {8256u, 8257u, 263184u, 263185u, 526368u, 526369u, FIMaxIndex})
    {
        // Starts two below each boundary and stops at FIMaxIndex, because the writer refuses a
        // larger value. Neighbouring boundaries produce some indexes twice, which does no harm, as
        // each is written and read in turn.
        for (uint32_t i = boundary - 2; i <= std::min(boundary + 2, FIMaxIndex); ++i)
            indexes.push_back(i);
    }
    for (uint32_t i = 3001; i <= FIMaxIndex; i += 997)
        indexes.push_back(i);
    return indexes;
}
} // namespace

// All the indexes go into one stream and are read back in order, so a form that is one bit too
// long or too short also upsets the indexes after it.
TEST(FIPrimitives, NonIdentifyingIndexesOfEveryWidthShouldReadBackOnBothStartBits)
{
    for (const bool chunk : {false, true})
    {
        std::stringbuf buffer;
        VX5BitStream bits;
        // Uses InitOverBufferInBlocks, where the helper Written uses InitOverBuffer, so the
        // encoders are run over both ways of setting up a writing stream.
        bits.InitOverBufferInBlocks(&buffer, true);
        std::vector<uint32_t> written;
        for (const uint32_t index : SomeIndexes())
        {
            // A chunk's index starts on the fourth bit, which has no form for zero, and writing it
            // would raise. Skipping it is also why the written indexes are recorded separately.
            if (chunk && index == 0)
                continue;
            if (chunk)
                bits.WriteBitField(0x2, 2);
            FIPutNonIdentifyingIndex(bits, index);
            // Fatal, since after one misaligned index all that follow would start on wrong bits
            // and bury the first failure under many others.
            ASSERT_EQ(0, bits.GetBitPosition()) << index;
            written.push_back(index);
        }
        bits.FlushByte();
        Reader r(buffer.str());
        for (const uint32_t index : written)
        {
            // The getter expects the stream on the third bit of a chunk, so the two bits that mark
            // the chunk are passed over first.
            if (chunk)
                r.bits.SkipBits(2);
            const FINonIdentifyingHeader header = FIGetNonIdentifyingHeader(r.bits);
            ASSERT_TRUE(header.isIndex);
            ASSERT_EQ(index, header.index) << chunk;
        }
    }
}

TEST(FIPrimitives, LiteralHeadersOfEveryLengthFormShouldReadBackOnBothStartBits)
{
    for (const bool chunk : {false, true})
    {
        // Up to the longest of the form: 2^32 - 1 above the base of the widest.
        std::vector<uint64_t> lengths;
        // Covers the changes of both start bits: lengths begin on the fifth bit for attribute
        // values, changing after 8 and 264, and on the seventh for chunks, changing after 2 and
        // 258.
        for (uint64_t length = 1; length <= 600; ++length)
            lengths.push_back(length);
        // The last entry is the largest length the start bit allows; one more would be refused by
        // the writer. Its base differs, 265 for attribute values and 259 for chunks, because the
        // chunk bits shift the length field.
        for (const uint64_t length : {4096ull, 65536ull, 0xFFFFFFFFull, 0xFFFFFFFFull + (chunk ? 259 : 265)})
            lengths.push_back(length);
        std::stringbuf buffer;
        VX5BitStream bits;
        bits.InitOverBufferInBlocks(&buffer, true);
        for (const uint64_t length : lengths)
        {
            for (const bool add : {false, true})
            {
                if (chunk)
                    bits.WriteBitField(0x2, 2);
                // Only the header is written and no value octets follow it, which is what makes
                // lengths beyond 4 GiB affordable here.
                FIPutNonIdentifyingAlgorithmHeader(bits, FIAlgorithm::Double, length, add);
                ASSERT_EQ(0, bits.GetBitPosition()) << length;
                if (chunk)
                    bits.WriteBitField(0x2, 2);
                // Text is written together with its octets, so its length is capped at 600. That
                // still reaches the 32-bit form, which starts at 265 or 259. The letter x takes
                // one octet, so characters and octets agree.
                FIPutNonIdentifyingText(bits, std::wstring(static_cast<size_t>(std::min<uint64_t>(length, 600)), L'x'),
                                        add);
            }
        }
        bits.FlushByte();
        // The lengths are read as they were written; the reader's check of what is left of the
        // input is met by a source of unknown size.
        const std::string octets = buffer.str();
        UnseekableSource source(octets);
        VX5BitStream r(&source, true);
        for (const uint64_t length : lengths)
        {
            for (const bool add : {false, true})
            {
                if (chunk)
                    r.SkipBits(2);
                // The next header follows directly, since the typed value was written without
                // content; reading its announced octets here would swallow the rest of the stream.
                const FINonIdentifyingHeader typed = FIGetNonIdentifyingHeader(r);
                ASSERT_EQ(length, typed.octetCount);
                ASSERT_EQ(add, typed.addToTable);
                ASSERT_EQ(FIAlgorithm::Double, typed.algorithm);
                if (chunk)
                    r.SkipBits(2);
                const FINonIdentifyingHeader text = FIGetNonIdentifyingHeader(r);
                ASSERT_EQ(std::min<uint64_t>(length, 600), text.octetCount);
                ASSERT_EQ(add, text.addToTable);
                ASSERT_FALSE(text.algorithm.has_value());
                // Consumes the text so that the stream stands on the next header. The typed
                // headers above need no such step.
                FIGetOctets(r, text.octetCount);
            }
        }
    }
}
