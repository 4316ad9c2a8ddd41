// Fuzz target: one saved holding element ("city", "building", "raidnode" or "traderoute" with its caravans), in text XML
// or Fast Infoset, read by the game's state reader onto a small game of a city, a building, a farm, a fort, a raid node
// and three trade-node posts. The load either ends in an error (the records' VX5Exception or the value reader's) or keeps
// the holdings within their limits: a population limit of at least one and a population within it, a supply level (city
// and fort) within its table, a stage within the building's bound, every node served by a route the game lists; a raid
// node read saves and reads back the same days. Clearing the game afterwards leaves no node pointing at a route.
#include "FuzzDocument.h"
#include "GameFuzzApp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace
{
constexpr uint32_t CityId = 5;
constexpr uint32_t BuildingId = 9;
constexpr uint32_t RaidNodeId = 13;
constexpr uint32_t FarmId = 11;
constexpr uint32_t FortId = 15;

// The small game, made once: the city and building of the map, each with a post, and a spare post of the city.
struct HoldingsGame
{
    GameFuzzApp app{"quendral-saved-holdings-fuzz-"};
    std::unique_ptr<RMEntityBuildingType> type;
    std::unique_ptr<RMCity> city;
    std::unique_ptr<RMEntityBuilding> building;
    std::unique_ptr<RMRaidNode> node;
    std::unique_ptr<RMTradeNode> posts[3];
    // A farm and a fort, whose saved records add their own keys to the building's.
    std::unique_ptr<RMEntityFarmType> farmType;
    std::unique_ptr<RMEntityFortType> fortType;
    std::unique_ptr<RMEntityBuilding> farm;
    std::unique_ptr<RMEntityBuilding> fort;

    HoldingsGame()
    {
        VX5EntityManager* entities = app.Application().GetEntityManager();
        for (const char* name : {"wardens", "raiders"})
            entities->DefineType({.className = "faction", .typeName = name});
        app.MakeGame();
        RMGame& game = app.Game();
        city = std::make_unique<RMCity>(&app.Application());
        city->CheckIDConflict(CityId);
        city->SetPosition(VX5Vector(1.0f, 1.0f));
        game.GetCities().Add(city.get(), false);
        type = std::make_unique<RMEntityBuildingType>(&app.Application(), nullptr);
        type->IncrementUseCount();
        building.reset(static_cast<RMEntityBuilding*>(type->CreateEntity()));
        building->CheckIDConflict(BuildingId);
        building->position = VX5Vector(9.0f, 1.0f);
        game.GetBuildings().Add(building.get(), false);
        node = std::make_unique<RMRaidNode>(&app.Application());
        node->CheckIDConflict(RaidNodeId);
        farmType = std::make_unique<RMEntityFarmType>(&app.Application(), nullptr);
        farmType->IncrementUseCount();
        farm.reset(static_cast<RMEntityBuilding*>(farmType->CreateEntity()));
        farm->CheckIDConflict(FarmId);
        game.GetBuildings().Add(farm.get(), false);
        fortType = std::make_unique<RMEntityFortType>(&app.Application(), nullptr);
        fortType->IncrementUseCount();
        fort.reset(static_cast<RMEntityBuilding*>(fortType->CreateEntity()));
        fort->CheckIDConflict(FortId);
        game.GetBuildings().Add(fort.get(), false);
        posts[0] = std::make_unique<RMTradeNode>(&app.Application(), false, VX5Vector(1.0f, 1.0f), city.get());
        posts[1] = std::make_unique<RMTradeNode>(&app.Application(), true, VX5Vector(9.0f, 1.0f), building.get());
        posts[2] = std::make_unique<RMTradeNode>(&app.Application(), false, VX5Vector(1.0f, 3.0f), city.get());
        for (uint32_t k = 0; k < 3; ++k)
        {
            posts[k]->CheckIDConflict(0x20001 + k);
            posts[k]->Register();
        }
    }
};

HoldingsGame& Holdings()
{
    static HoldingsGame made;
    return made;
}

bool IsListed(RMGame& game, const RMTradeRoute* route)
{
    for (const RMTradeRoute* listed : game.GetTradeRoutes())
        if (listed == route)
            return true;
    return false;
}

void CheckLimits(const HoldingsGame& holdings)
{
    const RMCity& city = *holdings.city;
    if (city.maxpop < 1 || city.totnatpop > city.maxpop || city.supplylevel >= RMCity::StockpileLevels ||
        !(city.walls <= 1.0f))
        __builtin_trap();
    const RMEntityBuilding& building = *holdings.building;
    if (!(building.stage >= 0.0f) || building.stage > building.GetStageBound())
        __builtin_trap();
    if (static_cast<const RMEntityFort&>(*holdings.fort).supplylevel >= RMEntityFort::StockpileLevels)
        __builtin_trap();
    for (const std::unique_ptr<RMTradeNode>& post : holdings.posts)
        if (post->GetRoute() != nullptr && !IsListed(holdings.app.Game(), post->GetRoute()))
            __builtin_trap();
}

// The node's days, saved and read back into a node of its own, stay as they were, bit for bit.
void CheckNodeRoundTrip(const HoldingsGame& holdings)
{
    const RMRaidNode& node = *holdings.node;
    VX5XMLTree saved(L"raidnode");
    node.Save(saved);
    RMRaidNode back(&holdings.app.Application());
    back.Load(saved);
    const auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    if (!same(node.GetLastRaid(), back.GetLastRaid()) || !same(node.GetLastThreat(), back.GetLastThreat()))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    HoldingsGame& holdings = Holdings();
    VX5XMLTree element;
    if (!FuzzReadDocument(data, size, element))
        return 0;
    // The saved game around the element: the two factions, then the element itself.
    static constexpr uint8_t Factions[] = "<scenario><faction enttype=\"wardens\"/><faction enttype=\"raiders\"/></scenario>";
    VX5XMLTree document;
    if (!FuzzReadDocument(Factions, sizeof(Factions) - 1, document))
        __builtin_trap();
    document.AddChild(element.Clone());
    RMGame& game = holdings.app.Game();
    game.ClearGame(true);
    // The map's raid node; clearing the game empties the list, not the node.
    game.GetRaidNodes().push_back(holdings.node.get());
    try
    {
        game.LoadState(document);
        CheckLimits(holdings);
        CheckNodeRoundTrip(holdings);
    }
    catch (const std::exception&)
    {
        // Refused by a record's check (VX5Exception) or by the value reader: what was read stays, within the same
        // limits.
        CheckLimits(holdings);
    }
    game.ClearGame(true);
    for (const std::unique_ptr<RMTradeNode>& post : holdings.posts)
        if (post->GetRoute() != nullptr)
            __builtin_trap();
    return 0;
}
