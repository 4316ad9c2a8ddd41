// RMPrefetchUnitRecord: asks the processor for a unit's record ahead of its update.
#pragma once

#include "game/units/RMEntityUnit.h"

#include <cstddef>

// A frame updates thousands of units one after the other; each update reads its unit's record all
// over, and the records of a whole army lie far beyond the processor's caches, so an update would
// wait on memory for most of its reads. Asked for while the unit before it updates, the record is
// at hand when its own update starts. A hint only: it changes nothing, and a stale pointer is
// never read through.
inline void RMPrefetchUnitRecord(const RMEntityUnit* unit)
{
    constexpr size_t CacheLine = 64;
    const auto* record = reinterpret_cast<const char*>(unit);
    for (size_t offset = 0; offset < sizeof(RMEntityUnit); offset += CacheLine)
        __builtin_prefetch(record + offset);
}
