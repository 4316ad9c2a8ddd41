// RMPrefetchRecord: asks the processor for the whole record of an object that is about to be updated.
#pragma once

#include <cstddef>

// The game's per-frame walks update thousands of objects one after the other, and the records of a
// campaign lie far beyond the processor's caches: an update that starts on a record not yet fetched
// waits on memory for most of its reads. Asked for while the object before it updates, the record
// is at hand when its own update starts. A hint only: it changes nothing, and a stale pointer is
// never read through.
template <class T> void RMPrefetchRecord(const T* object)
{
    if (object == nullptr)
        return;
    constexpr size_t CacheLine = 64;
    const auto* record = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += CacheLine)
        __builtin_prefetch(record + offset);
}
