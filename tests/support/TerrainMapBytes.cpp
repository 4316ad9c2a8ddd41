// TerrainMapBytes: appending the fields of map records and handing them over as a buffer.
#include "support/TerrainMapBytes.h"

#include "support/LittleEndianBytes.h"

#include <algorithm>
#include <cstring>

// Appends each field to the end of one growing byte vector and returns the object itself, so a
// record is written as one chain of calls in file order. Buffer copies the bytes out and leaves
// the vector unchanged. Values arrive as uint32_t and UInt8 keeps the low eight bits: 0x1FF is
// stored as 0xFF.
TerrainMapBytes& TerrainMapBytes::UInt8(uint32_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
    return *this;
}

TerrainMapBytes& TerrainMapBytes::UInt16(uint32_t value)
{
    AppendLE16(m_bytes, value);
    return *this;
}

TerrainMapBytes& TerrainMapBytes::UInt32(uint32_t value)
{
    AppendLE32(m_bytes, value);
    return *this;
}

TerrainMapBytes& TerrainMapBytes::Float32(float value)
{
    // Copies the bit pattern without conversion, so 1.0f is stored as 0x3F800000.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return UInt32(bits);
}

TerrainMapBytes& TerrainMapBytes::String(const std::string& text)
{
    UInt32(static_cast<uint32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

TerrainMapBytes& TerrainMapBytes::Bytes(const std::vector<uint8_t>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::unique_ptr<VX5Buffer> TerrainMapBytes::Buffer(size_t keep) const
{
    const size_t size = std::min(keep, m_bytes.size());
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(static_cast<uint32_t>(size), 0);
    // A keep below the size cuts the record short. With no bytes the copy is skipped, since data()
    // of an empty vector may be null.
    if (size != 0)
        std::memcpy(buffer->GetData(), m_bytes.data(), size);
    return buffer;
}
