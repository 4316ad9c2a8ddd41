// RMSoundPlacement: puts a world object's sound where the object stands.
#pragma once

#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/types/VX5Vector3D.h"

// Moves a positioned (3-D) sound to the point; a sound without a place is left as it is. Answers
// true, as a world object's PositionSound does.
inline bool RMPlaceSound(VX5SoundHandleBase& sound, const VX5Vector3D& point)
{
    if (auto* handle = dynamic_cast<VX5SoundHandle3D*>(&sound); handle != nullptr)
        handle->SetPosition(point);
    return true;
}
