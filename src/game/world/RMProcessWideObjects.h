// RMProcessWideObjects: the shared records, iterators, containers and texts that exist before the program
// entry runs.
#pragma once

#include "game/world/RMTooltipRecord.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <utility>

class RMAIGoal;
class RMBrigade;
class RMCmdObject;
class RMEntityUnit;
class VX5XMLTree;

/*
 Objects of static storage that several parts of the game share: constructed during static
 initialisation in the order below and destroyed after the program entry returns. Each belongs
 to the part of the game that uses it (named with each); this file fixes what each is and how it
 starts. Nothing recreates them when a new game starts: an owner that needs a fresh state clears
 it. Main thread only.

 Not here yet, for their owners to settle what their entries hold: the defence managers' offense
 goal list, and the terrain engine's node pool and scratch records.
*/

// Tooltip results. The game scene sets the value of the first three to 0 at each tooltip update.
extern RMTooltipRecord g_cmdObjectTooltip;    // commandable objects, cargo piles, brigades, holdings, routes
extern RMTooltipRecord g_commandTooltip;      // a command; the game scene's command slots show it
extern RMTooltipRecord g_newsTagTooltip;      // news tags and object tags
extern RMTooltipRecord g_selectionBarTooltip; // the selection bar

// Macro strings, empty at start: the command tooltip of commandable objects, the status lines of
// commandable objects, brigades, cargo piles, holdings, raid nodes and routes, and the tooltip of
// news tags.
extern std::array<VX5MacroString, 2> g_commandTooltipTexts;
extern std::array<VX5MacroString, 10> g_statusTexts;
extern std::array<VX5MacroString, 2> g_newsTooltipTexts;

// Walk positions that survive the removal of list elements, unlinked at start: portrait slots;
// the game scene's brigade walks with the brigade outline and command preview; the formation
// debug command, the world scene and the collision manager; unit shadows and bone updates; the
// AI goal debug commands and view and the goals' own updates.
extern VX5PtrListIterTypes::tracked_iterator<RMCmdObject> g_portraitIterator;
extern VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_brigadeIterator;
extern VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_brigadeWalkIterator;
extern VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> g_unitIterator;
extern VX5PtrListIterTypes::tracked_iterator<RMAIGoal> g_goalIterator;

// The defence managers' queue of faction numbers waiting for offense control: a goal refills it
// when it is empty and takes control while its faction is at the back.
extern std::deque<int32_t> g_offenseControlQueue;
// Prop type names of the migrant and the sheep goals ("proptype" in the migrant goal's saved
// state); a sheep prop is made only while its list has entries.
extern std::list<std::string> g_migrantPropNames;
extern std::list<std::string> g_sheepPropNames;

// One vertex of the world scene's quad staging: nine floats and two words, 44 bytes, all zero at
// start.
struct RMQuadVertex
{
    float position[3] = {0.0f, 0.0f, 0.0f}; // bytes 0 to 11
    uint32_t word12 = 0;
    float values[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // bytes 16 to 39
    uint32_t word40 = 0;
};
static_assert(sizeof(RMQuadVertex) == 44);
// Room for 750 quads of four vertices; a pass writes at most 500.
extern std::array<RMQuadVertex, 3000> g_quadVertexStaging;

// Two values of the quest log's page that the quest log window keeps between openings.
extern std::pair<int32_t, int32_t> g_questLogMemory;

// The name that accessors of commandable objects answer when a linked object is missing.
extern const std::string g_emptyName;

// The debug actions that units play while the engine's debug mode is on and actionType is not
// -1: the action types and their variants, for the units and brigades that pass the filters
// (-1: any).
struct DebugActionOverride
{
    int32_t actionType = -1;
    int32_t secondActionType = -1;
    int32_t unitFilter = -1;
    int32_t brigadeFilter = -1;
    std::string variant;
    std::string secondVariant;
};
extern DebugActionOverride g_debugActionOverride;

// The unit stance that the debug script command forces on every brigade that may fight: 1 the
// combat stance, 2 none, any other value (0 at start) leaves each brigade its own choice.
extern int32_t g_debugUnitStance;

// The handler of a page's link anchors; every page-layout window copies it when it is created.
// Empty until a game is loaded, which gives it the game's link handler.
using RMPageLinkCallback = std::function<void(const VX5XMLTree& anchor)>;
extern RMPageLinkCallback g_pageLinkCallback;
