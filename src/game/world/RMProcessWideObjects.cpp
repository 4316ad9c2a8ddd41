// RMProcessWideObjects: the definitions, in the order in which they are constructed.
#include "game/world/RMProcessWideObjects.h"

// Gives the header's extern objects their storage; those that need a constructor to run are built
// from top to bottom and destroyed in reverse, so moving a line changes both orders.
RMTooltipRecord g_cmdObjectTooltip;
RMTooltipRecord g_commandTooltip;
RMTooltipRecord g_newsTagTooltip;
RMTooltipRecord g_selectionBarTooltip;

std::array<VX5MacroString, 2> g_commandTooltipTexts;
std::array<VX5MacroString, 10> g_statusTexts;
std::array<VX5MacroString, 2> g_newsTooltipTexts;

VX5PtrListIterTypes::tracked_iterator<RMCmdObject> g_portraitIterator;
VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_brigadeIterator;
VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_brigadeWalkIterator;
VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> g_unitIterator;
VX5PtrListIterTypes::tracked_iterator<RMAIGoal> g_goalIterator;

std::deque<int32_t> g_offenseControlQueue;
std::list<std::string> g_migrantPropNames;
std::list<std::string> g_sheepPropNames;

std::array<RMQuadVertex, 3000> g_quadVertexStaging;

std::pair<int32_t, int32_t> g_questLogMemory(0, 0);

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be private to this source file.
const std::string g_emptyName;

DebugActionOverride g_debugActionOverride;
int32_t g_debugUnitStance = 0;

RMPageLinkCallback g_pageLinkCallback;
