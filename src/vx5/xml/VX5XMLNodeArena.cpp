// VX5XMLNodeArena: the blocks, growing from small (most trees are) to large (a saved game is not).
#include "vx5/xml/VX5XMLNodeArena.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace
{
// Hands out memory from a list of blocks and keeps wide texts in them. Allocate, in the header,
// cuts pieces between m_next and m_end and turns to AllocateInNewBlock when one does not fit.
// Intern and CopyText both draw on it: Intern finds repeated names through a hash table, while
// CopyText makes a new copy per call, with the arena's address in front for LenderOf to read back.
constexpr size_t FirstBlockSize = 1024;
constexpr size_t LargestBlockSize = 1024 * 1024;
constexpr size_t FirstInternTableSize = 64;

// FNV-1a over the code units: names are short, so a simple hash in line is enough.
size_t HashName(std::wstring_view name)
{
    uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : name)
    {
        hash ^= static_cast<uint32_t>(c);
        hash *= 1099511628211ull;
    }
    // The table index is taken from the low bits, so the high half is folded into them.
    return static_cast<size_t>(hash ^ (hash >> 32));
}
} // namespace

// Freeing the blocks runs no destructors, so the records are ended here, while m_blocks still
// holds their memory.
VX5XMLNodeArena::~VX5XMLNodeArena()
{
    for (const InternSlot& entry : m_internTable)
    {
        if (entry.name)
            entry.name->Destroy();
    }
}

void* VX5XMLNodeArena::AllocateInNewBlock(size_t size)
{
    // A request too large for blocks gets a block of its own; the current block stays in use.
    if (size > LargestBlockSize / 4)
        return m_blocks.emplace_back(new std::byte[size]).get();
    // Sizes double from 1024 up to 1 MiB. A request of 3000 after the first block outgrows 2048
    // and gets a block of 3000; doubling then continues from there.
    m_blockSize = m_blockSize == 0 ? FirstBlockSize : std::min(LargestBlockSize, 2 * m_blockSize);
    m_blockSize = std::max(m_blockSize, size);
    std::byte* block = m_blocks.emplace_back(new std::byte[m_blockSize]).get();
    m_next = block + size;
    m_end = block + m_blockSize;
    return block;
}

const std::wstring& VX5XMLNodeArena::Intern(std::wstring_view name)
{
    if (m_internTable.empty())
        m_internTable.resize(FirstInternTableSize);
    const size_t hash = HashName(name);
    const size_t mask = m_internTable.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask)
    {
        InternSlot& entry = m_internTable[slot];
        if (!entry.name)
        {
            const uint32_t octetCount = VX5XMLNameRecord::OctetCount(name);
            void* block = Allocate(VX5XMLNameRecord::BlockSize(octetCount), alignof(VX5XMLNameRecord));
            VX5XMLNameRecord* record = VX5XMLNameRecord::MakeIn(block, std::wstring(name), octetCount);
            entry = {record, hash};
            // The 33rd name in 64 slots doubles the table, so free slots remain to end every
            // search. Growing replaces the slots, entry included, hence the answer comes from
            // record.
            if (2 * ++m_internCount > m_internTable.size())
                GrowInternTable();
            return record->GetText();
        }
        if (entry.hash == hash && entry.name->GetText() == name)
            return entry.name->GetText();
    }
}

void VX5XMLNodeArena::GrowInternTable()
{
    std::vector<InternSlot> table(2 * m_internTable.size());
    const size_t mask = table.size() - 1;
    for (const InternSlot& entry : m_internTable)
    {
        if (!entry.name)
            continue;
        // The names are already distinct, so the stored hash alone places them. The records stay
        // where they are, and references that Intern answered remain valid.
        size_t slot = entry.hash & mask;
        while (table[slot].name)
            slot = (slot + 1) & mask;
        table[slot] = entry;
    }
    m_internTable = std::move(table);
}

const wchar_t* VX5XMLNodeArena::CopyText(std::wstring_view text)
{
    // The arena's address, then the code units and their terminating 0.
    constexpr size_t Lender = sizeof(VX5XMLNodeArena*);
    // Keeps the size computed below from wrapping around to a small one.
    if (text.size() >= (std::numeric_limits<size_t>::max() - Lender) / sizeof(wchar_t) - 1)
        throw std::bad_array_new_length();
    auto* copy = static_cast<std::byte*>(
        Allocate(Lender + (text.size() + 1) * sizeof(wchar_t), alignof(VX5XMLNodeArena*)));
    VX5XMLNodeArena* const lender = this;
    std::memcpy(copy, &lender, Lender);
    auto* units = reinterpret_cast<wchar_t*>(copy + Lender);
    if (!text.empty())
        std::memcpy(units, text.data(), text.size() * sizeof(wchar_t));
    units[text.size()] = 0;
    return units;
}

VX5XMLNodeArena& VX5XMLNodeArena::LenderOf(const wchar_t* copy) noexcept
{
    VX5XMLNodeArena* lender = nullptr;
    std::memcpy(&lender, reinterpret_cast<const std::byte*>(copy) - sizeof(lender), sizeof(lender));
    return *lender;
}
