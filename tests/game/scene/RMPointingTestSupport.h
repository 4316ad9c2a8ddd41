// RMPointingTestSupport: a unit that stands at a map point, for the tests that point at brigades on the screen.
#pragma once

#include "game/units/RMEntityUnit.h"

// A unit standing at a map point (the stand-in unit reports none of its own).
class RMPlacedUnit : public RMEntityUnit
{
public:
    RMPlacedUnit(RMApp* application, const VX5Vector& point)
        : RMWorldObject(application), RMEntityUnit(application), at(point)
    {
    }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = at; }
    VX5Vector at;
};
