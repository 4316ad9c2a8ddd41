// VX5FastInfosetPrimitives: the bit-level encodings of the Fast Infoset subset the system reads and writes.
#pragma once

#include "vx5/VX5BitStream.h"
#include "vx5/xml/FIIndexTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>


/*
 The integer, length, string and value encodings that the Fast Infoset reader and writer share,
 the document header, and the sizes of the built-in encoding algorithms. Every operation works on
 a big-endian VX5BitStream from its current bit position and uses the form that belongs to that
 position; a position without a form raises VX5XMLException, as does every malformed encoding.
 Failures of the bit stream itself (reading past the end of the input) pass through as
 VX5Exception.

 Decoders trust nothing they read: a length is checked against what is left of the input before
 anything is allocated for it, and an index is answered for the caller to check against its
 table. The vocabulary tables themselves belong to the reader and the writer, except the writer's
 local-name map, which the identifying-string encoder fills.
*/

// Bit positions at which the encodings may start (0 is the first, most significant bit).
constexpr uint8_t FIFirstBit = 0;
constexpr uint8_t FISecondBit = 1;
constexpr uint8_t FIThirdBit = 2;
constexpr uint8_t FIFourthBit = 3;
constexpr uint8_t FIFifthBit = 4;
constexpr uint8_t FISeventhBit = 6;

// The largest integer (table index) the integer encodings are used for.
constexpr uint32_t FIMaxIndex = 1u << 20;
// The four bits 1111 that end a list of attributes, an element and the document.
constexpr uint8_t FITerminator = 0x0F;
constexpr uint32_t FITerminatorBits = 4;

// The built-in encoding algorithms used for typed values, by their table index.
enum class FIAlgorithm : uint32_t
{
    Short = 3,
    Int = 4,
    Long = 5,
    Boolean = 6,
    Float = 7,
    Double = 8,
};

// One encoding as a field of bits, the first bit written the most significant of its width
// (VX5BitStream::WriteField writes it in one step).
struct FIField
{
    uint64_t bits = 0;
    uint32_t width = 0;
};

// The integer encoding of an index (at most 2^20) from the second bit (where 0 is the zero
// code), and, for 1 or more, from the third and the fourth bit. Other values are the callers' to refuse.
inline FIField FIIndexFieldFromSecondBit(uint32_t value)
{
    if (value == 0)
        return {0x7F, 7}; // the zero code 1111111
    if (value <= 64)
        return {value - 1u, 7}; // 0 and 6 bits
    if (value <= 8256)
        return {(uint64_t{0x2} << 13) | (value - 65u), 15}; // 10 and 13 bits
    return {(uint64_t{0x6} << 20) | (value - 8257u), 23}; // 110 and 20 bits
}
inline FIField FIIndexFieldFromThirdBit(uint32_t value)
{
    if (value <= 32)
        return {value - 1u, 6}; // 0 and 5 bits
    if (value <= 2080)
        return {(uint64_t{0x4} << 11) | (value - 33u), 14}; // 100 and 11 bits
    if (value <= 526368)
        return {(uint64_t{0x5} << 19) | (value - 2081u), 22}; // 101 and 19 bits
    return {(uint64_t{0x300} << 20) | (value - 526369u), 30}; // 110 0000000 and 20 bits
}
inline FIField FIIndexFieldFromFourthBit(uint32_t value)
{
    if (value <= 16)
        return {value - 1u, 5}; // 0 and 4 bits
    if (value <= 1040)
        return {(uint64_t{0x4} << 10) | (value - 17u), 13}; // 100 and 10 bits
    if (value <= 263184)
        return {(uint64_t{0x5} << 18) | (value - 1041u), 21}; // 101 and 18 bits
    return {(uint64_t{0x180} << 20) | (value - 263185u), 29}; // 110 000000 and 20 bits
}
// The encoding of a non-empty octet string's length (1 or more, at most 2^32 - 1 above the
// form's base) from the second, fifth and seventh bit.
inline FIField FILengthFieldFromSecondBit(uint64_t length)
{
    if (length <= 64)
        return {length - 1u, 7}; // 0 and 6 bits
    if (length <= 320)
        return {(uint64_t{0x40} << 8) | (length - 65u), 15}; // 1000000 and 8 bits
    return {(uint64_t{0x60} << 32) | (length - 321u), 39}; // 1100000 and 32 bits
}
inline FIField FILengthFieldFromFifthBit(uint64_t length)
{
    if (length <= 8)
        return {length - 1u, 4}; // 0 and 3 bits
    if (length <= 264)
        return {(uint64_t{0x8} << 8) | (length - 9u), 12}; // 1000 and 8 bits
    return {(uint64_t{0xC} << 32) | (length - 265u), 36}; // 1100 and 32 bits
}
inline FIField FILengthFieldFromSeventhBit(uint64_t length)
{
    if (length <= 2)
        return {length - 1u, 2}; // 0 and 1 bit
    if (length <= 258)
        return {(uint64_t{0x2} << 8) | (length - 3u), 10}; // 10 and 8 bits
    return {(uint64_t{0x3} << 32) | (length - 259u), 34}; // 11 and 32 bits
}
// The field of prefix (width bits) followed by field.
inline FIField FIJoin(uint64_t prefix, uint32_t width, FIField field)
{
    return {(prefix << field.width) | field.bits, width + field.width};
}

// --- Lengths of non-empty octet strings: on the second, fifth or seventh bit, ending on an
// octet boundary; the octets follow. ---

void FIPutNonEmptyOctetStringLength(VX5BitStream& bits, uint64_t length);
// Answers a length of 1 or more that the input is known to hold (VX5BitStream::CheckOctetsLeft).
uint64_t FIGetNonEmptyOctetStringLength(VX5BitStream& bits);

// --- Integers up to 2^20: on the second, third or fourth bit, ending on an octet boundary;
// 0 only on the second bit. ---

void FIPutIndex(VX5BitStream& bits, uint32_t value);
uint32_t FIGetIndex(VX5BitStream& bits);

// --- Integers 1 to 256 (encoding-algorithm indexes): on the fifth or seventh bit, 8 bits. ---

void FIPutSmallInteger(VX5BitStream& bits, uint32_t value);
uint32_t FIGetSmallInteger(VX5BitStream& bits);

// --- Octets, at an octet boundary ---

void FIPutOctets(VX5BitStream& bits, const std::string& octets);
// Reads count octets; memory grows with what actually arrives, never with count alone.
std::string FIGetOctets(VX5BitStream& bits, uint64_t count);
// The same into octets, whose room is used again (for decoders that read many values).
void FIGetOctets(VX5BitStream& bits, uint64_t count, std::string& octets);

// --- Identifying strings or indexes (local names), on the first bit ---

// The writer's local names: text to index, shared by element and attribute names.
using FILocalNameMap = FIIndexTable<std::wstring, FIWideTextHash, FIWideTextEqual>;
// A local-name map holding only the empty text, at index 0.
FILocalNameMap FINewLocalNameMap();

// Writes the index when names knows the text; otherwise the UTF-8 literal, and the text gets
// the next index (while the map has room for indexes up to 2^20).
void FIPutIdentifyingStringOrIndex(VX5BitStream& bits, const std::wstring& text, FILocalNameMap& names);
// Bit 1 and the index on the second bit (0 is the empty string).
void FIPutIdentifyingIndex(VX5BitStream& bits, uint32_t index);
// Bit 0, the UTF-8 octet count on the second bit, the octets.
void FIPutIdentifyingLiteral(VX5BitStream& bits, const std::wstring& text);
// Answers the index, or none when a literal was read; a literal is decoded into target (which
// is left alone for an index).
std::optional<uint32_t> FIGetIdentifyingStringOrIndex(VX5BitStream& bits, std::wstring& target);

// --- Non-identifying strings or indexes (attribute values on the first bit, character chunks on
// the third) ---

// Bit 1 and the index on the next bit (on the fourth bit, from 1).
inline void FIPutNonIdentifyingIndex(VX5BitStream& bits, uint32_t index);
// A UTF-8 literal: bit 0, the add-to-table bit, 00, the octet count and the octets.
void FIPutNonIdentifyingText(VX5BitStream& bits, const std::wstring& text, bool addToTable);
// The same literal of a text already encoded as UTF-8.
void FIPutNonIdentifyingUTF8(VX5BitStream& bits, std::string_view octets, bool addToTable);
// A typed literal up to its items: bit 0, the add-to-table bit, 11, the algorithm and the octet
// count. The caller writes the octetCount octets of items after it.
inline void FIPutNonIdentifyingAlgorithmHeader(VX5BitStream& bits, FIAlgorithm algorithm, uint64_t octetCount,
                                        bool addToTable);

// What the start of a non-identifying string or index announced.
struct FINonIdentifyingHeader
{
    // True: index names a table entry and nothing of the value follows.
    bool isIndex = false;
    uint32_t index = 0;
    // Literal: the value becomes the table's next entry.
    bool addToTable = false;
    // Literal: the built-in algorithm of its items, or none for UTF-8 text.
    std::optional<FIAlgorithm> algorithm;
    // Literal: the octets that follow, at an octet boundary; the input is known to hold them.
    uint64_t octetCount = 0;
};

// Reads an index, or a literal up to its octets (which the caller reads next).
FINonIdentifyingHeader FIGetNonIdentifyingHeader(VX5BitStream& bits);

// --- Built-in encoding algorithms ---

// Octets per item of a fixed-size algorithm; 0 for boolean, whose items are bits.
uint32_t FIAlgorithmItemOctets(FIAlgorithm algorithm);
// Items in a fixed-size algorithm's value of octetCount octets; raises when the count does not
// divide into whole items ("Size of ints must be divisible by 4.").
uint64_t FIGetAlgorithmItemCount(FIAlgorithm algorithm, uint64_t octetCount);
// Octets of a boolean value of n items: (n + 11) / 8, the 4-bit unused count included.
uint64_t FIBooleanOctetCount(uint64_t items);
// Unused bits in the last octet of a boolean value of n items: 7 - ((n + 3) mod 8).
uint32_t FIBooleanUnusedBits(uint64_t items);
// Items in a boolean value of octetCount octets whose last unusedBits bits are unused; raises
// when the unused count is above 7 or more than the octets hold.
uint64_t FIGetBooleanItemCount(uint64_t octetCount, uint32_t unusedBits);

// --- Document header: E0 00 00 01 00, version 1 without optional components ---

void FIPutDocumentHeader(VX5BitStream& bits);
// Reads the five header octets and raises when they are not exactly the header above.
void FIGetDocumentHeader(VX5BitStream& bits);

// --- The value encoders the writer runs for every value, in line ---

// What the two encoders above do where they refuse (a position, an index, an algorithm or a
// length they do not take): write what comes before the refused part and raise its message.
[[noreturn]] void FIRaiseNonIdentifyingIndex(VX5BitStream& bits, uint32_t index);
[[noreturn]] void FIRaiseNonIdentifyingAlgorithmHeader(VX5BitStream& bits, FIAlgorithm algorithm,
                                                       uint64_t octetCount, bool addToTable);

inline void FIPutNonIdentifyingIndex(VX5BitStream& bits, uint32_t index)
{
    const uint8_t position = bits.GetBitPosition();
    if (index > FIMaxIndex || !(position == FIFirstBit || (position == FIThirdBit && index != 0)))
        FIRaiseNonIdentifyingIndex(bits, index);
    // Bit 1, then the index from the second or the fourth bit.
    const FIField field =
        position == FIFirstBit ? FIIndexFieldFromSecondBit(index) : FIIndexFieldFromFourthBit(index);
    bits.WriteField((uint64_t{1} << field.width) | field.bits, field.width + 1);
}

inline void FIPutNonIdentifyingAlgorithmHeader(VX5BitStream& bits, FIAlgorithm algorithm, uint64_t octetCount,
                                               bool addToTable)
{
    const uint8_t position = bits.GetBitPosition();
    const auto number = static_cast<uint32_t>(algorithm);
    const bool first = position == FIFirstBit;
    // The longest length of the form that follows: 2^32 - 1 above the base of its widest.
    const uint64_t longest = (first ? 265u : 259u) + uint64_t{0xFFFFFFFF};
    if (!(first || position == FIThirdBit) || number < 1 || number > 256 || octetCount == 0 || octetCount > longest)
        FIRaiseNonIdentifyingAlgorithmHeader(bits, algorithm, octetCount, addToTable);
    // 0, the add-to-table bit, 11, the algorithm less one in 8 bits, and the length from the
    // fifth or the seventh bit.
    const uint64_t prefix = ((addToTable ? 0x7u : 0x3u) << 8) | (number - 1u);
    const FIField length = first ? FILengthFieldFromFifthBit(octetCount) : FILengthFieldFromSeventhBit(octetCount);
    bits.WriteField((prefix << length.width) | length.bits, 12 + length.width);
}
