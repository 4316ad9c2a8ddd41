// RMEntityUnitNeighbours: which nearby units the push, contact and movement rules look at.
#pragma once

class RMEntityUnit;

// Another unit, not carried by the unit, in the world and neither dead nor surrendered.
bool RMIsUnitNeighbour(const RMEntityUnit& unit, const RMEntityUnit& other);
// The current action is plain Idle, Shuffle, Walk or Run (a pike front keeps its marching shape).
bool RMIsMarchingAction(const RMEntityUnit& unit);
