// RMCity: the city's part of a saved game.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// A key with a default: left out on saving when the value equals it; on loading the default first, then the element
// when there is one.
template <class T> void SaveKey(const wchar_t* name, T value, const T& fallback, VX5XMLTree& element)
{
    VX5Serializer<T> key;
    key.SetDefault(fallback);
    key.Bind(value)->SaveChild(name, element);
}
template <class T> void LoadKey(const wchar_t* name, T& value, const T& fallback, const VX5XMLTree& element)
{
    VX5Serializer<T> key;
    key.SetDefault(fallback);
    key.Bind(value)->LoadChildren(name, element);
}
// A key without a default: always written; a missing element leaves the value as it was.
template <class T> void SaveKey(const wchar_t* name, T value, VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->SaveChild(name, element);
}
template <class T> void LoadKey(const wchar_t* name, T& value, const VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->LoadChildren(name, element);
}

// The city's own keys, read into copies so that a refused value leaves the city as it was.
struct CityRecord
{
    float walls = 0.0f;
    float wallsDefenseMult = 1.0f;
    uint32_t maxPop = 0;
    uint32_t population = 0;
    float burnLevel = 0.0f;
    float activeBurnLevel = 0.0f;
    float hitPoints = 0.0f;
    bool dontRebel = false;
    bool rebelling = false;
    float unrest = 0.0f;
    float supplies = 0.0f;
    uint32_t supplyLevel = 0;
};

// The saved city's name for a log line.
std::string CityName(const RMCity& city)
{
    return VX5ToNarrow(city.GetName()) + " (" + std::to_string(city.GetID()) + ")";
}

void Corrected(const RMCity& city, const char* key, uint32_t read, uint32_t kept)
{
    VX5WriteLog(VX5FormatString("City %s was saved with %s %u; it is loaded with %u.", CityName(city).c_str(), key,
                                read, kept));
}

void KeepInvariants(const RMCity& city, CityRecord& record)
{
    // The supply level indexes tables of StockpileLevels entries, and every population ratio
    // divides by the limit: a saved game that breaks either is mended, and says so.
    if (record.supplyLevel >= RMCity::StockpileLevels)
    {
        Corrected(city, "supplylevel", record.supplyLevel, RMCity::StockpileLevels - 1);
        record.supplyLevel = RMCity::StockpileLevels - 1;
    }
    if (record.maxPop == 0)
    {
        Corrected(city, "maxpop", record.maxPop, 1);
        record.maxPop = 1;
    }
    if (record.population > record.maxPop)
    {
        Corrected(city, "totnatpop", record.population, record.maxPop);
        record.population = record.maxPop;
    }
}
} // namespace

void RMCity::Save(VX5XMLTree& element) const
{
    RMCmdObject::Save(element);
    SaveKey(L"walls", walls, element);
    SaveKey(L"wallsdefensemult", wallsdefensemult, 1.0f, element);
    SaveKey(L"maxpop", maxpop, element);
    // A city at its limit writes no population: the limit is the default.
    SaveKey(L"totnatpop", totnatpop, maxpop, element);
    SaveKey(L"burnlevel", burnlevel, 0.0f, element);
    SaveKey(L"activeburnlevel", activeburnlevel, 0.0f, element);
    SaveKey(L"hitpoints", hitpoints, 0.0f, element);
    SaveKey(L"dontrebel", GetDontRebel(), false, element);
    SaveKey(L"rebelling", GetRebelling(), false, element);
    SaveKey(L"unrest", unrest, 0.0f, element);
    SaveKey(L"supplies", cargo[CargoSupplies].amount, element);
    SaveKey(L"supplylevel", supplylevel, 0u, element);
}

void RMCity::Load(const VX5XMLTree& element)
{
    CityRecord record{walls,     wallsdefensemult, maxpop,    totnatpop,
                      burnlevel, activeburnlevel,  hitpoints, GetDontRebel(),
                      GetRebelling(), unrest, cargo[CargoSupplies].amount, supplylevel};
    LoadKey(L"walls", record.walls, element);
    LoadKey(L"wallsdefensemult", record.wallsDefenseMult, 1.0f, element);
    LoadKey(L"maxpop", record.maxPop, element);
    // The population's default is the limit just read.
    LoadKey(L"totnatpop", record.population, record.maxPop, element);
    LoadKey(L"burnlevel", record.burnLevel, 0.0f, element);
    LoadKey(L"activeburnlevel", record.activeBurnLevel, 0.0f, element);
    LoadKey(L"hitpoints", record.hitPoints, 0.0f, element);
    LoadKey(L"dontrebel", record.dontRebel, false, element);
    LoadKey(L"rebelling", record.rebelling, false, element);
    LoadKey(L"unrest", record.unrest, 0.0f, element);
    LoadKey(L"supplies", record.supplies, element);
    LoadKey(L"supplylevel", record.supplyLevel, 0u, element);
    RMCmdObject::Load(element);

    KeepInvariants(*this, record);

    walls = std::min(record.walls, 1.0f);
    if (std::isnan(walls))
    {
        // Every wall test compares the level: one that is no number would build walls of no length.
        VX5WriteLog(VX5FormatString("City %s was saved with walls of no number; it is loaded without walls.",
                                    CityName(*this).c_str()));
        walls = 0.0f;
    }
    wallsdefensemult = record.wallsDefenseMult;
    maxpop = record.maxPop;
    totnatpop = record.population;
    burnlevel = record.burnLevel;
    activeburnlevel = record.activeBurnLevel;
    hitpoints = record.hitPoints;
    SetDontRebel(record.dontRebel);
    SetRebelling(record.rebelling);
    // A captured city is one of its captor's holdings, not its owner's; an owner the game does
    // not list files it nowhere.
    const int32_t holder = GetControllingFaction();
    RMGame* game = GetGame();
    if (game != nullptr && holder >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
    UpdateRevealedCells(anchor.x, anchor.y,
                        game != nullptr && holder == static_cast<int32_t>(game->GetPlayerFaction()));
    // The quarters and trade nodes count their revealed cells as fresh from the load on, as a
    // free-standing building's load does.
    const float today = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    for (const BuildingLink& cluster : clusterBuildings)
        if (RMEntityBuilding* building = cluster.Get())
        {
            building->revealPending = false;
            building->lastrevealday = today;
        }
    // The quarters show the loaded population and the wall objects follow the loaded level.
    UpdateResidentialStages(true);
    SetWallLevel(true);
    unrest = record.unrest;
    cargo[CargoSupplies].amount = record.supplies;
    supplylevel = record.supplyLevel;
}
