// FINameWriter: the Fast Infoset writer's local names, each resolved to its index and octets once.
#pragma once

#include "vx5/VX5BitStream.h"
#include "vx5/xml/FIIndexTable.h"

#include <cstdint>
#include <string_view>
#include <vector>

/*
 Writes local names (of elements and attributes alike) as identifying strings or indexes from the
 first bit, exactly as FIPutIdentifyingStringOrIndex does with one local-name map: a name met
 before costs its index, a new one is written literally and gets the next index while indexes up
 to 2^20 remain; the empty name is index 0. The octets of each name's index are worked out once,
 when the name gets it, so that a name met again is one look-up and a copy of one to three octets.

 A document repeats the same sequences of names (an element, its attributes, its children, the
 next element of the same kind), so each name remembers the one that came after it last time,
 and the next name is first compared with that one: the same text object, or an equal text, is
 its index without hashing. Anything else is looked up in the table.

 The table refers to the names it is given: they must not change while a document is written.
 Anywhere but the first bit of an octet raises VX5XMLException and records nothing.
*/
class FINameWriter
{
public:
    FINameWriter();

    FINameWriter(const FINameWriter&) = delete;
    FINameWriter& operator=(const FINameWriter&) = delete;

    void Put(VX5BitStream& bits, std::wstring_view name)
    {
        if (bits.GetBitPosition() == 0 && m_previous != FINoIndex)
        {
            const uint32_t predicted = m_entries[m_previous].next;
            if (predicted != FINoIndex)
            {
                const IndexEntry& entry = m_entries[predicted];
                const std::wstring_view known = entry.name;
                if ((known.data() == name.data() && known.size() == name.size()) || FIWideTextEqual()(known, name))
                {
                    m_previous = predicted;
                    bits.WriteField(entry.octets, entry.width);
                    return;
                }
            }
        }
        PutLookedUp(bits, name);
    }

private:
    // One index: its name, its octets (bit 1 and the index from the second bit, as one field of
    // width bits) and the index of the name that followed it last time (FINoIndex before any).
    struct IndexEntry
    {
        std::wstring_view name;
        uint32_t next = FINoIndex;
        uint32_t octets = 0;
        uint8_t width = 0;
    };
    // Put for a name other than the one expected: looked up in the table, added when new.
    void PutLookedUp(VX5BitStream& bits, std::wstring_view name);
    void AddIndexEntry(std::wstring_view name, uint32_t index);

    using Names = FIIndexTable<std::wstring_view, FIWideTextHash, FIWideTextEqual>;
    Names m_names;
    // By index.
    std::vector<IndexEntry> m_entries;
    // The index of the name written last; FINoIndex before the first and after a literal that got none.
    uint32_t m_previous = FINoIndex;
};
