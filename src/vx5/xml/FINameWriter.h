// FINameWriter: the Fast Infoset writer's local names, each resolved to its index and octets once.
#pragma once

#include "vx5/VX5BitStream.h"
#include "vx5/xml/FIIndexTable.h"
#include "vx5/xml/VX5XMLName.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

/*
 Writes local names (of elements and attributes alike) as identifying strings or indexes from the
 first bit, exactly as FIPutIdentifyingStringOrIndex does with one local-name map: a name met
 before costs its index, a new one is written literally and gets the next index while indexes up
 to 2^20 remain; the empty name is index 0. The octets of each name's index are worked out once,
 when the name gets it, so that a name met again is one look-up and a copy of one to three octets.

 Names are found by the UTF-8 octets they keep (VX5XMLName::GetOctets), which lie in the block a
 name's pointer leads to, rather than by their wide characters, which lie in a block of their
 own. A name that keeps no octets is found by its text in a table of its own, which gives the
 index of the same text with octets where it has a UTF-8 form (the writer then keeps a copy of
 those octets).

 A document repeats the same sequences of names (an element, its attributes, its children, the
 next element of the same kind), so each name remembers the one that came after it last time,
 and the next name is first compared with that one: the same octets, or equal ones, are its index
 without hashing. Anything else is looked up in the table.

 The tables refer to the names they are given: those must not change while a document is written.
 Anywhere but the first bit of an octet raises VX5XMLException and records nothing.
*/
class FINameWriter
{
public:
    FINameWriter();

    FINameWriter(const FINameWriter&) = delete;
    FINameWriter& operator=(const FINameWriter&) = delete;

    void Put(VX5BitStream& bits, const VX5XMLName& name)
    {
        const std::string_view octets = name.GetOctets();
        if (octets.data() && bits.GetBitPosition() == 0 && m_previous != FINoIndex)
        {
            const uint32_t predicted = m_entries[m_previous].next;
            if (predicted != FINoIndex)
            {
                const IndexEntry& entry = m_entries[predicted];
                const std::string_view known = entry.octets;
                if (known.data() &&
                    ((known.data() == octets.data() && known.size() == octets.size()) || OctetsEqual()(known, octets)))
                {
                    m_previous = predicted;
                    bits.WriteField(entry.field, entry.width);
                    return;
                }
            }
        }
        PutLookedUp(bits, name, octets);
    }

private:
    // One index: its name's octets (no data for a name without them), the field that writes it
    // (bit 1 and the index from the second bit, width bits) and the index of the name that
    // followed it last time (FINoIndex before any).
    struct IndexEntry
    {
        std::string_view octets;
        uint32_t next = FINoIndex;
        uint32_t field = 0;
        uint8_t width = 0;
    };
    struct OctetsHash
    {
        size_t operator()(std::string_view octets) const
        {
            return FIHashOctets(octets.data(), octets.size(), octets.size());
        }
    };
    struct OctetsEqual
    {
        bool operator()(std::string_view a, std::string_view b) const
        {
            return a.size() == b.size() && FIEqualOctets(a.data(), b.data(), a.size());
        }
    };
    // An index looked up, and whether it was given just now (FINoIndex for none).
    struct Lookup
    {
        uint32_t index;
        bool added;
    };
    // Put for a name other than the one expected: looked up in its table, added when new.
    void PutLookedUp(VX5BitStream& bits, const VX5XMLName& name, std::string_view octets);
    Lookup FindOrAdd(std::string_view octets);
    Lookup FindOrAddWithoutOctets(const std::wstring& text);
    // The next index, or FINoIndex when every index is given.
    uint32_t NextIndex() const;
    void AddIndexEntry(std::string_view octets, uint32_t index);

    // Names by their octets, and the names without octets by their texts.
    FIIndexTable<std::string_view, OctetsHash, OctetsEqual> m_names;
    FIIndexTable<std::wstring_view, FIWideTextHash, FIWideTextEqual> m_namesWithoutOctets;
    // The octets worked out for names that keep none (stable addresses).
    std::deque<std::string> m_octetsOfTexts;
    // By index.
    std::vector<IndexEntry> m_entries;
    // The index of the name written last; FINoIndex before the first and after a literal that got none.
    uint32_t m_previous = FINoIndex;
};
