// FINameWriter: look-ups of local names and the octets of their indexes, worked out once.
#include "vx5/xml/FINameWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <cassert>
#include <cstring>
#include <sstream>
#include <string>

FINameWriter::FINameWriter()
{
    m_names.Add(std::wstring_view(), 0u);
    AddIndexOctets(0);
}

void FINameWriter::AddIndexOctets(uint32_t index)
{
    // Written once by the encoder itself, so the octets are the ones it would write each time.
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    FIPutIdentifyingIndex(bits, index);
    const std::string written = buffer.str();
    IndexOctets entry;
    assert(written.size() <= sizeof(entry.octets) && bits.GetBitPosition() == FIFirstBit);
    entry.count = static_cast<uint8_t>(written.size());
    std::memcpy(entry.octets, written.data(), written.size());
    m_indexOctets.push_back(entry);
}

void FINameWriter::Put(VX5BitStream& bits, std::wstring_view name)
{
    if (bits.GetBitPosition() != FIFirstBit)
    {
        FIPutIdentifyingLiteral(bits, std::wstring(name)); // raises the encoder's own message
        return;
    }
    // A full table takes no more names: they stay literal, and no index beyond 2^20 is written.
    const uint32_t found = m_names.FindOrAdd(name,
                                             [this]
                                             {
                                                 if (m_names.GetCount() > FIMaxIndex)
                                                     return FINoIndex;
                                                 const auto index = static_cast<uint32_t>(m_names.GetCount());
                                                 AddIndexOctets(index);
                                                 return index;
                                             });
    if (found != FINoIndex)
    {
        const IndexOctets& entry = m_indexOctets[found];
        bits.WriteOctets(entry.octets, entry.count);
        return;
    }
    FIPutIdentifyingLiteral(bits, std::wstring(name));
}
