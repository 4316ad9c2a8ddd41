// RMFormationPointSupport: the world point of a formation position as a brigade's assignment of units to positions works it out, for the tests that place units on positions.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityFormation.h"

// The point of position k of the brigade's formation in force: the formation's own point along its
// axis at the position's forward offset, moved sideways by its lateral offset.
inline VX5Vector RMFormationPointOf(const RMBrigade& brigade, uint32_t k)
{
    const VX5Vector& offset = brigade.GetFormation()->GetPositions().at(k).offset;
    VX5Vector centre;
    VX5Vector side;
    brigade.GetFormationPos(centre, RMFormationManager::Current, 0, offset.y, 0.0f, nullptr, nullptr);
    brigade.GetFormationSide(side, RMFormationManager::Current, 0, offset.y, 0.0f, nullptr);
    return centre + side * offset.x;
}
