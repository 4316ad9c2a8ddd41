// VX5FastInfosetPrimitives: encoders and decoders of the Fast Infoset integers, lengths, strings and header.
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include "vx5/VX5BitStream.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLException.h"

#include <algorithm>
#include <cassert>

namespace
{
// The widest value the 32-bit length fields carry above their base.
constexpr uint64_t kMaxLengthField = 0xFFFFFFFFull;
// Local names are limited to 2^31 octets of UTF-8.
constexpr uint64_t kMaxIdentifyingOctets = 1ull << 31;
// The most room taken ahead of the octets actually read: a length read from the input is never
// trusted to size an allocation.
constexpr uint64_t kOctetReserveLimit = 64u * 1024u;

const wchar_t* const kWritingNonIdentifyingPosition =
    L"Expected to be writing to the first or third bit before encoding a non-identifying string or "
    L"index.  (C.14.2, C.15.2)";
const wchar_t* const kWritingIdentifyingPosition =
    L"Expected to be writing to the first bit of an octet when writing an identifying string or index.";

// Runs before a literal's first bit is written, so a name over the limit is refused while the
// stream is still as it was.
std::string ToIdentifyingOctets(const std::wstring& text)
{
    std::string octets = VX5ToNarrow(text);
    if (octets.size() > kMaxIdentifyingOctets)
        VX5_THROW(
            VX5XMLException,
            L"String must be smaller than 2^32 characters when encoding with FIPutIdentifyingStringOrIndex");
    return octets;
}

// The length and the octets of a literal identifying string, decoded into target; apart from the
// index that names mostly are, so that reading one costs the index nothing.
[[gnu::noinline]] void ReadIdentifyingLiteral(VX5BitStream& bits, std::wstring& target)
{
    // The caller has read the leading 0 bit, so the length starts on the second bit. Its forms
    // from there all end with an octet, which FIGetOctets needs.
    const uint64_t length = FIGetNonEmptyOctetStringLength(bits);
    VX5DecodeUTF8(FIGetOctets(bits, length), target);
}

// Bit 1, then the index from the next bit (the second or the fourth), as one field.
void PutIndexAfterBitOne(VX5BitStream& bits, uint32_t index)
{
    const uint8_t position = bits.GetBitPosition();
    // Index 0 has a form only from the second bit, that is, when bit 1 goes on the first bit. From
    // the fourth bit the smallest index is 1.
    if (index > FIMaxIndex || (index == 0 && position != FIFirstBit))
    {
        // Refused by the integer encoder, after the bit before it, as it always has been.
        bits.WriteBit(true);
        FIPutIndex(bits, index);
        return;
    }
    // The position was taken before bit 1 is written: a first bit means that the index starts on
    // the second, otherwise on the fourth. The callers have ruled out other positions.
    const FIField field =
        position == FIFirstBit ? FIIndexFieldFromSecondBit(index) : FIIndexFieldFromFourthBit(index);
    // Bit 1 lands just above the index field. Index 5 on the first bit gives 1, 0, 000100, the
    // octet 0x84, which FIGetIndex reads back as 4 + 1.
    bits.WriteField((uint64_t{1} << field.width) | field.bits, field.width + 1);
}

// The start of a non-identifying literal on the first or third bit: the prefix of width bits,
// then the length of its octets (from the fifth or the seventh bit), in one field when the
// length is one the encoder takes.
void PutLiteralStart(VX5BitStream& bits, uint64_t prefix, uint32_t width, uint64_t length)
{
    // The prefix is 4 or 12 bits wide, and either width moves a first bit to a fifth and a third
    // bit to a seventh. The start alone therefore decides which length form follows.
    const bool first = bits.GetBitPosition() == FIFirstBit;
    constexpr uint64_t kLongestFifth = 265 + kMaxLengthField;
    constexpr uint64_t kLongestSeventh = 259 + kMaxLengthField;
    if (length == 0 || length > (first ? kLongestFifth : kLongestSeventh))
    {
        // Refused by the length encoder, after the prefix, as it always has been.
        bits.WriteField(prefix, width);
        FIPutNonEmptyOctetStringLength(bits, length);
        return;
    }
    const FIField field = first ? FILengthFieldFromFifthBit(length) : FILengthFieldFromSeventhBit(length);
    // With the add-to-table prefix 0100 on the first bit, a length of 3 adds 0 and 010, so the
    // whole start is the octet 0x42.
    bits.WriteField((prefix << field.width) | field.bits, width + field.width);
}

void CheckNonIdentifyingWritePosition(const VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFirstBit && position != FIThirdBit)
        VX5_THROW(VX5XMLException, kWritingNonIdentifyingPosition);
}
} // namespace

// --- Lengths ---

void FIPutNonEmptyOctetStringLength(VX5BitStream& bits, uint64_t length)
{
    // Each start has its own set of forms, chosen so that the length ends with an octet and the
    // octets themselves can follow at once.
    const uint8_t position = bits.GetBitPosition();
    if (position != FISecondBit && position != FIFifthBit && position != FISeventhBit)
        VX5_THROW(VX5XMLException,
                  L"Expected to be writing to the second, fifth or seventh bit before encoding the "
                  L"length of a non-empty octet string. (C.22.3, C.23.3, C.24.3)");
    if (length == 0)
        VX5_THROW(
            VX5XMLException,
            L"Attempted to encode a length of zero for a non-empty octet string. (C.22.3, C.23.3, C.24.3)");
    // The widest form: its prefix, then the length above its base in 32 bits.
    const FIField wide = position == FISecondBit ? FIField{0x60, 7}
                         : position == FIFifthBit ? FIField{0xC, 4}
                                                  : FIField{0x3, 2};
    // The first length that needs the 32-bit form. It is stored less this base, so 321 from the
    // second bit is written as 0.
    const uint64_t wideBase = position == FISecondBit ? 321 : position == FIFifthBit ? 265 : 259;
    // The first comparison keeps the subtraction from wrapping: a length below the base would
    // otherwise look huge and be refused.
    if (length >= wideBase && length - wideBase > kMaxLengthField)
    {
        // The prefix goes out before the refusal, as it always has.
        bits.WriteField(wide.bits, wide.width);
        VX5_THROW(VX5XMLException, L"Attempted to encode a length too large for a non-empty octet string. "
                                   L"(C.22.3, C.23.3, C.24.3)");
    }
    // From the second bit, 64 is the last length in the one-octet form, 65 to 320 take eight bits
    // after the prefix, and 321 starts the wide form. The fifth bit changes forms at 9 and 265,
    // the seventh at 3 and 259.
    const FIField field = position == FISecondBit  ? FILengthFieldFromSecondBit(length)
                          : position == FIFifthBit ? FILengthFieldFromFifthBit(length)
                                                   : FILengthFieldFromSeventhBit(length);
    bits.WriteField(field.bits, field.width);
}

// Mirrors FIPutNonEmptyOctetStringLength: the position selects the set of forms, the prefix bits
// select the form, and the base is added back, so the result is at least 1. The bases must match
// those of the encoder. The sums are made in 64 bits where the 32-bit form could overflow.
uint64_t FIGetNonEmptyOctetStringLength(VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    uint64_t length = 0;
    if (position == FISecondBit)
    {
        if (!bits.ReadBit())
        {
            length = bits.ReadBits8(6) + 1u;
        }
        else
        {
            const bool wide = bits.ReadBit();
            // Five bits fill up the octet after the prefix, and their values are not looked at.
            // The count starts on the next octet.
            bits.SkipBits(5);
            length = wide ? bits.ReadBits32(32) + 321ull : bits.ReadBits8(8) + 65u;
        }
    }
    else if (position == FIFifthBit)
    {
        if (!bits.ReadBit())
        {
            length = bits.ReadBits8(3) + 1u;
        }
        else
        {
            const bool wide = bits.ReadBit();
            // From the fifth bit only two bits are left after the prefix, and they must be 00. The
            // count is read after this test.
            if (bits.ReadBits8(2) != 0)
            {
                if (wide)
                    VX5_THROW(VX5XMLException, L"Expected bit pattern '00' after bit pattern '11' when "
                                               L"decoding octet length. (C.23.3.3)");
                VX5_THROW(VX5XMLException, L"Expected bit pattern '00' after bit pattern '10' when decoding "
                                           L"octet length. (C.23.3.2)");
            }
            length = wide ? bits.ReadBits32(32) + 265ull : bits.ReadBits8(8) + 9u;
        }
    }
    else if (position == FISeventhBit)
    {
        if (!bits.ReadBit())
        {
            // A single bit remains in the octet, so the short form holds only the lengths 1 and 2.
            length = (bits.ReadBit() ? 1u : 0u) + 1u;
        }
        else
        {
            const bool wide = bits.ReadBit();
            // The two prefix bits end the octet here, so there is no padding to pass over before
            // the count.
            length = wide ? bits.ReadBits32(32) + 259ull : bits.ReadBits8(8) + 3u;
        }
    }
    else
    {
        VX5_THROW(VX5XMLException,
                  L"Expected to be reading the second, fifth or seventh bit before decoding the "
                  L"length of a non-empty octet string. (C.22.3, C.23.3, C.24.3)");
    }
    // Compared with the input before the length is returned, so that a caller does not start on
    // octets that cannot arrive.
    bits.CheckOctetsLeft(length);
    return length;
}

// --- Integers up to 2^20 ---

void FIPutIndex(VX5BitStream& bits, uint32_t value)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FISecondBit && position != FIThirdBit && position != FIFourthBit)
        VX5_THROW(VX5XMLException,
                  L"Expected to be writing second, third, or fourth bit when encoding integer "
                  L"between 1 and 2^20. (C.25, C.26, C.27, C.28)");
    if (value > FIMaxIndex)
        VX5_THROW(VX5XMLException,
                  L"Expected a value no greater than 2^20 when encoding integer between 1 and "
                  L"2^20. (C.25, C.26, C.27, C.28)");
    // Only the second-bit form has a pattern for 0. The other two start at 1, so the empty
    // string's index cannot be written from them.
    if (position == FIThirdBit && value == 0)
        VX5_THROW(VX5XMLException, L"Expected a value greater than zero when encoding an integer between 0 and "
                                   L"2^20 starting on the third bit. (C.27)");
    if (position == FIFourthBit && value == 0)
        VX5_THROW(VX5XMLException, L"Expected a value greater than zero when encoding an integer between 0 and "
                                   L"2^20 starting on the fourth bit. (C.28)");
    const FIField field = position == FISecondBit  ? FIIndexFieldFromSecondBit(value)
                          : position == FIThirdBit ? FIIndexFieldFromThirdBit(value)
                                                   : FIIndexFieldFromFourthBit(value);
    bits.WriteField(field.bits, field.width);
}

// Undoes FIPutIndex. The ranges follow on from each other without overlap, so each base is one
// more than the largest value of the shorter form. No table is consulted: the result is a number,
// not proof that an entry exists.
uint32_t FIGetIndex(VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    if (position == FISecondBit)
    {
        // From the second bit, 0 and 6 bits give 1 to 64, 10 and 13 bits give 65 to 8256, and 110
        // and 20 bits start at 8257.
        if (!bits.ReadBit())
            return bits.ReadBits8(6) + 1u;
        if (!bits.ReadBit())
            return bits.ReadBits16(13) + 65u;
        if (!bits.ReadBit())
            return bits.ReadBits32(20) + 8257u;
        // Three 1 bits have been read, and four more must follow: seven ones, filling the octet,
        // stand for index 0.
        if (bits.ReadBits8(4) != 0xF)
            VX5_THROW(VX5XMLException, L"Invalid bit sequence when reading integer. (C.25, C.26)");
        return 0;
    }
    if (position == FIThirdBit || position == FIFourthBit)
    {
        // The two starts share their prefixes and differ in the width left in the octet. From the
        // third bit the forms begin at 1, 33, 2081 and 526369, from the fourth at 1, 17, 1041 and
        // 263185.
        const bool third = position == FIThirdBit;
        if (!bits.ReadBit())
            return third ? bits.ReadBits8(5) + 1u : bits.ReadBits8(4) + 1u;
        // Both remaining prefix bits are read before either is tested: 100 is the second form, 101
        // the third, 110 the widest, and 111 is no index at all.
        const bool second = bits.ReadBit();
        const bool last = bits.ReadBit();
        if (!second && !last)
            return third ? bits.ReadBits16(11) + 33u : bits.ReadBits16(10) + 17u;
        if (!second)
            return third ? bits.ReadBits32(19) + 2081u : bits.ReadBits32(18) + 1041u;
        if (!last)
        {
            // Padding up to the octet's end and four bits into the next, so that the 20 bits after
            // it finish on an octet boundary from either start.
            bits.SkipBits(third ? 7 : 6);
            return bits.ReadBits32(20) + (third ? 526369u : 263185u);
        }
        if (third)
            VX5_THROW(VX5XMLException, L"Invalid bit sequence when reading integer. (C.27)");
        VX5_THROW(VX5XMLException, L"Invalid bit sequence when reading integer. (C.28)");
    }
    VX5_THROW(VX5XMLException,
              L"Expected to be reading second, third, or fourth bit when decoding integer between "
              L"1 and 2^20. (C.25, C.26, C.27, C.28)");
}

// --- Integers 1 to 256 ---

void FIPutSmallInteger(VX5BitStream& bits, uint32_t value)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFifthBit && position != FISeventhBit)
        VX5_THROW(
            VX5XMLException,
            L"Expected to be writing fifth or seventh bit when encoding integer between 1 and 256. (C.29)");
    if (value < 1 || value > 256)
        VX5_THROW(VX5XMLException,
                  L"Expected a value between 1 and 256 when encoding integer between 1 and 256. (C.29)");
    // Stored less one, so that 256 fits in eight bits as 255. Eight bits leave the position within
    // the octet unchanged, so a length can follow from the same fifth or seventh bit.
    bits.WriteBitField(static_cast<uint8_t>(value - 1), 8);
}

uint32_t FIGetSmallInteger(VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFifthBit && position != FISeventhBit)
        VX5_THROW(
            VX5XMLException,
            L"Expected to be reading fifth or seventh bit when decoding integer between 1 and 256. (C.29)");
    return bits.ReadBits8(8) + 1u;
}

// --- Octets ---

void FIPutOctets(VX5BitStream& bits, const std::string& octets)
{
    assert(bits.GetBitPosition() == 0);
    bits.WriteOctets(octets.data(), octets.size());
}

std::string FIGetOctets(VX5BitStream& bits, uint64_t count)
{
    std::string octets;
    FIGetOctets(bits, count, octets);
    return octets;
}

// Replaces what octets held. A caller that passes the same string again can reuse its room.
void FIGetOctets(VX5BitStream& bits, uint64_t count, std::string& octets)
{
    assert(bits.GetBitPosition() == 0);
    bits.CheckOctetsLeft(count);
    octets.clear();
    // In chunks: the string grows only with octets that actually arrived.
    while (octets.size() < count)
    {
        // A count of 150000 is read as 65536, 65536 and 18928 octets.
        const size_t chunk =
            static_cast<size_t>(std::min<uint64_t>(count - octets.size(), kOctetReserveLimit));
        const size_t done = octets.size();
        octets.resize(done + chunk);
        bits.ReadOctets(octets.data() + done, chunk);
    }
}

// --- Identifying strings or indexes ---

FILocalNameMap FINewLocalNameMap()
{
    FILocalNameMap names;
    // The empty name takes index 0, so the map's count is the next free index from the start.
    // FIPutIdentifyingStringOrIndex relies on that.
    names.Add(std::wstring(), 0u);
    return names;
}

void FIPutIdentifyingIndex(VX5BitStream& bits, uint32_t index)
{
    if (bits.GetBitPosition() != FIFirstBit)
        VX5_THROW(VX5XMLException, kWritingIdentifyingPosition);
    PutIndexAfterBitOne(bits, index);
}

void FIPutIdentifyingLiteral(VX5BitStream& bits, const std::wstring& text)
{
    if (bits.GetBitPosition() != FIFirstBit)
        VX5_THROW(VX5XMLException, kWritingIdentifyingPosition);
    // Converted ahead of the first bit, so that a failure here leaves no half-written literal.
    const std::string octets = ToIdentifyingOctets(text);
    bits.WriteBit(false);
    // The 0 bit before it puts the length on the second bit. An empty text is refused here, since
    // lengths start at 1: an empty name has to be written as index 0.
    FIPutNonEmptyOctetStringLength(bits, octets.size());
    FIPutOctets(bits, octets);
}

void FIPutIdentifyingStringOrIndex(VX5BitStream& bits, const std::wstring& text, FILocalNameMap& names)
{
    // Tested before the look-up, although both writers below test it too: otherwise a refused call
    // would already have given the name an index.
    if (bits.GetBitPosition() != FIFirstBit)
        VX5_THROW(VX5XMLException, kWritingIdentifyingPosition);
    // A full map takes no more names: they stay literal, and no index beyond 2^20 is ever written.
    const uint32_t found = names.FindOrAdd(
        text,
        [&names]
        { return names.GetCount() <= FIMaxIndex ? static_cast<uint32_t>(names.GetCount()) : FINoIndex; });
    // A name just added comes back as FINoIndex as well, so its first use is written literally and
    // only later uses cost the index.
    if (found != FINoIndex)
        FIPutIdentifyingIndex(bits, found);
    else
        FIPutIdentifyingLiteral(bits, text);
}

// A returned index leaves target untouched. No value means that a literal was decoded into target,
// and entering it in a table is left to the caller.
std::optional<uint32_t> FIGetIdentifyingStringOrIndex(VX5BitStream& bits, std::wstring& target)
{
    if (bits.GetBitPosition() != FIFirstBit)
        VX5_THROW(VX5XMLException, L"Expected to be reading the first bit of a byte before decoding an "
                                   L"identifying string or index.");
    if (bits.ReadBit())
        return FIGetIndex(bits);
    ReadIdentifyingLiteral(bits, target);
    return std::nullopt;
}

// --- Non-identifying strings or indexes ---

void FIRaiseNonIdentifyingIndex(VX5BitStream& bits, uint32_t index)
{
    // The position is tested first, so a wrong position is reported ahead of a wrong index.
    CheckNonIdentifyingWritePosition(bits);
    PutIndexAfterBitOne(bits, index);
    // Only the refusals above lead here.
    VX5_THROW(VX5XMLException, L"The non-identifying index encoder was asked to refuse an index it takes.");
}

void FIPutNonIdentifyingText(VX5BitStream& bits, const std::wstring& text, bool addToTable)
{
    // Also tested in FIPutNonIdentifyingUTF8, but here it comes before the conversion, so a wrong
    // position is reported without converting the text.
    CheckNonIdentifyingWritePosition(bits);
    FIPutNonIdentifyingUTF8(bits, VX5ToNarrow(text), addToTable);
}

void FIPutNonIdentifyingUTF8(VX5BitStream& bits, std::string_view octets, bool addToTable)
{
    CheckNonIdentifyingWritePosition(bits);
    // 0, the add-to-table bit, 00 (UTF-8) and the length that follows them.
    PutLiteralStart(bits, addToTable ? 0x4 : 0x0, 4, octets.size());
    // The prefix and length end with an octet from either start, so the octets can be written
    // whole. Empty octets do not get this far: PutLiteralStart raises on a length of 0.
    bits.WriteOctets(octets.data(), octets.size());
}

// Takes the path that raises the fitting message: the position first, then the algorithm number,
// then the length. The four bits 0x7 or 0x3 are the literal's 0, the add-to-table bit and 11 for
// an algorithm. The number less one takes the next eight bits.
void FIRaiseNonIdentifyingAlgorithmHeader(VX5BitStream& bits, FIAlgorithm algorithm, uint64_t octetCount,
                                          bool addToTable)
{
    CheckNonIdentifyingWritePosition(bits);
    const auto number = static_cast<uint32_t>(algorithm);
    if (number < 1 || number > 256)
    {
        // Refused by the small-integer encoder, after the bits before it, as it always has been.
        bits.WriteBitField(addToTable ? 0x7 : 0x3, 4);
        FIPutSmallInteger(bits, number);
    }
    else
    {
        // Refused by the length encoder, after the bits before it.
        PutLiteralStart(bits, ((addToTable ? 0x7u : 0x3u) << 8) | (number - 1u), 12, octetCount);
    }
    // Only the refusals above lead here.
    VX5_THROW(VX5XMLException, L"The algorithm header encoder was asked to refuse a header it takes.");
}

// Reads up to the literal's octets and leaves those to the caller, which finds their count and
// encoding in the header. The stream is then on an octet boundary.
FINonIdentifyingHeader FIGetNonIdentifyingHeader(VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFirstBit && position != FIThirdBit)
        VX5_THROW(VX5XMLException, L"Expected to be reading first or third bit when decoding non-identifying "
                                   L"name or index. (C.14, C.15)");
    FINonIdentifyingHeader header;
    // A 1 means that only an index follows, from the second or the fourth bit. The fields for
    // literals keep their defaults.
    if (bits.ReadBit())
    {
        header.isIndex = true;
        header.index = FIGetIndex(bits);
        return header;
    }
    header.addToTable = bits.ReadBit();
    // 00 is UTF-8 and 11 an encoding algorithm. The two patterns between them are refused before
    // any length is read.
    const uint8_t encoding = bits.ReadBits8(2);
    if (encoding == 0x1 || encoding == 0x2)
        VX5_THROW(VX5XMLException, L"We do not currently support UTF-16 or restricted alphabets. (C.19.3)");
    if (encoding == 0x0)
    {
        header.octetCount = FIGetNonEmptyOctetStringLength(bits);
        return header;
    }
    // The number comes ahead of the length and takes exactly eight bits, so the length still
    // starts on the fifth or the seventh bit.
    const uint32_t algorithm = FIGetSmallInteger(bits);
    header.octetCount = FIGetNonEmptyOctetStringLength(bits);
    // The octet can hold any number from 1 to 256, so it is tested before the cast. The test is a
    // range: an algorithm added to the enumeration outside Short to Double stays refused until
    // this changes.
    if (algorithm < static_cast<uint32_t>(FIAlgorithm::Short) ||
        algorithm > static_cast<uint32_t>(FIAlgorithm::Double))
        VX5_THROW(VX5XMLException, L"Unknown encoding algorithm. (Section 10)");
    header.algorithm = static_cast<FIAlgorithm>(algorithm);
    return header;
}

// --- Built-in encoding algorithms ---

uint32_t FIAlgorithmItemOctets(FIAlgorithm algorithm)
{
    switch (algorithm)
    {
    case FIAlgorithm::Short:
        return 2;
    case FIAlgorithm::Int:
    case FIAlgorithm::Float:
        return 4;
    case FIAlgorithm::Long:
    case FIAlgorithm::Double:
        return 8;
    case FIAlgorithm::Boolean:
        // Boolean items are single bits, so no octet size fits. 0 tells callers to use the boolean
        // functions below instead.
        return 0;
    }
    return 0;
}

uint64_t FIGetAlgorithmItemCount(FIAlgorithm algorithm, uint64_t octetCount)
{
    const uint32_t itemOctets = FIAlgorithmItemOctets(algorithm);
    // Boolean must not be passed: its size of 0 would be the divisor in the next step.
    assert(itemOctets != 0);
    if (octetCount % itemOctets != 0)
    {
        switch (algorithm)
        {
        case FIAlgorithm::Short:
            VX5_THROW(VX5XMLException, L"Size of shorts must be divisible by 2.");
        case FIAlgorithm::Int:
            VX5_THROW(VX5XMLException, L"Size of ints must be divisible by 4.");
        case FIAlgorithm::Long:
            VX5_THROW(VX5XMLException, L"Size of longs must be divisible by 8.");
        case FIAlgorithm::Float:
            VX5_THROW(VX5XMLException, L"Size of floats must be divisible by 4.");
        case FIAlgorithm::Double:
            VX5_THROW(VX5XMLException, L"Size of doubles must be divisible by 8.");
        case FIAlgorithm::Boolean:
            break; // its items are bits: refused by the assertion above
        }
    }
    // Exact after the test above: 12 octets of Int are 3 items.
    return octetCount / itemOctets;
}

uint64_t FIBooleanOctetCount(uint64_t items)
{
    // Four bits for the unused count plus one per item, rounded up to octets: 0 to 4 items take
    // one octet, 5 take two.
    return (items + 11) / 8;
}

uint32_t FIBooleanUnusedBits(uint64_t items)
{
    // What the count and the items leave free in the last octet: 4 for no items, 3 for one, 0 for
    // four and 7 for five.
    return static_cast<uint32_t>(7 - ((items + 3) % 8));
}

// The reverse of the two functions above: 2 octets with 7 unused bits hold 5 items. The tests run
// in an order that keeps 8 * octetCount - 4 from wrapping at either end. The last one then matters
// only for a single octet, which cannot have more than 4 unused bits.
uint64_t FIGetBooleanItemCount(uint64_t octetCount, uint32_t unusedBits)
{
    // The first four bits hold the unused count, so 8 L - 4 bits remain for items and padding.
    if (unusedBits > 7 || octetCount == 0 || octetCount > (UINT64_MAX - 4) / 8 ||
        8 * octetCount - 4 < unusedBits)
        VX5_THROW(VX5XMLException, L"Invalid count of unused bits in a boolean value. (Section 10)");
    return 8 * octetCount - 4 - unusedBits;
}

// --- Document header ---

void FIPutDocumentHeader(VX5BitStream& bits)
{
    // The header is five octets, E0 00 00 01 00, so what follows it starts on the first bit of an
    // octet.
    bits.WriteBits16(0xE000, 16);
    bits.WriteBits16(1, 16);
    bits.WriteBit(false);        // padding
    bits.WriteBitField(0x00, 7); // no optional components
}

void FIGetDocumentHeader(VX5BitStream& bits)
{
    if (bits.ReadBits16(16) != 0xE000)
        VX5_THROW(VX5XMLException, L"Fast Infoset document does not start with bit-pattern 1110000000000000");
    if (bits.ReadBits16(16) != 1)
        VX5_THROW(VX5XMLException, L"Fast Infoset document is not a version 1 document");
    if (bits.ReadBit())
        VX5_THROW(VX5XMLException, L"Expected padding bit after version number");
    // Each of the seven bits announces an optional component that would come before the content.
    // None is read here, so a set bit has to end the reading.
    if (bits.ReadBits8(7) != 0)
        VX5_THROW(VX5XMLException, L"Fast Infoset document specifies optional parameters");
}
