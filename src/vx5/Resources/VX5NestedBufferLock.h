// VX5NestedBufferLock: nested locks of a shared device buffer, which the device locks once.
#pragma once

#include "platform/PlatformGraphicsBuffer.h"

#include <cstdint>

// Locks the whole device buffer for the first of nested locks, marking nothing as written (each
// locker names the range it writes with AddDirtyRange); every lock adds one to lockCount and
// hands out lockedData. The device's failure when the first lock fails, the count unchanged.
PlatformResult VX5LockNested(PlatformGraphicsBuffer& buffer, int32_t& lockCount, void*& lockedData);
// Ends one of the nested locks; the last one unlocks the device buffer. False, the count
// unchanged, when the device refuses the unlock.
bool VX5UnlockNested(PlatformGraphicsBuffer& buffer, int32_t& lockCount, void*& lockedData);
