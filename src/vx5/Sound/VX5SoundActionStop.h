// VX5SoundActionStop: stops its handle in the frame that ends at or after its time.
#pragma once

#include "vx5/Sound/VX5SoundActionBase.h"

class VX5SoundActionStop : public VX5SoundActionBase
{
public:
    VX5SoundActionStop(VX5SoundHandleBase* handle, uint32_t time)
        : VX5SoundActionBase(VX5SoundActionTypeStop, handle, time, DefaultWindow)
    {
    }

    uint32_t Think(float frameTime) override;
};
