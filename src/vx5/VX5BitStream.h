// VX5BitStream: a bit reader or bit writer over a standard stream buffer.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <streambuf>

/*
 Reads or writes fields of 0 to 64 bits over a std::streambuf. Bit-by-bit fields fill and drain
 each octet from its most significant bit down, and a field's most significant bit travels first.
 Whole-width values at an octet boundary travel whole, in the byte order chosen at set-up
 (big-endian: most significant byte first). Bit-by-bit 16, 32 and 64-bit reads assemble the value
 most significant bit first in either byte order, the mirror of the writers.

 One object works in one direction: the constructor with a source makes a reading stream;
 the default constructor followed by InitOverBuffer makes a writing stream. Neither owns its
 stream buffer. A writing stream made with InitOverBufferInBlocks gathers its octets in a block
 of its own and hands them to the destination in large writes, when the block is full and at
 FlushByte: writers that put out many small fields (document encoders) pay one stream-buffer
 call per block instead of one per octet, and must end with FlushByte.

 Outside input is never trusted: reading past the end of the source raises VX5Exception instead
 of inventing bits, and CheckOctetsLeft lets a decoder refuse a length read from the input before
 it acts on it. A destination that refuses an octet raises VX5Exception as well, so a failed
 write is never taken for a complete one.
*/
class VX5BitStream
{
public:
    // A writing stream without a destination yet: call InitOverBuffer before writing.
    VX5BitStream();
    // A reading stream over source from its current position: bit position 0, nothing read ahead.
    VX5BitStream(std::streambuf* source, bool bigEndian);

    VX5BitStream(const VX5BitStream&) = delete;
    VX5BitStream& operator=(const VX5BitStream&) = delete;

    // --- Reading ---
    // The short fields the decoders read most are taken here in line; an octet is taken from the
    // source only when a bit of it is consumed, and a peek into the next octet leaves it there.

    bool ReadBit()
    {
        assert(m_reading);
        if (m_bitPosition == 0)
            m_currentOctet = TakeOctet();
        const bool bit = ((m_currentOctet >> (7u - m_bitPosition)) & 1u) != 0;
        m_bitPosition = static_cast<uint8_t>((m_bitPosition + 1u) & 7u);
        return bit;
    }
    // The next n bits as a number, the first bit read the most significant; n = 0 answers 0.
    // A wider n raises "Can not read more than <width> bits" before anything is read.
    uint8_t ReadBits8(uint32_t n)
    {
        assert(m_reading);
        if (n > 8)
            RaiseTooWide(8);
        const uint32_t left = BitsLeftInOctet();
        const uint32_t current = m_currentOctet & ((1u << left) - 1u);
        if (n <= left)
        {
            m_bitPosition = static_cast<uint8_t>((m_bitPosition + n) & 7u);
            return static_cast<uint8_t>(current >> (left - n));
        }
        // The rest of the current octet, then the first bits of the next one, which becomes current.
        const uint32_t fromNext = n - left;
        m_currentOctet = TakeOctet();
        m_bitPosition = static_cast<uint8_t>(fromNext & 7u);
        return static_cast<uint8_t>((current << fromNext) | (m_currentOctet >> (8u - fromNext)));
    }
    uint16_t ReadBits16(uint32_t n);
    uint32_t ReadBits32(uint32_t n);
    uint64_t ReadBits64(uint32_t n);
    // The next n (0 to 8) bits as ReadBits8 would answer them, left unconsumed for the next reads.
    uint8_t PeekBits(uint32_t n)
    {
        assert(m_reading);
        if (n > 8)
            RaiseTooWide(8);
        const uint32_t left = BitsLeftInOctet();
        const uint32_t current = m_currentOctet & ((1u << left) - 1u);
        if (n <= left)
            return static_cast<uint8_t>(current >> (left - n));
        // The rest of the current octet followed by the whole next one, still in the source.
        const uint32_t both = (current << 8) | PeekOctet();
        return static_cast<uint8_t>(both >> (left + 8u - n));
    }
    // Consumes n bits.
    void SkipBits(uint32_t n)
    {
        assert(m_reading);
        if (n > BitsLeftInOctet())
            SkipIntoNextOctets(n);
        else
            m_bitPosition = static_cast<uint8_t>((m_bitPosition + n) & 7u);
    }
    // Moves to the next octet boundary; nothing when already on one.
    void Align()
    {
        assert(m_reading);
        m_bitPosition = 0;
    }
    // Reads count octets as count ReadBits8(8) would; whole runs at an octet boundary go in bulk.
    void ReadOctets(char* destination, size_t count);
    // Raises VX5Exception when the source is known to hold fewer than count more octets. A source
    // whose size cannot be found passes; reading past its end fails.
    void CheckOctetsLeft(uint64_t count) const
    {
        assert(m_reading);
        // The current octet, partly consumed or not, was taken from the source: no whole octet is
        // left of it.
        if (m_sourceSizeKnown && count > m_sourceOctets - std::min(m_sourceOctets, m_octetsTaken))
            RaiseOctetsMissing();
    }

    // Reading: the bits of the current octet already consumed; writing: the bits already filled.
    uint8_t GetBitPosition() const { return m_bitPosition; }

    // --- Writing ---

    void InitOverBuffer(std::streambuf* destination, bool bigEndian);
    // As InitOverBuffer, the octets gathered in a block that FlushByte (or a full block) sends.
    // A refusal of the destination is raised when the block is sent.
    void InitOverBufferInBlocks(std::streambuf* destination, bool bigEndian);
    void WriteBit(bool bit);
    // The n low bits of value, most significant first (n = 0 writes nothing). At an octet
    // boundary with n equal to the type's width the value goes out whole in the byte order.
    void WriteBitField(uint8_t value, uint32_t n);
    void WriteBits16(uint16_t value, uint32_t n);
    void WriteBits32(uint32_t value, uint32_t n);
    void WriteBits64(uint64_t value, uint32_t n);
    // The n (at most 56) low bits of value from any position, most significant first, as
    // WriteBits64 writes them off a boundary: the encoders' fields of several parts (a prefix, an
    // index, a length) go out in one step, as whole octets where they fill them.
    void WriteField(uint64_t value, uint32_t n);
    // Completes a partly filled octet with 0 bits, then writes byte whole.
    void WriteBits8(uint8_t byte);
    // Writes count octets as count WriteBitField(octet, 8) would; in bulk at an octet boundary.
    void WriteOctets(const char* octets, size_t count);
    // Completes a partly filled octet with 0 bits; writers call it once when they are done. A
    // stream writing in blocks then sends its block.
    void FlushByte();

private:
    using Traits = std::streambuf::traits_type;

    // Bits of the current octet not consumed yet; 0 at a boundary, where no octet is current.
    uint32_t BitsLeftInOctet() const { return m_bitPosition == 0 ? 0u : 8u - m_bitPosition; }
    uint8_t TakeOctet()
    {
        const Traits::int_type c = m_buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof()))
            RaisePastEnd();
        ++m_octetsTaken;
        return static_cast<uint8_t>(Traits::to_char_type(c));
    }
    // The octet after the current one, left in the source.
    uint32_t PeekOctet()
    {
        const Traits::int_type c = m_buffer->sgetc();
        if (Traits::eq_int_type(c, Traits::eof()))
            RaisePastEnd();
        return static_cast<uint8_t>(Traits::to_char_type(c));
    }
    [[noreturn]] static void RaisePastEnd();
    [[noreturn]] static void RaiseTooWide(uint32_t width);
    [[noreturn]] static void RaiseOctetsMissing();
    uint64_t ReadBitByBit(uint32_t n);
    void SkipIntoNextOctets(uint32_t n);
    uint64_t ReadWhole(uint32_t octets);
    void PutOctet(uint8_t octet);
    // PutOctet when the block has no room or there is no block.
    void PutOctetOutOfLine(uint8_t octet);
    // WriteField when the block has fewer than eight octets of room or there is no block.
    void WriteFieldOutOfLine(uint64_t held, uint32_t total);
    // "Can not write more than <width> bits", for the widths 8, 16 and 32.
    [[noreturn]] static void RaiseFieldTooWideToWrite(uint32_t width);
    // The n (at most 32) low bits of value from any position: the current octet and the ones
    // the field fills are put out as whole octets.
    void WriteFieldInLine(uint32_t value, uint32_t n);
    // WriteBits16 and WriteBits32: at most width bits, whole octets where the stream is on a boundary.
    void WriteFieldOfWidth(uint32_t value, uint32_t n, uint32_t width);
    // Sends a partly filled octet completed with 0 bits (not the block).
    void CompleteOctet();
    // WriteOctets when the run does not fit the block, is off a boundary or there is no block.
    void WriteOctetsOutOfLine(const char* octets, size_t count);
    // count octets at an octet boundary, through the block when there is one.
    void WriteOctetsWhole(const char* octets, size_t count);
    // Hands the block's octets to the destination; it is empty again afterwards.
    void SendBlock();
    void WriteBitByBit(uint64_t value, uint32_t n);
    void WriteWhole(uint64_t value, uint32_t octets);

    std::streambuf* m_buffer = nullptr;
    bool m_bigEndian = true;
    bool m_reading = false;
    uint8_t m_currentOctet = 0;
    uint8_t m_bitPosition = 0;
    // Octets taken from the source, and its size from the starting position when it can be found.
    uint64_t m_octetsTaken = 0;
    uint64_t m_sourceOctets = 0;
    bool m_sourceSizeKnown = false;
    // Writing in blocks: the block, the next free octet and its end; all null otherwise, so
    // that the in-line path of PutOctet never applies.
    std::unique_ptr<char[]> m_block;
    char* m_blockNext = nullptr;
    char* m_blockEnd = nullptr;
};

// The writers' innermost steps, in line: they run once per field of a document.

inline void VX5BitStream::PutOctet(uint8_t octet)
{
    if (m_blockNext != m_blockEnd)
        *m_blockNext++ = static_cast<char>(octet);
    else
        PutOctetOutOfLine(octet);
}

inline void VX5BitStream::WriteBit(bool bit)
{
    assert(!m_reading && m_buffer != nullptr);
    if (bit)
        m_currentOctet = static_cast<uint8_t>(m_currentOctet | (0x80u >> m_bitPosition));
    if (++m_bitPosition == 8)
    {
        const uint8_t octet = m_currentOctet;
        m_currentOctet = 0;
        m_bitPosition = 0;
        PutOctet(octet);
    }
}

inline void VX5BitStream::WriteBitByBit(uint64_t value, uint32_t n)
{
    // As WriteBit one bit at a time, with as many bits as fit in the current octet at once.
    while (n > 0)
    {
        const uint32_t room = 8u - m_bitPosition;
        const uint32_t take = n < room ? n : room;
        n -= take;
        const uint32_t bits = static_cast<uint32_t>(value >> n) & ((1u << take) - 1u);
        m_currentOctet = static_cast<uint8_t>(m_currentOctet | (bits << (room - take)));
        m_bitPosition = static_cast<uint8_t>(m_bitPosition + take);
        if (m_bitPosition == 8)
        {
            const uint8_t octet = m_currentOctet;
            m_currentOctet = 0;
            m_bitPosition = 0;
            PutOctet(octet);
        }
    }
}

inline void VX5BitStream::WriteBitField(uint8_t value, uint32_t n)
{
    assert(!m_reading && m_buffer != nullptr);
    if (n > 8)
        RaiseFieldTooWideToWrite(8);
    // At most two octets are touched: the current one, and the next when the field fills it.
    const uint32_t bits = value & ((1u << n) - 1u);
    const uint32_t room = 8u - m_bitPosition;
    if (n < room)
    {
        m_currentOctet = static_cast<uint8_t>(m_currentOctet | (bits << (room - n)));
        m_bitPosition = static_cast<uint8_t>(m_bitPosition + n);
        return;
    }
    const uint32_t rest = n - room;
    const uint8_t octet = static_cast<uint8_t>(m_currentOctet | (bits >> rest));
    m_currentOctet = 0;
    m_bitPosition = 0;
    PutOctet(octet);
    m_currentOctet = static_cast<uint8_t>(bits << (8u - rest));
    m_bitPosition = static_cast<uint8_t>(rest);
}

inline void VX5BitStream::WriteFieldInLine(uint32_t value, uint32_t n)
{
    // The bits already in the current octet, then the field's, as one number of total bits.
    const uint32_t held = m_bitPosition;
    uint64_t bits = (static_cast<uint64_t>(m_currentOctet) >> (8u - held)) << n;
    bits |= static_cast<uint64_t>(value) & ((uint64_t{1} << n) - 1u);
    uint32_t total = held + n;
    // A refusal leaves the stream as octet-by-octet writing would: the current octet empty.
    m_currentOctet = 0;
    m_bitPosition = 0;
    while (total >= 8)
    {
        total -= 8;
        PutOctet(static_cast<uint8_t>(bits >> total));
    }
    m_currentOctet = static_cast<uint8_t>(bits << (8u - total));
    m_bitPosition = static_cast<uint8_t>(total);
}

inline void VX5BitStream::WriteField(uint64_t value, uint32_t n)
{
    assert(!m_reading && m_buffer != nullptr && n <= 56);
    if (n == 0)
        return;
    // The bits of the current octet and the field's, from the most significant bit of one word.
    const uint32_t total = m_bitPosition + n;
    const uint64_t field = value & (~uint64_t{0} >> (64u - n));
    const uint64_t held = (static_cast<uint64_t>(m_currentOctet) << 56) | (field << (64u - total));
    if (m_blockEnd - m_blockNext < 8)
    {
        WriteFieldOutOfLine(held, total);
        return;
    }
    // Eight octets stored at once, of which the whole ones are kept; the rest is overwritten later.
    uint64_t stored = held;
    if constexpr (std::endian::native == std::endian::little)
        stored = __builtin_bswap64(held);
    std::memcpy(m_blockNext, &stored, 8);
    const uint32_t whole = total / 8u;
    m_blockNext += whole;
    m_currentOctet = static_cast<uint8_t>((held << (8u * whole)) >> 56);
    m_bitPosition = static_cast<uint8_t>(total % 8u);
}

inline void VX5BitStream::WriteFieldOfWidth(uint32_t value, uint32_t n, uint32_t width)
{
    assert(!m_reading && m_buffer != nullptr);
    if (n > width)
        RaiseFieldTooWideToWrite(width);
    if (n == width && m_bitPosition == 0)
        WriteWhole(value, width / 8);
    else
        WriteFieldInLine(value, n);
}

inline void VX5BitStream::WriteBits16(uint16_t value, uint32_t n)
{
    WriteFieldOfWidth(value, n, 16);
}

inline void VX5BitStream::WriteBits32(uint32_t value, uint32_t n)
{
    WriteFieldOfWidth(value, n, 32);
}

inline void VX5BitStream::WriteOctets(const char* octets, size_t count)
{
    assert(!m_reading && m_buffer != nullptr);
    // Most runs are a few octets (an index, a number): copied in line, without a library call.
    if (m_bitPosition == 0 && static_cast<size_t>(m_blockEnd - m_blockNext) >= count)
    {
        if (count <= 16)
        {
            for (size_t i = 0; i < count; ++i)
                m_blockNext[i] = octets[i];
        }
        else
        {
            std::memcpy(m_blockNext, octets, count);
        }
        m_blockNext += count;
        return;
    }
    WriteOctetsOutOfLine(octets, count);
}
