// RMScenarioDocument: the names and defaults that the scenario writer and reader share.
#pragma once

#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameSerializers.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>

namespace RMScenarioDocument
{
constexpr const wchar_t* MajorVersion = L"vermajor";
constexpr const wchar_t* MinorVersion = L"verminor";
constexpr const wchar_t* Difficulty = L"difficulty";
constexpr const wchar_t* GamePhase = L"gamephase";
constexpr const wchar_t* CanBuildCatapults = L"canbuildcatapults";
constexpr const wchar_t* CanBuildTriremes = L"canbuildtriremes";
constexpr const wchar_t* TimePlayed = L"timeplayed";
constexpr const wchar_t* SeasonPart = L"seasonpart";
constexpr const wchar_t* Time = L"time";
constexpr const wchar_t* Faction = L"faction";
constexpr const wchar_t* PlayerFaction = L"playerfaction";
constexpr const wchar_t* TaskForce = L"aitaskforce";
constexpr const wchar_t* TaskForceFaction = L"faction";
// A goal's element; the goal writes its kind's name and its faction's first, as children.
constexpr const wchar_t* Goal = L"aigoal";
constexpr const wchar_t* GoalType = L"goaltype";
constexpr const wchar_t* GoalFaction = L"faction";
constexpr const wchar_t* City = L"city";
constexpr const wchar_t* Building = L"building";
constexpr const wchar_t* Brigade = L"brigade";
constexpr const wchar_t* TradeRoute = L"traderoute";
constexpr const wchar_t* Camera = L"camera";
constexpr const wchar_t* Quest = L"quest";
constexpr const wchar_t* ScriptManager = L"scriptmanager";
constexpr const wchar_t* TipManager = L"tipmanager";
constexpr const wchar_t* Messages = L"messages";

// The keys of the campaign flags, in the order of RMGame::CampaignFlag. The second names the
// leader whose sighting opens the third phase, "firstleader".
constexpr std::array<const wchar_t*, RMGame::CampaignFlagCount> CampaignFlags = {
    L"alerttipfirstenemy",       L"alerttipfirstleaderspotted",
    L"alerttipfirstraiders",     L"alerttipoutoffood",
    L"alerttipbuildingattacked", L"autopausesupply",
    L"autopausecombat",          L"autopausevisible"};

constexpr RMGame::Difficulty DefaultDifficulty = RMGame::Difficulty::Normal;
constexpr RMGame::GamePhase DefaultPhase = RMGame::GamePhase::Game;
} // namespace RMScenarioDocument

namespace RMScenarioDocument
{
// A value left out at its default.
template <class T> void SaveValue(const wchar_t* key, T value, const T& defaultValue, VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->SaveChild(key, element);
}
// The default first, then the last element of the key.
template <class T>
void LoadValue(const wchar_t* key, T& value, const T& defaultValue, const VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->LoadChildren(key, element);
}
// A new child of that name at the end of the element.
inline VX5XMLTree& AddElement(const wchar_t* name, VX5XMLTree& element)
{
    auto* child = new VX5XMLTree(name);
    element.AddChild(child);
    return *child;
}
} // namespace RMScenarioDocument
