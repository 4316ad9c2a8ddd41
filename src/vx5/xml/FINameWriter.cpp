// FINameWriter: look-ups of local names and the octets of their indexes, worked out once.
#include "vx5/xml/FINameWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <cassert>
#include <string>
#include <utility>

FINameWriter::FINameWriter()
{
    // The empty name's octets, with data: an entry without data stands for a name without octets.
    const std::string_view empty("", 0);
    m_names.Add(empty, 0u);
    AddIndexEntry(empty, 0);
}

void FINameWriter::AddIndexEntry(std::string_view octets, uint32_t index)
{
    // Bit 1 and the index from the second bit: one, two or three whole octets.
    const FIField field = FIIndexFieldFromSecondBit(index);
    IndexEntry entry;
    entry.octets = octets;
    entry.field = static_cast<uint32_t>((uint64_t{1} << field.width) | field.bits);
    entry.width = static_cast<uint8_t>(field.width + 1);
    assert(entry.width % 8 == 0);
    m_entries.push_back(entry);
}

uint32_t FINameWriter::NextIndex() const
{
    // A full table takes no more names: they stay literal, and no index beyond 2^20 is written.
    return m_entries.size() > FIMaxIndex ? FINoIndex : static_cast<uint32_t>(m_entries.size());
}

FINameWriter::Lookup FINameWriter::FindOrAdd(std::string_view octets)
{
    uint32_t added = FINoIndex;
    const uint32_t found = m_names.FindOrAdd(octets,
                                             [&]
                                             {
                                                 added = NextIndex();
                                                 return added;
                                             });
    if (found != FINoIndex)
        return {found, false};
    if (added != FINoIndex)
        AddIndexEntry(octets, added);
    return {added, added != FINoIndex};
}

FINameWriter::Lookup FINameWriter::FindOrAddWithoutOctets(const std::wstring& text)
{
    const uint32_t found = m_namesWithoutOctets.Find(text);
    if (found != FINoIndex)
        return {found, false};
    Lookup lookup{FINoIndex, false};
    if (VX5XMLNameRecord::OctetCount(text) != VX5XMLNameRecord::NoOctets)
    {
        std::string octets = VX5ToNarrow(text);
        lookup.index = m_names.Find(octets);
        if (lookup.index == FINoIndex && NextIndex() != FINoIndex)
            lookup = FindOrAdd(m_octetsOfTexts.emplace_back(std::move(octets)));
    }
    else if ((lookup.index = NextIndex()) != FINoIndex)
    {
        lookup.added = true;
        AddIndexEntry(std::string_view(), lookup.index);
    }
    if (lookup.index != FINoIndex)
        m_namesWithoutOctets.Add(text, lookup.index);
    return lookup;
}

void FINameWriter::PutLookedUp(VX5BitStream& bits, const VX5XMLName& name, std::string_view octets)
{
    if (bits.GetBitPosition() != FIFirstBit)
    {
        FIPutIdentifyingLiteral(bits, name.GetText()); // raises the encoder's own message
        return;
    }
    const Lookup lookup = octets.data() ? FindOrAdd(octets) : FindOrAddWithoutOctets(name.GetText());
    if (m_previous != FINoIndex && lookup.index != FINoIndex)
        m_entries[m_previous].next = lookup.index;
    m_previous = lookup.index;
    if (lookup.index != FINoIndex && !lookup.added)
    {
        const IndexEntry& entry = m_entries[lookup.index];
        bits.WriteField(entry.field, entry.width);
        return;
    }
    // A new name, whose index serves the next time, or one the full table has no room for.
    FIPutIdentifyingLiteral(bits, name.GetText());
}
