// VX5NestedBufferLock: counting nested locks of a shared device buffer.
#include "vx5/Resources/VX5NestedBufferLock.h"

// Shares one device lock among nested callers through a count and a pointer they pass in; both
// change only after the device has agreed.
PlatformResult VX5LockNested(PlatformGraphicsBuffer& buffer, int32_t& lockCount, void*& lockedData)
{
    if (lockCount < 1)
    {
        void* data = nullptr;
        const PlatformResult result = buffer.Lock(0, 0, data, PlatformLockNoDirtyUpdate);
        if (!PlatformSucceeded(result))
            return result;
        lockedData = data;
    }
    ++lockCount;
    return PlatformResultOk;
}

bool VX5UnlockNested(PlatformGraphicsBuffer& buffer, int32_t& lockCount, void*& lockedData)
{
    // With a count of 2 or more, other lockers still use the data.
    if (lockCount < 2)
    {
        if (!PlatformSucceeded(buffer.Unlock()))
            return false;
        lockedData = nullptr;
    }
    --lockCount;
    return true;
}
