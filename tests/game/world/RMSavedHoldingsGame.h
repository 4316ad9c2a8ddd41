// RMSavedHoldingsGame: the sample campaign played into a game whose holdings show every state their saved records
// keep: a captured city, walls half built, a burning farm, a road under construction and an active road with its
// caravans. The saved-game fixtures under tests/data/savedgames are written from it.
#pragma once

#include "game/RMSteppedCampaignFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/MapLoadItem.h"
#include "game/world/RMGame.h"
#include "support/TestPaths.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class RMSavedHoldingsGame : public RMSteppedCampaignFixture
{
protected:
    static constexpr uint32_t Korthen = 4097;
    static constexpr uint32_t Fellhold = 4113;
    static constexpr uint32_t KorthenMarket = 4100;
    static constexpr uint32_t SouthfieldMarket = 4129;
    static constexpr uint32_t Road = 69889;
    // The farm stands in the map's range of ids, so that a load keeps it as one of the map's buildings.
    static constexpr uint32_t FarmId = 0x7F01;
    static constexpr uint32_t FarmPostId = 0x7F02;
    static constexpr uint32_t BuildingRoadId = 0x1F001;
    static constexpr uint32_t CaravanBrigadeIds = 0x1F010;
    static constexpr uint32_t Caravans = 3;

    RMSavedHoldingsGame() : RMSteppedCampaignFixture(7) { PlaceFarm(L"Korthenia"); }
    ~RMSavedHoldingsGame() override { TakeFarmAway(); }

    static std::filesystem::path FixtureDir() { return TestDataDir() / "savedgames"; }

    RMCity* City(uint32_t id) const
    {
        for (RMCity* city : Game().GetCities().GetList())
            if (city->GetID() == id)
                return city;
        return nullptr;
    }
    RMEntityBuilding* Building(uint32_t id) const
    {
        for (RMEntityBuilding* building : Game().GetBuildings().GetList())
            if (building->GetID() == id)
                return building;
        return nullptr;
    }
    RMTradeRoute* Route(uint32_t id) const
    {
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route->GetID() == id)
                return route;
        return nullptr;
    }
    // The road being built, which play added to the campaign's roads.
    RMTradeRoute* OtherRoute() const { return Route(BuildingRoadId); }

    // What play made of the campaign: Fellhold taken by Korthenia, Korthen's walls half built, the farm on fire,
    // the campaign's road open and carrying caravans, and a second road of Korthenia, from Fellhold to the farm,
    // being built.
    void Play()
    {
        RMCity* korthen = City(Korthen);
        RMCity* fellhold = City(Fellhold);
        ASSERT_NE(nullptr, korthen);
        ASSERT_NE(nullptr, fellhold);
        // Taken as a capture takes it: off its owner's list, onto its captor's.
        Game().GetFactions()[static_cast<size_t>(fellhold->faction)]->RemoveCity(Fellhold);
        fellhold->SetCaptorFactionName(L"Korthenia");
        Game().AddObjectToFaction(static_cast<uint32_t>(fellhold->GetControllingFaction()), fellhold);
        Game().AddObjectToFaction(static_cast<uint32_t>(m_farm->GetControllingFaction()), m_farm.get());
        fellhold->totnatpop = fellhold->maxpop / 2;
        fellhold->UpdateResidentialStages(true);
        fellhold->unrest = 4.5f;
        fellhold->SetRebelling(true);
        korthen->walls = 0.5f;
        korthen->SetWallLevel(true);
        korthen->supplylevel = 2;
        korthen->cargo[RMCmdObject::CargoSupplies].amount = 60.0f;
        m_farm->activeburnlevel = 0.6f;
        m_farm->hitpoints = 35.0f;
        m_farm->cargo[RMCmdObject::CargoSupplies].amount = 9.0f;

        RMTradeRoute* road = Route(Road);
        ASSERT_NE(nullptr, road);
        LayStraightPath(*road);
        road->state = RMTradeRoute::StateActive;
        road->lastinterupt = 12.0f;
        for (uint32_t k = 0; k < Caravans; ++k)
        {
            road->fwrd = k % 2 == 0;
            road->SpawnCaravan();
        }
        ASSERT_EQ(Caravans, road->GetCaravans().size());
        // The caravans are under way at different places of the road; their brigades take ids of their own, so
        // that the fixtures written from this game are alike from run to run.
        float at = 1.5f;
        uint32_t carts = CaravanBrigadeIds;
        for (RMTradeCaravan& caravan : road->GetCaravans())
        {
            caravan.pathpos = caravan.trgtpathpos = std::min(at, road->pathlength);
            at += 2.0f;
            caravan.brigade->CheckIDConflict(carts++);
        }
        road->RegisterGridCells();
        road->BuildMarkers();

        // Fellhold's market, now Korthenia's, builds a road to the farm's post.
        const RMEntityBuilding* from = fellhold->FindFreeTradeNode(m_farm->position, false).Get();
        ASSERT_NE(nullptr, from) << "Fellhold has a land node";
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(m_application.get(), from->GetID(), FarmPostId, none, true);
        RMTradeRoute& building = *made;
        Game().AdoptTradeRoute(std::move(made));
        building.startpos = from->GetAnchorPoint(0);
        building.endpos = m_farmPost->GetNodePosition();
        LayStraightPath(building);
        building.CheckIDConflict(BuildingRoadId);
        building.state = RMTradeRoute::StateBuilding;
        building.build = 0.4f;
        building.RegisterGridCells();
        building.BuildMarkers();
    }

    // The saved game of the running game, as the game writes it.
    std::unique_ptr<VX5XMLTree> Saved() const
    {
        auto document = std::make_unique<VX5XMLTree>(L"scenario");
        Game().SaveState(*document);
        return document;
    }
    static std::string TextOf(const VX5XMLTree& element)
    {
        std::ostringstream out;
        element.WriteText(out, "");
        return out.str();
    }

    // A fresh game: the sample map read again, with the farm as the map would place it, and nothing of play.
    void FreshMap()
    {
        Game().ClearGame(true);
        TakeFarmAway();
        MapLoadItem map(m_application.get());
        for (int step = 0; step < 100 && !map.IsDone(); ++step)
            map.Step(nullptr);
        ASSERT_TRUE(map.IsDone());
        // A map's building has no faction until the scenario gives it one.
        PlaceFarm(L"");
    }

    RMEntityBuilding* Farm() const { return m_farm.get(); }

private:
    void PlaceFarm(const std::wstring& faction)
    {
        auto* type = dynamic_cast<RMEntityBuildingType*>(m_application->GetEntityManager()->FindType(
            {.className = "farm", .typeName = "farmstead"}, RMEntityBuildingType::ClassId));
        ASSERT_NE(nullptr, type);
        m_farm.reset(static_cast<RMEntityBuilding*>(m_application->GetEntityManager()->CreateFromType(type)));
        m_farm->CheckIDConflict(FarmId);
        m_farm->SetScriptTag(L"northfarm");
        if (!faction.empty())
            m_farm->SetFactionName(faction);
        const RMCity* korthen = City(Korthen);
        m_farm->position = korthen != nullptr ? korthen->anchor + VX5Vector(6.0f, 4.0f) : VX5Vector(8.0f, 8.0f);
        m_farmEntry = Game().GetBuildings().Add(m_farm.get(), false);
        m_farmPost = std::make_unique<RMTradeNode>(m_application.get(), false, m_farm->position + VX5Vector(1.0f, 0.0f),
                                                   m_farm.get());
        m_farmPost->CheckIDConflict(FarmPostId);
        m_farmPost->Register();
    }
    void TakeFarmAway()
    {
        if (m_farmEntry.IsValid())
            Game().GetBuildings().Remove(m_farmEntry);
        m_farmEntry = {};
        m_farmPost.reset();
        m_farm.reset();
    }
    static void LayStraightPath(RMTradeRoute& route)
    {
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(route.startpos.x, route.startpos.y, route.endpos.x, route.endpos.y);
        route.SetPath(std::move(line));
    }

    std::unique_ptr<RMEntityBuilding> m_farm;
    std::unique_ptr<RMTradeNode> m_farmPost;
    RMSpatialObjectList<RMEntityBuilding>::Handle m_farmEntry;
};
