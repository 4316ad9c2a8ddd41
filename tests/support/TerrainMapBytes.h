// TerrainMapBytes: the bytes of terrain map records written by a test, field by field, little-endian.
#pragma once

#include "vx5/files/VX5Buffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Each call appends one field as the map file stores it; Buffer hands the bytes to a reader.
class TerrainMapBytes
{
public:
    TerrainMapBytes& UInt8(uint32_t value);
    TerrainMapBytes& UInt16(uint32_t value);
    TerrainMapBytes& UInt32(uint32_t value);
    TerrainMapBytes& Float32(float value);
    // A 32-bit byte count, then the bytes.
    TerrainMapBytes& String(const std::string& text);
    TerrainMapBytes& Bytes(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Get() const { return m_bytes; }
    // A buffer holding exactly these bytes (or the first keep of them), positioned at its start.
    std::unique_ptr<VX5Buffer> Buffer(size_t keep = SIZE_MAX) const;

private:
    std::vector<uint8_t> m_bytes;
};
