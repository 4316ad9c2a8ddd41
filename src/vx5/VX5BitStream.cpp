// VX5BitStream: bit-by-bit and whole-width transfers over a stream buffer.
#include "vx5/VX5BitStream.h"

#include "vx5/VX5Exception.h"

#include <cassert>
#include <cstring>
#include <ios>
#include <string>

namespace
{
// The octets a stream writing in blocks gathers before it hands them on.
constexpr size_t kBlockOctets = 64u * 1024u;

// What a stream buffer's seek answers when it fails, or when the buffer does not support seeking
// at all.
const std::streambuf::pos_type kNoPosition = std::streambuf::pos_type(std::streambuf::off_type(-1));
} // namespace

// The stream starts in the writing direction with a null buffer; the writers assert on that until
// InitOverBuffer gives it a destination.
VX5BitStream::VX5BitStream() = default;

VX5BitStream::VX5BitStream(std::streambuf* source, bool bigEndian)
    : m_buffer(source), m_bigEndian(bigEndian), m_reading(true)
{
    assert(source != nullptr);
    // The size is found by seeking to the end and back, so that lengths read from the input can
    // be checked before anything is allocated for them. Buffers that cannot seek stay unmeasured.
    const std::streambuf::pos_type here = source->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    // With the size unknown, CheckOctetsLeft lets every count pass and the end is noticed only by
    // reading into it.
    if (here == kNoPosition)
        return;
    const std::streambuf::pos_type end = source->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    const std::streambuf::pos_type back = source->pubseekpos(here, std::ios_base::in);
    // Reading on from any other place would decode the wrong octets without a sign, so a failed
    // return is an error, unlike a failed measurement.
    if (back != here)
        VX5_THROW(VX5Exception, L"Could not return to the start of the bit stream's source");
    if (end != kNoPosition && end >= here)
    {
        // Counted from the starting position, as m_octetsTaken is: a source of 100 octets opened
        // at 20 gives 80.
        m_sourceOctets = static_cast<uint64_t>(end - here);
        m_sourceSizeKnown = true;
    }
}

// --- Reading ---

void VX5BitStream::RaisePastEnd()
{
    VX5_THROW(VX5Exception, L"Can not read past the end of the bit stream");
}

void VX5BitStream::RaiseOctetsMissing()
{
    VX5_THROW(VX5Exception, L"The bit stream's source ends before the octets it announces");
}

void VX5BitStream::RaiseTooWide(uint32_t width)
{
    VX5_THROW(VX5Exception, L"Can not read more than " + std::to_wstring(width) + L" bits");
}

// Works from any bit position. With 3 bits left holding 110 and n = 13, the value starts as 6, the
// next octet 0xAB makes it 1707, and two bits 11 of the one after make it 6831, leaving bit
// position 2.
uint64_t VX5BitStream::ReadBitByBit(uint32_t n)
{
    const uint32_t left = BitsLeftInOctet();
    // At a boundary left is 0, so the mask is 0 and the octet already used up adds nothing.
    const uint32_t current = m_currentOctet & ((1u << left) - 1u);
    if (n <= left)
    {
        // Taking exactly the last bits turns position 8 into 0, which marks a boundary. n = 0 also
        // ends here and answers 0.
        m_bitPosition = static_cast<uint8_t>((m_bitPosition + n) & 7u);
        return current >> (left - n);
    }
    // The rest of the current octet, the whole octets, then the first bits of the last one.
    uint64_t value = current;
    n -= left;
    for (; n >= 8; n -= 8)
        value = (value << 8) | TakeOctet();
    m_bitPosition = static_cast<uint8_t>(n);
    if (n > 0)
    {
        m_currentOctet = TakeOctet();
        value = (value << n) | (static_cast<uint32_t>(m_currentOctet) >> (8u - n));
    }
    return value;
}

void VX5BitStream::SkipIntoNextOctets(uint32_t n)
{
    // Cannot wrap: SkipBits comes here only when n is more than the bits left. From position 6,
    // skipping 12 uses up 2 bits, then a whole octet, then 2 bits of the next.
    n -= BitsLeftInOctet();
    m_bitPosition = 0;
    // Octets are taken one by one instead of by seeking, so this also works on sources that cannot
    // seek, and passing the end raises.
    for (; n >= 8; n -= 8)
        TakeOctet();
    if (n > 0)
    {
        m_currentOctet = TakeOctet();
        m_bitPosition = static_cast<uint8_t>(n);
    }
}

uint64_t VX5BitStream::ReadWhole(uint32_t octets)
{
    // Room for the widest value; callers ask for 2, 4 or 8 octets and only at an octet boundary.
    char bytes[8];
    const std::streamsize got = m_buffer->sgetn(bytes, octets);
    m_octetsTaken += static_cast<uint64_t>(got > 0 ? got : 0);
    if (got != static_cast<std::streamsize>(octets))
        RaisePastEnd();
    uint64_t value = 0;
    for (uint32_t i = 0; i < octets; ++i)
    {
        // Picks the most significant byte first in either order: the bytes 12 34 give 0x1234 in
        // big-endian and 0x3412 in little-endian.
        const uint32_t at = m_bigEndian ? i : octets - 1 - i;
        value = (value << 8) | static_cast<uint8_t>(bytes[at]);
    }
    return value;
}

uint16_t VX5BitStream::ReadBits16(uint32_t n)
{
    assert(m_reading);
    if (n > 16)
        RaiseTooWide(16);
    // The byte order matters only in this case. A full-width read off a boundary, or a narrower
    // one, goes bit by bit with the most significant bit first.
    if (n == 16 && m_bitPosition == 0)
        return static_cast<uint16_t>(ReadWhole(2));
    return static_cast<uint16_t>(ReadBitByBit(n));
}

uint32_t VX5BitStream::ReadBits32(uint32_t n)
{
    assert(m_reading);
    if (n > 32)
        RaiseTooWide(32);
    if (n == 32 && m_bitPosition == 0)
        return static_cast<uint32_t>(ReadWhole(4));
    return static_cast<uint32_t>(ReadBitByBit(n));
}

uint64_t VX5BitStream::ReadBits64(uint32_t n)
{
    assert(m_reading);
    if (n > 64)
        RaiseTooWide(64);
    if (n == 64 && m_bitPosition == 0)
        return ReadWhole(8);
    return ReadBitByBit(n);
}

void VX5BitStream::ReadOctets(char* destination, size_t count)
{
    assert(m_reading);
    // The test for a count above 0 also protects the index count - 1 below. Off a boundary the
    // loop at the end handles each octet across two source octets.
    if (m_bitPosition == 0 && count > 0)
    {
        const std::streamsize got = m_buffer->sgetn(destination, static_cast<std::streamsize>(count));
        m_octetsTaken += static_cast<uint64_t>(got > 0 ? got : 0);
        if (got != static_cast<std::streamsize>(count))
            RaisePastEnd();
        // Leaves the same current octet that single ReadBits8(8) calls would leave.
        m_currentOctet = static_cast<uint8_t>(destination[count - 1]);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        destination[i] = Traits::to_char_type(ReadBits8(8));
}

// --- Writing ---

void VX5BitStream::InitOverBuffer(std::streambuf* destination, bool bigEndian)
{
    assert(destination != nullptr);
    // Null block pointers switch the in-line block path off. Octets gathered for an earlier
    // destination and not yet flushed are dropped, so FlushByte comes before a change of
    // destination.
    m_blockNext = nullptr;
    m_blockEnd = nullptr;
    m_buffer = destination;
    m_bigEndian = bigEndian;
    m_reading = false;
    m_currentOctet = 0;
    m_bitPosition = 0;
}

void VX5BitStream::InitOverBufferInBlocks(std::streambuf* destination, bool bigEndian)
{
    InitOverBuffer(destination, bigEndian);
    if (!m_block)
        m_block = std::make_unique<char[]>(kBlockOctets);
    // Set after InitOverBuffer, which has just cleared them. The block itself is kept and used
    // again when the stream is set up anew.
    m_blockNext = m_block.get();
    m_blockEnd = m_block.get() + kBlockOctets;
}

void VX5BitStream::RaiseFieldTooWideToWrite(uint32_t width)
{
    if (width == 8)
        VX5_THROW(VX5Exception, L"Can not write more than 8 bits");
    if (width == 16)
        VX5_THROW(VX5Exception, L"Can not write more than 16 bits");
    VX5_THROW(VX5Exception, L"Can not write more than 32 bits");
}

void VX5BitStream::SendBlock()
{
    const std::streamsize count = m_blockNext - m_block.get();
    // Reset before the write, so a refusal that raises leaves an empty block and the same octets
    // are not sent twice.
    m_blockNext = m_block.get();
    if (count > 0 && m_buffer->sputn(m_block.get(), count) != count)
        VX5_THROW(VX5Exception, L"Could not write to the bit stream's destination");
}

void VX5BitStream::PutOctetOutOfLine(uint8_t octet)
{
    if (m_blockEnd)
    {
        // In block mode this is reached when the block is full; sending it makes room for the
        // octet.
        SendBlock();
        *m_blockNext++ = static_cast<char>(octet);
        return;
    }
    const Traits::int_type written = m_buffer->sputc(Traits::to_char_type(octet));
    // The octet 0xFF is not mistaken for a failure: sputc answers it as 255, which differs from
    // the end mark.
    if (Traits::eq_int_type(written, Traits::eof()))
        VX5_THROW(VX5Exception, L"Could not write to the bit stream's destination");
}

void VX5BitStream::WriteWhole(uint64_t value, uint32_t octets)
{
    char bytes[8];
    for (uint32_t i = 0; i < octets; ++i)
    {
        // For 0x1234 in two octets, big-endian shifts by 8 then 0 and gives 12 34; little-endian
        // shifts by 0 then 8 and gives 34 12.
        const uint32_t shift = m_bigEndian ? 8u * (octets - 1 - i) : 8u * i;
        bytes[i] = Traits::to_char_type(static_cast<uint8_t>(value >> shift));
    }
    WriteOctetsWhole(bytes, octets);
}

void VX5BitStream::WriteOctetsWhole(const char* octets, size_t count)
{
    if (m_blockEnd)
    {
        // With 65000 octets gathered and 1000 to add, only 536 are free, so the block is sent and
        // the 1000 start a new one. A run larger than the block always sends first, which keeps
        // the order.
        if (static_cast<size_t>(m_blockEnd - m_blockNext) < count)
            SendBlock();
        // A run larger than the block goes straight to the destination, behind what was sent.
        if (count > kBlockOctets)
        {
            if (m_buffer->sputn(octets, static_cast<std::streamsize>(count)) != static_cast<std::streamsize>(count))
                VX5_THROW(VX5Exception, L"Could not write to the bit stream's destination");
            return;
        }
        std::memcpy(m_blockNext, octets, count);
        m_blockNext += count;
        return;
    }
    if (m_buffer->sputn(octets, static_cast<std::streamsize>(count)) != static_cast<std::streamsize>(count))
        VX5_THROW(VX5Exception, L"Could not write to the bit stream's destination");
}

void VX5BitStream::WriteBits64(uint64_t value, uint32_t n)
{
    assert(!m_reading && m_buffer != nullptr);
    // Checked here because the shared refusal only has texts for 8, 16 and 32 bits.
    if (n > 64)
        VX5_THROW(VX5Exception, L"Can not write more than 64 bits");
    if (n == 64 && m_bitPosition == 0)
        WriteWhole(value, 8);
    else
        WriteBitByBit(value, n);
}

void VX5BitStream::WriteFieldOutOfLine(uint64_t held, uint32_t total)
{
    // A refusal leaves the stream as octet-by-octet writing would: the current octet empty.
    m_currentOctet = 0;
    m_bitPosition = 0;
    uint32_t whole = total / 8u;
    // held has the pending bits and the field packed from its top bit down. With 3 bits pending
    // and a field of 10, total is 13: one octet goes out and 5 bits stay current.
    for (; whole > 0; --whole, held <<= 8, total -= 8)
        PutOctet(static_cast<uint8_t>(held >> 56));
    m_currentOctet = static_cast<uint8_t>(held >> 56);
    m_bitPosition = static_cast<uint8_t>(total);
}

void VX5BitStream::WriteBits8(uint8_t byte)
{
    assert(!m_reading && m_buffer != nullptr);
    // This is where it differs from an 8-bit WriteBitField, which would continue in the middle of
    // the octet. After the bits 101, writing 0xFF gives A0 FF.
    CompleteOctet();
    PutOctet(byte);
}

void VX5BitStream::WriteOctetsOutOfLine(const char* octets, size_t count)
{
    // A boundary can still lead here when the block lacks room or there is none; the run then goes
    // as a whole.
    if (m_bitPosition == 0)
    {
        WriteOctetsWhole(octets, count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        WriteBitByBit(static_cast<uint8_t>(octets[i]), 8);
}

void VX5BitStream::FlushByte()
{
    assert(!m_reading && m_buffer != nullptr);
    // The partial octet must enter the block before the block is sent. A second call adds nothing,
    // and the destination itself is not synced.
    CompleteOctet();
    if (m_blockEnd)
        SendBlock();
}

void VX5BitStream::CompleteOctet()
{
    if (m_bitPosition == 0)
        return;
    const uint8_t octet = m_currentOctet;
    // Cleared before the octet is put out, so an exception from the destination leaves the stream
    // at a boundary.
    m_currentOctet = 0;
    m_bitPosition = 0;
    PutOctet(octet);
}
