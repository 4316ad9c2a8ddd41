// RMMobileObject: the mobile base of brigades and units, as far as the world-object kinds need it.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/2d/VX5PathSegment.h"

#include <memory>

/*
 Stands in for the mobile base until the units are built: a world object of kinds 2 and 0 with
 its speed value and its position along its path. Like every class with the world-object base it
 inherits it virtually, so a brigade, both commandable and mobile, holds one world-object part.
*/
class RMMobileObject : public virtual RMWorldObject
{
public:
    // The world-object part must already be built by the most-derived class.
    explicit RMMobileObject(RMApp* application) : RMWorldObject(application) {}

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindMobileObject || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindMobileObject; }

    float speed = 0.0f;
    // The distance travelled along the current path.
    float pathPos = 0.0f;
    // The current path, an owned chain of segments, or null.
    std::unique_ptr<VX5PathSegment> path;
};
