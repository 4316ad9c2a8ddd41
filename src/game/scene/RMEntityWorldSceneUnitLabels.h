// RMEntityWorldSceneUnitLabels: the debug labels the unit lists show under "unitforces": the text and anchor of a brigade's label and of a unit's.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstddef>
#include <optional>
#include <string>

class DebugLabelList;
class RMBrigade;
class RMEntityUnit;
class RMGame;

// One call of the unit drawing makes at most this many labels, brigades and units together.
inline constexpr size_t UnitLabelCapacity = 1000;
// A unit label's text is cut to this many characters.
inline constexpr size_t UnitLabelTextLimit = 255;

/*
 A brigade's label, "%d (%s%s%s)\n%.2f, %.2f, %.2f\n%s\n%d":
 - its id and the markers "E" (an enemy is near), "B" (it moves, TestStateB) and "C" (it follows a
   moving target or leader, TestStateC), each empty while its test fails;
 - its movement state: the mover's current speed, the distance left to its goal position and the
   ground it moved in its last update (moveAmount);
 - the name of its current command, empty without one;
 - the id of the leader at the other end of its group link (layer 0), 0 outside a group or for the
   leader itself.
*/
std::string RMBrigadeLabelText(const RMBrigade& brigade);
// Where a brigade's label stands (world x, height, z): its map position moved 0.2 along its facing,
// at height 2.5 for a dummy leader and its stored height + 1.5 otherwise.
VX5Vector3D RMBrigadeLabelAnchor(const RMBrigade& brigade);

/*
 A unit's label, none for a unit whose current or next action is Dying or Dead, or that lacks a
 current or a next action (there is nothing to print for it). Its first line is
 "%d%s%s%s%s, %d/%d, %.2f, %.2f, %.1f": the id; the movement behaviour as its role marker ("Hp"
 stand, "Cl" fight in place, "Sk" close, "Sh" halt, "Fm" follow the formation); "(Fp)" while it
 follows target 1 (the lead point); "(F)" in its combat stance; "(B)" while a unit ahead blocks its
 step; then its skeleton state and the next one, its speed factor, exertion and hit points. Its
 second line is the current and the next action, each "type_variant", joined by " => " when no
 sync partner and no melee target is live and the current action plays into a next type of its
 own, and by "/" otherwise. Its third line is "%d (%d) %.2f/%.2f": its formation slot, its mode,
 the time into its skeleton state and the state's length. The label ends, by the first that holds:
 - a live sync partner: ", %s_%s, %.3f", the partner's current action and its time into its state;
 - a live melee target: ", %d", the target's id;
 - otherwise nothing more.
 At most UnitLabelTextLimit characters.
*/
std::optional<std::string> RMUnitLabelText(const RMEntityUnit& unit);
// Where a unit's label stands: the unit's place, raised by 0.5.
VX5Vector3D RMUnitLabelAnchor(const RMEntityUnit& unit);

// A label for each brigade of the game listed for the 3-D view, in the game's brigade order, while
// the list has room.
void RMAddBrigadeLabels(const RMGame& game, DebugLabelList& labels);
