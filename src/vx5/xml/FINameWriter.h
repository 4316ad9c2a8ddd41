// FINameWriter: the Fast Infoset writer's local names, each resolved to its index and octets once.
#pragma once

#include "vx5/xml/FIIndexTable.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VX5BitStream;

/*
 Writes local names (of elements and attributes alike) as identifying strings or indexes from the
 first bit, exactly as FIPutIdentifyingStringOrIndex does with one local-name map: a name met
 before costs its index, a new one is written literally and gets the next index while indexes up
 to 2^20 remain; the empty name is index 0. The octets of each name's index are worked out once,
 when the name gets it, so that a name met again is one look-up and a copy of one to three octets.

 The table refers to the names it is given: they must not change while a document is written.
 Anywhere but the first bit of an octet raises VX5XMLException and records nothing.
*/
class FINameWriter
{
public:
    FINameWriter();

    FINameWriter(const FINameWriter&) = delete;
    FINameWriter& operator=(const FINameWriter&) = delete;

    void Put(VX5BitStream& bits, std::wstring_view name);

private:
    // The octets of one index: bit 1 and the index from the second bit.
    struct IndexOctets
    {
        uint8_t count = 0;
        char octets[3] = {};
    };
    void AddIndexOctets(uint32_t index);

    using Names = FIIndexTable<std::wstring_view, FIWideTextHash, FIWideTextEqual>;
    Names m_names;
    // By index.
    std::vector<IndexOctets> m_indexOctets;
};
