// FINameWriter: look-ups of local names and the octets of their indexes, worked out once.
#include "vx5/xml/FINameWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <cassert>
#include <string>

FINameWriter::FINameWriter()
{
    m_names.Add(std::wstring_view(), 0u);
    AddIndexEntry(std::wstring_view(), 0);
}

void FINameWriter::AddIndexEntry(std::wstring_view name, uint32_t index)
{
    // Bit 1 and the index from the second bit: one, two or three whole octets.
    const FIField field = FIIndexFieldFromSecondBit(index);
    IndexEntry entry;
    entry.name = name;
    entry.octets = static_cast<uint32_t>((uint64_t{1} << field.width) | field.bits);
    entry.width = static_cast<uint8_t>(field.width + 1);
    assert(entry.width % 8 == 0);
    m_entries.push_back(entry);
}

void FINameWriter::PutLookedUp(VX5BitStream& bits, std::wstring_view name)
{
    if (bits.GetBitPosition() != FIFirstBit)
    {
        FIPutIdentifyingLiteral(bits, std::wstring(name)); // raises the encoder's own message
        return;
    }
    // A full table takes no more names: they stay literal, and no index beyond 2^20 is written.
    uint32_t added = FINoIndex;
    const uint32_t found = m_names.FindOrAdd(name,
                                             [&]
                                             {
                                                 if (m_names.GetCount() > FIMaxIndex)
                                                     return FINoIndex;
                                                 added = static_cast<uint32_t>(m_names.GetCount());
                                                 return added;
                                             });
    if (added != FINoIndex)
        AddIndexEntry(name, added);
    const uint32_t index = found != FINoIndex ? found : added;
    if (m_previous != FINoIndex && index != FINoIndex)
        m_entries[m_previous].next = index;
    m_previous = index;
    if (found != FINoIndex)
    {
        const IndexEntry& entry = m_entries[found];
        bits.WriteField(entry.octets, entry.width);
        return;
    }
    // A new name, whose index serves the next time, or one the full table has no room for.
    FIPutIdentifyingLiteral(bits, std::wstring(name));
}
