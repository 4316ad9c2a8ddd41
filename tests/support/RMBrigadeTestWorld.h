// RMBrigadeTestWorld: a running game over a copy of the sample game, with its own types, strings and rules, on a small grid of path regions, with two factions, a city and its four holdings, a clock the test steps and the seeded generator, for the tests of brigades in the world.
#pragma once

#include "game/RMSampleDefinitionsFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMBrigadeWorldSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/AITestWorld.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Random.h"

#include <memory>
#include <string>
#include <vector>

/*
 The world lies on the 3 x 3 patch grid (34.56 a side). Its path regions, in five columns:
   1 land         [0, 12] x [0, 20]         4 closed land (0x80)  [0, 12] x [20, 34.56]
   3 beach        [12, 16] x [0, 20]        5 the city's (0x10)   [12, 16] x [20, 34.56]
   2 water        [16, 34.56] x [0, 34.56]
 Faction 0 ("Wardens") is the player's, faction 1 ("Marchmen") a computer side. The city (the
 player's, on region 5 at CityAt) has the sample's farm, mine, fort and outpost beside it on the
 land, each at its last stage. Types, strings and rules are the sample game's. The clock moves
 only when the test steps it; the generator is seeded with Seed once the world stands.
*/
class RMBrigadeTestWorld : public RMSampleDefinitionsFixture
{
protected:
    static constexpr uint32_t Seed = 19;
    static constexpr int32_t Player = 0;
    static constexpr int32_t Computer = 1;
    // The regions by id.
    static constexpr uint32_t Land = 1;
    static constexpr uint32_t Water = 2;
    static constexpr uint32_t Beach = 3;
    static constexpr uint32_t Closed = 4;
    static constexpr uint32_t CityGround = 5;

    inline static const VX5Vector CityAt{14.0f, 24.0f};
    inline static const VX5Vector FarmAt{6.0f, 6.0f};
    inline static const VX5Vector MineAt{3.0f, 12.0f};
    inline static const VX5Vector FortAt{9.0f, 16.0f};
    inline static const VX5Vector OutpostAt{10.0f, 3.0f};

    RMBrigadeTestWorld() : m_grid(Game()), m_finder(m_application.get())
    {
        Game().LoadGlobals();
        // The alerts sound.
        m_application->GetSoundDesigner()->LoadGUISounds(false);
        MakeRegions();
        AIAddFaction(*m_application, Game(), "Wardens");
        AIAddFaction(*m_application, Game(), "Marchmen");
        m_city = &MakeCity(Player, CityAt);
        m_farm = &Holding("farm", "farmstead", Player, FarmAt);
        m_mine = &Holding("mine", "coppermine", Player, MineAt);
        m_fort = &Holding("fort", "hillfort", Player, FortAt);
        m_outpost = &Holding("outpost", "watchtower", Player, OutpostAt);
        VX5SRand(Seed);
    }
    ~RMBrigadeTestWorld() override
    {
        // The brigades let their units go while the game and the holdings are there.
        m_brigades.clear();
        Game().ClearUnits();
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        for (const auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        m_buildings.clear();
        m_cities.clear();
        // The rules fill process-wide lists and constants that no later test may find.
        RMAIGoal::ResetAllConstants();
        g_migrantPropNames.clear();
        g_sheepPropNames.clear();
    }

    RMGame& Game() const { return *m_application->GetGame(); }
    RMApp* App() const { return m_application.get(); }
    RMPathRegion* Region(uint32_t id) const { return Game().FindPathRegionById(id); }

    // The sample's brigade type of that name; the test fails without it.
    RMBrigadeType& Type(const std::string& name) const
    {
        auto* type = static_cast<RMBrigadeType*>(App()->GetEntityManager()->FindType(
            VX5EntitySpec{.className = "brigade", .typeName = name}, RMBrigadeType::ClassId));
        EXPECT_NE(nullptr, type) << name;
        return *type;
    }
    // A brigade of the sample type and the faction at the point facing +y with count units (not
    // cached), in its region and its faction's books; the world keeps it. A fixed id (not 0) is
    // taken before the brigade is filed anywhere by its id, which is otherwise drawn from its
    // address and so depends on what ran before.
    RMBrigade& Brigade(const std::string& type, int32_t faction, uint32_t count, const VX5Vector& at,
                       uint32_t fixedId = 0)
    {
        m_brigades.push_back(RMMakeBrigade(Type(type)));
        RMBrigade& brigade = *m_brigades.back();
        if (fixedId != 0)
            brigade.CheckIDConflict(fixedId);
        RMStandBrigade(brigade, faction, count, at);
        RMFileWithFaction(brigade);
        return brigade;
    }

    // Gives the brigade a new current command of the sample's command type aimed at the target
    // (none for null); the brigade's update clock starts now.
    RMEntityCommand& Order(RMBrigade& brigade, const std::string& type, RMCmdObject* target)
    {
        return RMGiveCommand(App(), brigade, type, target);
    }
    // The clock moves on by days of game time.
    void AdvanceDays(float days) const { Game().GetGameTime().Advance(days * Game().GetGameTime().GetMsecInDay()); }
    // One update of the brigade's command after the days of game time.
    void Step(RMBrigade& brigade, float days)
    {
        AdvanceDays(days);
        brigade.UpdateCommandState();
        brigade.StampUpdateTime();
    }

    RMCity& GetCity() const { return *m_city; }
    RMEntityBuilding& GetFarm() const { return *m_farm; }
    RMEntityBuilding& GetMine() const { return *m_mine; }
    RMEntityBuilding& GetFort() const { return *m_fort; }
    RMEntityBuilding& GetOutpost() const { return *m_outpost; }

private:
    void MakeRegions()
    {
        RMPathRegion* land = RMAddBoxRegion(Game(), &m_finder, Land, RMPathRegion::FlagLand, 0.0f, 0.0f, 12.0f, 20.0f);
        RMPathRegion* water = RMAddBoxRegion(Game(), &m_finder, Water, RMPathRegion::FlagWater, 16.0f, 0.0f, 34.56f, 34.56f);
        RMPathRegion* beach = RMAddBoxRegion(Game(), &m_finder, Beach, RMPathRegion::MediumBits, 12.0f, 0.0f, 16.0f, 20.0f);
        RMPathRegion* closed = RMAddBoxRegion(Game(), &m_finder, Closed, RMPathRegion::FlagLand | RMPathRegion::FlagClosed,
                                              0.0f, 20.0f, 12.0f, 34.56f);
        RMPathRegion* city = RMAddBoxRegion(Game(), &m_finder, CityGround, RMPathRegion::FlagLand | RMPathRegion::FlagCity,
                                            12.0f, 20.0f, 16.0f, 34.56f);
        // Edges: 0 bottom, 1 right, 2 top, 3 left.
        RMPathRegion::LinkEdges(*land, 1, *beach, 3);
        RMPathRegion::LinkEdges(*beach, 1, *water, 3);
        RMPathRegion::LinkEdges(*land, 2, *closed, 0);
        RMPathRegion::LinkEdges(*beach, 2, *city, 0);
    }

    RMCity& MakeCity(int32_t faction, const VX5Vector& at)
    {
        RMListedCity listed = RMListCity(App(), faction, at, 0x2000 + static_cast<uint32_t>(m_cities.size()));
        RMCity& made = *listed.city;
        made.region = Game().FindPathRegionAt(at);
        m_cityEntries.push_back(listed.entry);
        m_cities.push_back(std::move(listed.city));
        return made;
    }

    // A building of the sample type of that class, of the faction, at the point and its last stage,
    // in the game's building list.
    RMEntityBuilding& Holding(const std::string& className, const std::string& typeName, int32_t faction,
                              const VX5Vector& at)
    {
        auto* type = static_cast<RMEntityBuildingType*>(App()->GetEntityManager()->FindType(
            VX5EntitySpec{.className = className, .typeName = typeName}, RMEntityBuildingType::ClassId));
        EXPECT_NE(nullptr, type) << typeName;
        m_buildings.emplace_back(static_cast<RMEntityBuilding*>(App()->GetEntityManager()->CreateFromType(type)));
        RMEntityBuilding& made = *m_buildings.back();
        made.CheckIDConflict(0x3000 + static_cast<uint32_t>(m_buildings.size()));
        made.faction = faction;
        made.SetStage(static_cast<float>(type->GetStageCount()));
        made.position = at;
        made.entrance = at;
        m_buildingEntries.push_back(Game().GetBuildings().Add(&made, true));
        return made;
    }

    RMPatchGrid m_grid;
    RMPathFinder m_finder;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    RMCity* m_city = nullptr;
    RMEntityBuilding* m_farm = nullptr;
    RMEntityBuilding* m_mine = nullptr;
    RMEntityBuilding* m_fort = nullptr;
    RMEntityBuilding* m_outpost = nullptr;
    // Declared last, so that the brigades go first.
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};
