// RMMovementDebugLines: the figures of the unit-force and siege-line overlays: a brigade's circle, a unit's forces and a siege path.
#pragma once

#include <cstddef>
#include <cstdint>

class DebugLineList;
class RenderList;
class RMEntityUnit;
class RMGame;
class VX5PathSegment;

// The render list of the units drawn in full detail.
inline constexpr uint32_t UnitFullDetailSlot = 0;

// Lines of a unit's figure: its two target lines, four steering lines, two outlines of ten lines
// and the two lines of its reach arc. The figure is drawn whole or not at all.
inline constexpr size_t UnitForceLines = 2 + 4 + 20 + 2;

// The closed circle of 16 chords about the map point (u, v), every point at its own terrain height
// + 0.01, in blue; nothing unless all 16 fit.
void RMAddBrigadeCircle(const RMGame& game, float u, float v, float radius, DebugLineList& lines);

/*
 The unit's forces at its height h: the lines to its two targets (goal, then lead point); the
 steering lines from its place along direction × weight × 0.3 for each weight that is not 0 (the
 two target directions by their distances, the push and the averaged move); the outlines of its
 mode's two contact shapes, each a capsule of ten points; and the arc of its melee reach. Nothing
 unless UnitForceLines lines fit; a unit without a mode shows only its targets and steering.
 Answers whether the figure was drawn.
*/
bool RMAddUnitForceLines(const RMEntityUnit& unit, DebugLineList& lines);
// Whether the overlay shows a unit's path and forces: it is carried by nothing, in a brigade and
// neither dying nor dead.
bool RMShowsUnitForces(const RMEntityUnit& unit);

// A siege path: a tick at its start, lines between its points every 0.25 along it and the closing
// line to its end, every point at its own terrain height, in blue; each line while there is room.
void RMAddSiegePathLines(const RMGame& game, const VX5PathSegment& chain, DebugLineList& lines);

/*
 The unit-force overlay's lines: a circle about each brigade listed for the 3-D view; the
 collision system of the brigade that "debugbrigadeformation" watches; then for each unit of the
 full-detail list that shows its forces (RMShowsUnitForces) its path (RMMobileObject::AddPathLines)
 and its forces (RMAddUnitForceLines); all within the list's room.
*/
void RMCollectUnitForces(RMGame& game, const RenderList& fullDetailUnits, DebugLineList& lines);
// The siege-line overlay's lines: the siege path of each brigade the visible cities hold, then
// those the visible buildings hold, in their contents order.
void RMCollectSiegeLines(RMGame& game, DebugLineList& lines);
