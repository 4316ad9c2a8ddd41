// VX5Resource: use counting of device resources.
#include "vx5/Resources/VX5Resource.h"

VX5Resource::VX5Resource(int32_t type) : m_type(type) {}

void VX5Resource::ReleaseAndFlush()
{
    if (--m_referenceCount == 0)
        Flush();
}
