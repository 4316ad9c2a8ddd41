// RMMapRecordBytes: little-endian map record bytes built field by field, and a checked reader over them.
#pragma once

#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/files/VX5Buffer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian map bytes, written field by field.
class RMMapBytes
{
public:
    RMMapBytes& U32(uint32_t value)
    {
        for (uint32_t k = 0; k < 4; ++k)
            m_bytes.push_back(static_cast<uint8_t>(value >> (8 * k)));
        return *this;
    }
    RMMapBytes& U8(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    RMMapBytes& F32(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    RMMapBytes& Point(float x, float y) { return F32(x).F32(y); }
    // A count of bytes, then the bytes.
    RMMapBytes& Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A memory stream over the bytes with the checked record reader on it; the reader names what it
// reads in its errors.
class RMMapStream
{
public:
    explicit RMMapStream(const std::vector<uint8_t>& bytes, const char* what = "path regions")
        : m_buffer(nullptr), m_reader(m_buffer, what)
    {
        m_buffer.Allocate(static_cast<uint32_t>(bytes.size()), 0);
        if (!bytes.empty())
            std::memcpy(m_buffer.GetData(), bytes.data(), bytes.size());
    }
    VX5TerrainRecordReader& Reader() { return m_reader; }
    uint32_t Position() { return m_buffer.Tell(); }

private:
    VX5Buffer m_buffer;
    VX5TerrainRecordReader m_reader;
};
