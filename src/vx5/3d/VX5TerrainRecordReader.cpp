// VX5TerrainRecordReader: the checked field reads.
#include "vx5/3d/VX5TerrainRecordReader.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5File.h"

#include <cstdint>
#include <utility>

// Turns raw stream reads into reads that give a whole field or raise an exception. The
// single-number methods read first and look at the stream's state afterwards; the counted ones
// compare their count with BytesLeft before they allocate or move, then mostly go through
// ReadInto. The stream's position is the only progress kept, so calls must follow the order of the
// record's fields.
VX5TerrainRecordReader::VX5TerrainRecordReader(VX5File& stream, std::string record)
    : m_stream(stream), m_record(std::move(record))
{
}

VX5TerrainRecordReader::VX5TerrainRecordReader(VX5File& stream, const char* record)
    : m_stream(stream), m_lastingRecord(record)
{
}

void VX5TerrainRecordReader::Fail(const std::string& reason) const
{
    // The lasting name wins when set; its string is built only here, so a reader made from a
    // literal costs no copy until something fails.
    const std::string record = m_lastingRecord != nullptr ? std::string(m_lastingRecord) : m_record;
    VX5_THROW(VX5Exception, "Error reading " + record + ". " + reason);
}

void VX5TerrainRecordReader::Check() const
{
    // Runs after the read, so a value from a failed read is dropped by the exception and never
    // reaches the caller.
    if (m_stream.GetState() != VX5File::StateOk)
        Fail("The record ends early.");
}

uint32_t VX5TerrainRecordReader::BytesLeft() const
{
    const uint32_t size = m_stream.GetSize();
    const uint32_t position = m_stream.Tell();
    // A position at or past the end gives 0. A plain subtraction would wrap: size 10 and position
    // 12 would leave 4294967294 bytes.
    return position < size ? size - position : 0;
}

uint8_t VX5TerrainRecordReader::UInt8()
{
    const uint8_t value = m_stream.ReadUInt8();
    Check();
    return value;
}

int8_t VX5TerrainRecordReader::Int8()
{
    const int8_t value = m_stream.ReadInt8();
    Check();
    return value;
}

uint16_t VX5TerrainRecordReader::UInt16()
{
    const uint16_t value = m_stream.ReadUInt16();
    Check();
    return value;
}

uint32_t VX5TerrainRecordReader::UInt32()
{
    const uint32_t value = m_stream.ReadUInt32();
    Check();
    return value;
}

float VX5TerrainRecordReader::Float32()
{
    const float value = m_stream.ReadFloat();
    Check();
    return value;
}

void VX5TerrainRecordFields::RaisePastEnd()
{
    VX5_THROW(VX5Exception, "A record's fields were read past their run.");
}

VX5TerrainRecordFields VX5TerrainRecordReader::Fields(size_t count)
{
    // Tested before the stream is touched, since a longer run would overflow the fixed array. It
    // depends on the calling code and not on the file, so the text names no record.
    if (count > VX5TerrainRecordFields::Capacity)
        VX5_THROW(VX5Exception, "A run of record fields is longer than its room.");
    if (count > BytesLeft())
        Fail("The record ends early.");
    VX5TerrainRecordFields fields(count);
    ReadInto(fields.m_bytes.data(), count);
    return fields;
}

std::string VX5TerrainRecordReader::String()
{
    const uint32_t length = UInt32();
    // Checked before the text is made, so that a wrong length cannot ask for gigabytes.
    if (length > BytesLeft())
        Fail("The record ends early.");
    std::string text(length, '\0');
    ReadInto(text.data(), length);
    return text;
}

std::vector<uint8_t> VX5TerrainRecordReader::Bytes(size_t count)
{
    if (count > BytesLeft())
        Fail("The record ends early.");
    std::vector<uint8_t> bytes(count);
    ReadInto(bytes.data(), count);
    return bytes;
}

void VX5TerrainRecordReader::Skip(size_t count)
{
    // Seek takes a signed 32-bit offset, so a count above INT32_MAX would turn negative in the
    // cast below.
    if (count > BytesLeft() || count > static_cast<size_t>(INT32_MAX))
        Fail("The record ends early.");
    if (count == 0)
        return;
    // Worked out before the seek, because Tell moves with it.
    const uint32_t target = m_stream.Tell() + static_cast<uint32_t>(count);
    // A seek onto the very end may report failure; the position it leaves is what counts.
    m_stream.Seek(VX5File::SeekCurrent, static_cast<int32_t>(count));
    if (m_stream.Tell() != target)
        Fail("The record ends early.");
    Check();
}

void VX5TerrainRecordReader::ReadInto(void* destination, size_t count)
{
    // An empty vector's data() may be null, so a count of 0 returns before the stream is handed
    // the pointer.
    if (count == 0)
        return;
    if (m_stream.ReadRaw(static_cast<uint32_t>(count), destination) != count)
        Fail("The record ends early.");
    Check();
}

std::vector<uint16_t> VX5TerrainRecordReader::UInt16s(size_t count)
{
    // Halving the bytes left avoids doubling a count that could overflow. With 7 bytes left, 3
    // values pass and 4 fail.
    if (count > BytesLeft() / 2)
        Fail("The record ends early.");
    const std::vector<uint8_t> bytes = Bytes(count * 2);
    std::vector<uint16_t> values(count);
    // The low byte comes first whatever the host's byte order: bytes 0x34, 0x12 give 0x1234.
    for (size_t k = 0; k < count; ++k)
        values[k] = static_cast<uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    return values;
}
