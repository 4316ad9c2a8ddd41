// RMMarkerRecordStore: the marker records of one frame's content markers, which the world scene keeps beside its render lists.
#include "game/scene/RMMarkerRecordStore.h"

namespace
{
// The reference's values: the index, then the store's address in two halves.
constexpr size_t IndexValue = 0;
constexpr size_t AddressLowValue = 1;
constexpr size_t AddressHighValue = 2;
} // namespace

RenderRecord RMMarkerRecordStore::Add(const RMMarkerRecord& record)
{
    m_records.push_back(record);
    const auto address = reinterpret_cast<uint64_t>(this);
    RenderRecord reference;
    reference.values[IndexValue] = static_cast<uint32_t>(m_records.size() - 1);
    reference.values[AddressLowValue] = static_cast<uint32_t>(address & 0xFFFFFFFFu);
    reference.values[AddressHighValue] = static_cast<uint32_t>(address >> 32);
    return reference;
}

const RMMarkerRecord* RMMarkerRecordStore::Find(const RenderRecord& reference)
{
    const uint64_t address = (static_cast<uint64_t>(reference.values[AddressHighValue]) << 32) |
                             reference.values[AddressLowValue];
    const auto* store = reinterpret_cast<const RMMarkerRecordStore*>(address);
    const uint32_t index = reference.values[IndexValue];
    if (store == nullptr || index >= store->m_records.size())
        return nullptr;
    return &store->m_records[index];
}
