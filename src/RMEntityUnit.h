// RMEntityUnit: one soldier or animal of a brigade, as far as the running game's collections need it.
#pragma once

#include "RMWorldObject.h"

// Stands in for the unit until the units are built: a world object of kind 3 that the game's unit
// list keeps; it is not a commandable object, so the game's id look-up does not find it.
class RMEntityUnit : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindUnit || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindUnit; }
};
