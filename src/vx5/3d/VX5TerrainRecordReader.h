// VX5TerrainRecordReader: checked reads of one terrain record of a map file.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VX5File;

// A run of fixed-width little-endian fields taken off the stream at once (VX5TerrainRecordReader::Fields) and
// decoded here in order: a record's numbers cost one checked read between them instead of one each. Reading
// past the run is the reader's own mistake and raises VX5Exception.
class VX5TerrainRecordFields
{
public:
    // The most bytes one run holds: a holding's numbers between its name and its own part.
    static constexpr size_t Capacity = 64;

    uint8_t UInt8() { return static_cast<uint8_t>(Take(1)); }
    uint32_t UInt32() { return static_cast<uint32_t>(Take(4)); }
    float Float32() { return std::bit_cast<float>(UInt32()); }
    // Bytes of the run not decoded yet.
    size_t Left() const { return m_size - m_position; }

private:
    friend class VX5TerrainRecordReader;
    explicit VX5TerrainRecordFields(size_t size) : m_size(size) {}

    uint64_t Take(size_t width)
    {
        if (width > Left())
            RaisePastEnd();
        uint64_t bits = 0;
        for (size_t i = 0; i < width; ++i)
            bits |= static_cast<uint64_t>(m_bytes[m_position + i]) << (8 * i);
        m_position += width;
        return bits;
    }
    [[noreturn]] static void RaisePastEnd();

    std::array<uint8_t, Capacity> m_bytes;
    size_t m_size;
    size_t m_position = 0;
};

/*
 Reads the little-endian fields of one record and raises VX5Exception "Error reading <record>.
 <reason>" as soon as a field is not all there, so that a loader can read a whole record into
 locals and keep it only when it is complete. Counts taken from the record should be checked
 against BytesLeft before they size anything.
*/
class VX5TerrainRecordReader
{
public:
    // record names the record in error texts ("terrain patch").
    VX5TerrainRecordReader(VX5File& stream, std::string record);
    // The same for a name that outlives the reader (a literal), taken without a copy: a map load
    // makes a reader for every holding's dummy brigades.
    VX5TerrainRecordReader(VX5File& stream, const char* record);

    uint8_t UInt8();
    int8_t Int8();
    uint16_t UInt16();
    uint32_t UInt32();
    float Float32();
    // The next count bytes (at most VX5TerrainRecordFields::Capacity) as a run of fields, with one check that
    // they are all there ("The record ends early." when not).
    VX5TerrainRecordFields Fields(size_t count);
    // A 32-bit byte count, then that many bytes.
    std::string String();
    std::vector<uint8_t> Bytes(size_t count);
    std::vector<uint16_t> UInt16s(size_t count);
    // Steps over count bytes that nothing keeps, with the same check as reading them.
    void Skip(size_t count);
    // Bytes after the file's position.
    uint32_t BytesLeft() const;
    // Raises "Error reading <record>. <reason>".
    [[noreturn]] void Fail(const std::string& reason) const;
    // The stream read from, for a part of the record that another reader reads.
    VX5File& GetStream() const { return m_stream; }

private:
    // Reads count bytes that the caller has checked are left.
    void ReadInto(void* destination, size_t count);
    // Raises when the last read failed.
    void Check() const;

    VX5File& m_stream;
    std::string m_record;
    // Set in place of m_record for a name that outlives the reader.
    const char* m_lastingRecord = nullptr;
};
