// VX5SavedGame: the saved-game header written and read field by field, and the game id lookup.
#include "vx5/VX5SavedGame.h"

#include "platform/PlatformResources.h"
#include "vx5/VX5BitStream.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF16Strings.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <ios>
#include <limits>
#include <span>
#include <sstream>
#include <utility>

namespace
{
// "RGMH" as the little-endian 32-bit value whose bytes are R, G, M, H.
constexpr uint32_t kMagic = 0x484D4752;
// Write stores this value and Read accepts no other, so the thumbnail's bytes start directly after
// the header.
constexpr uint64_t kThumbnailOffset = 0;
// The thumbnail is read in chunks of this size, so that a stream whose length cannot be found
// never makes the reader allocate more than it has delivered plus one chunk.
constexpr size_t kThumbnailChunk = 64 * 1024;

const char* const kNotVersion1 = "Invalid saved game; saved game header is not version 1.";
const char* const kInvalidSize = "Invalid saved game; saved game header is an invalid size.";
const char* const kOffsetNotZero =
    "Invalid saved game; only saved games with a screenshot-offset of zero are supported.";
const char* const kHeaderCut = "Invalid saved game; the file ends inside the saved game header.";
const char* const kThumbnailTooLarge =
    "Invalid saved game; the thumbnail is larger than the rest of the file.";
const char* const kThumbnailCut = "Invalid saved game; the file ends inside the thumbnail.";

const char* const kResourceName = "__GDF_XML";
const char* const kResourceType = "DATA";

// The standard stream buffer seeks return this position on failure. Read compares with it to learn
// whether it has a place to go back to.
const std::streambuf::pos_type kNoPosition = std::streambuf::pos_type(std::streambuf::off_type(-1));

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The units a text field stores: at most one less than the field holds, and a cut never keeps
// the first half of a surrogate pair without its second.
std::u16string StoredUnits(const std::wstring& text)
{
    // The last unit of a field stays zero, which is where Read ends the text. With a pair in units
    // 1022 and 1023, keeping 1023 units would leave the high half alone, so only 1022 are kept.
    // Indexing units[kKept] is valid because this branch needs more than kKept units.
    constexpr size_t kKept = VX5SavedGame::TextUnits - 1;
    std::u16string units = VX5ToUTF16(text);
    if (units.size() > kKept)
    {
        const bool splitsPair = IsHighSurrogate(units[kKept - 1]) && IsLowSurrogate(units[kKept]);
        units.resize(splitsPair ? kKept - 1 : kKept);
    }
    return units;
}

void CheckTextNumber(uint32_t number)
{
    // Numbers start at 1, so zero is refused as well: the callers index with number - 1, which
    // would wrap to 4294967295 for an unsigned zero.
    if (number < 1 || number > VX5SavedGame::TextCount)
        VX5_THROW(VX5Exception, L"A saved game has texts 1 to 4 only");
}
} // namespace

const std::wstring& VX5SavedGame::GetText(uint32_t number) const
{
    CheckTextNumber(number);
    return m_texts[number - 1];
}

void VX5SavedGame::SetText(uint32_t number, const std::wstring& text)
{
    CheckTextNumber(number);
    m_texts[number - 1] = text;
}

void VX5SavedGame::Write(std::ostream& out) const
{
    // The size field has 32 bits, and a larger count would lose its high bits in the cast below.
    // Testing first means a refused record puts no byte on the stream.
    if (m_thumbnail.size() > std::numeric_limits<uint32_t>::max())
        VX5_THROW(VX5SavedGameException, "A saved game's thumbnail must be smaller than 4 GiB.");
    std::streambuf* buffer = out.rdbuf();
    if (buffer == nullptr)
        VX5_THROW(VX5Exception, L"A saved game can not be written to a stream without a buffer");

    VX5BitStream bits;
    bits.InitOverBuffer(buffer, false);
    bits.WriteBits32(kMagic, 32);
    bits.WriteBits32(HeaderVersion, 32);
    // The fields must add up to this size: 24 bytes up to and including the thumbnail size, 16 for
    // the game id, and 4 * 1024 * 2 = 8192 for the texts, 8232 in all.
    bits.WriteBits32(HeaderSize, 32);
    bits.WriteBits64(kThumbnailOffset, 64);
    bits.WriteBits32(static_cast<uint32_t>(m_thumbnail.size()), 32);

    // The id goes out member by member, in the order and widths in which Read takes it back.
    bits.WriteBits32(m_gameId.Data1, 32);
    bits.WriteBits16(m_gameId.Data2, 16);
    bits.WriteBits16(m_gameId.Data3, 16);
    for (const uint8_t byte : m_gameId.Data4)
        bits.WriteBits8(byte);

    for (const std::wstring& text : m_texts)
    {
        const std::u16string units = StoredUnits(text);
        // A field is always written at full length, with zeros after the text, so that the next
        // one starts at a fixed place.
        for (uint32_t i = 0; i < TextUnits; ++i)
            bits.WriteBits16(i < units.size() ? static_cast<uint16_t>(units[i]) : 0, 16);
    }

    bits.WriteOctets(reinterpret_cast<const char*>(m_thumbnail.data()), m_thumbnail.size());
    bits.FlushByte();
}

bool VX5SavedGame::Read(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        VX5_THROW(VX5Exception, L"A saved game can not be read from a stream without a buffer");
    // Taken before the first read, since the way back for a stream without the magic depends on
    // it. A failure here matters only if that way back is needed.
    const std::streambuf::pos_type start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    VX5BitStream bits(buffer, false);

    // Fewer than four bytes can not hold the magic: such a stream has no header either.
    bool magic = false;
    try
    {
        magic = bits.ReadBits32(32) == kMagic;
    }
    catch (const VX5Exception&)
    {
        magic = false;
    }
    if (!magic)
    {
        // The test above has consumed bytes, so returning false requires a seek back. A stream
        // that cannot seek still reads normally when it has the magic, but raises here when it
        // does not.
        if (start == kNoPosition || buffer->pubseekpos(start, std::ios_base::in) != start)
            VX5_THROW(VX5SavedGameException,
                      "Could not return to the start of a file without a saved game header.");
        return false;
    }

    // Everything is read into a new record, which replaces this one only when all of it arrived.
    VX5SavedGame read;
    uint32_t thumbnailSize = 0;
    try
    {
        if (bits.ReadBits32(32) != HeaderVersion)
            VX5_THROW(VX5SavedGameException, kNotVersion1);
        if (bits.ReadBits32(32) != HeaderSize)
            VX5_THROW(VX5SavedGameException, kInvalidSize);
        if (bits.ReadBits64(64) != kThumbnailOffset)
            VX5_THROW(VX5SavedGameException, kOffsetNotZero);
        thumbnailSize = bits.ReadBits32(32);

        read.m_gameId.Data1 = bits.ReadBits32(32);
        read.m_gameId.Data2 = bits.ReadBits16(16);
        read.m_gameId.Data3 = bits.ReadBits16(16);
        for (uint8_t& byte : read.m_gameId.Data4)
            byte = bits.ReadBits8(8);

        for (std::wstring& text : read.m_texts)
        {
            // All 1024 units are consumed even when the text ends early; stopping at the zero
            // would leave the next field misaligned.
            std::u16string units(TextUnits, u'\0');
            for (char16_t& unit : units)
                unit = static_cast<char16_t>(bits.ReadBits16(16));
            // The text ends at the first zero: units 'A', 'B', 0, 'C' give "AB". A field without a
            // zero keeps all 1024 units.
            const size_t end = units.find(u'\0');
            if (end != std::u16string::npos)
                units.resize(end);
            text = VX5FromUTF16(units);
        }
    }
    catch (const VX5SavedGameException&)
    {
        // VX5SavedGameException derives from VX5Exception, so without this earlier handler the
        // next one would replace the exact reason with kHeaderCut.
        throw;
    }
    catch (const VX5Exception&)
    {
        VX5_THROW(VX5SavedGameException, kHeaderCut);
    }

    try
    {
        // The size comes from the file, so it is held against what is left before any memory is
        // taken for it.
        bits.CheckOctetsLeft(thumbnailSize);
    }
    catch (const VX5Exception&)
    {
        VX5_THROW(VX5SavedGameException, kThumbnailTooLarge);
    }
    try
    {
        while (read.m_thumbnail.size() < thumbnailSize)
        {
            const size_t have = read.m_thumbnail.size();
            // The last chunk is only the remainder: 150000 bytes arrive as 65536, 65536 and 18928.
            const size_t chunk = std::min(kThumbnailChunk, static_cast<size_t>(thumbnailSize) - have);
            read.m_thumbnail.resize(have + chunk);
            bits.ReadOctets(reinterpret_cast<char*>(read.m_thumbnail.data() + have), chunk);
        }
    }
    catch (const VX5Exception&)
    {
        VX5_THROW(VX5SavedGameException, kThumbnailCut);
    }

    *this = std::move(read);
    return true;
}

bool VX5SavedGame::ReadGameId()
{
    std::span<const uint8_t> resource;
    // An empty resource counts as a missing one, so the document reader is not given an empty
    // text.
    if (!PlatformFindResource(kResourceName, kResourceType, resource) || resource.empty())
        return false;

    // The length is passed because resource data need not end in a zero.
    std::istringstream in(std::string(reinterpret_cast<const char*>(resource.data()), resource.size()));
    VX5XMLTree document;
    document.ReadStream(in);
    const VX5XMLTree* definition = document.FindChild(L"GameDefinition", false);
    if (definition == nullptr)
        return false;
    const VX5XMLDataAny* id = definition->GetAttribute(L"gameID");
    if (id == nullptr)
        return false;
    const OwnedPtr<std::wstring> text = id->GetText();
    // A text that is not a GUID leaves the all-zero id.
    VX5StringToGUID(VX5ToNarrow(*text.Get()), m_gameId);
    return true;
}
