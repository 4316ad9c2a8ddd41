// VX5XMLNameRecord: the octets counted and encoded once, when the record is made.
#include "vx5/xml/VX5XMLNameRecord.h"

#include "vx5/VX5UTF8Strings.h"

#include <cstddef>
#include <cstring>
#include <new>

// Builds name records in three steps: count the UTF-8 octets, get a block of that size, then
// construct the record and encode behind it. The count must come first, since it sizes the block
// and the encoder writes without a limit of its own. Copies reuse the kept count and octets.
uint32_t VX5XMLNameRecord::OctetCount(std::wstring_view text) noexcept
{
    uint64_t count = 0;
    for (const wchar_t character : text)
    {
        // Stops long texts early, so count cannot wrap. The test precedes the addition, so a 255th
        // ASCII character ending the text is caught only by the final check.
        if (count > MostOctets)
            return NoOctets;
        // A negative wchar_t becomes a value above 0x10FFFF and ends in the last branch.
        const auto c = static_cast<uint32_t>(character);
        if (c < 0x80)
            count += 1;
        else if (c < 0x800)
            count += 2;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return NoOctets;
        else if (c < 0x10000)
            count += 3;
        else if (c <= 0x10FFFF)
            count += 4;
        else
            return NoOctets;
    }
    return count <= MostOctets ? static_cast<uint32_t>(count) : NoOctets;
}

VX5XMLNameRecord* VX5XMLNameRecord::MakeIn(void* block, std::wstring text, uint32_t octetCount)
{
    static_assert(offsetof(VX5XMLNameRecord, m_octetCount) == sizeof(std::wstring),
                  "the octets follow the count, which follows the text");
    auto* record = ::new (block) VX5XMLNameRecord(std::move(text), octetCount);
    record->EncodeOctets();
    return record;
}

VX5XMLNameRecord* VX5XMLNameRecord::MakeOnHeap(std::wstring text)
{
    const uint32_t octetCount = OctetCount(text);
    void* block = ::operator new(BlockSize(octetCount));
    return MakeIn(block, std::move(text), octetCount);
}

VX5XMLNameRecord* VX5XMLNameRecord::CopyOnHeap(const VX5XMLNameRecord& record)
{
    void* block = ::operator new(BlockSize(record.KeptCount()));
    try
    {
        // Copying the text can throw, and the block has no owner yet, so the handler must release
        // it.
        auto* copy = ::new (block) VX5XMLNameRecord(std::wstring(record.m_text), record.KeptCount());
        if (copy->HasOctets())
            std::memcpy(copy->Octets(), record.Octets(), copy->m_octetCount);
        return copy;
    }
    catch (...)
    {
        ::operator delete(block);
        throw;
    }
}

void VX5XMLNameRecord::DeleteOnHeap(VX5XMLNameRecord* record) noexcept
{
    // The text must be ended while its block still exists; the block itself starts at the record.
    record->Destroy();
    ::operator delete(record);
}

void VX5XMLNameRecord::EncodeOctets() noexcept
{
    if (!HasOctets())
        return;
    // Every character is a scalar value (OctetCount), which the encoder never refuses.
    VX5PutUTF8Text(m_text, Octets());
}
