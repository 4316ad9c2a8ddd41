// PlatformGraphicsQuery: an event marker in the graphics device's command stream.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

// Issued after a frame's commands; asking for its data tells whether the device has worked
// through everything up to the marker, which lets the program stay at most one frame ahead.
class PlatformGraphicsQuery
{
public:
    virtual ~PlatformGraphicsQuery() = default;
    PlatformGraphicsQuery(const PlatformGraphicsQuery&) = delete;
    PlatformGraphicsQuery& operator=(const PlatformGraphicsQuery&) = delete;

    // Places the marker after the commands given so far.
    virtual PlatformResult Issue() = 0;
    // Ok once the marker has been passed (or when none was issued), False while it has not;
    // flush pushes waiting commands to the device first.
    virtual PlatformResult GetData(bool flush) = 0;

protected:
    PlatformGraphicsQuery() = default;
};
