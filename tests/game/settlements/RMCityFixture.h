// RMCityFixture: a running game with one open path region, factions with brigade types, and cities with wall points and cluster buildings of test types, for the tests of the city.
#pragma once

#include "game/RMLoadedGameBins.h"
#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGameRules.h"
#include "support/AITestWorld.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Random.h"
#include "vx5/types/VX5PtrList.h"

#include <memory>
#include <string>
#include <vector>

/*
 One path region covers patch (0, 0) ([0, 11.52] squared); a city's anchor lies at (5, 5) in it
 unless a test moves it. Factions are made from faction types whose "brigadeent" lines name
 brigade types of this fixture ("spearmen" and the like), each type with the subclass and unit
 point cost a test gives it. Cluster buildings are made from building types read from definition
 keys and listed in a list of the fixture's own, so that the city holds live links to them; a
 trade node's route is a live entry of a list that refers to no route.
*/
class RMCityFixture : public RMPatchWorldFixture
{
protected:
    RMCityFixture()
    {
        AIEntities(*App());
        VX5SRand(1);
        m_savedRules = g_ruleConstants;
        // Raised brigades take their place in the update bins as in a loaded game.
        RMSetLoadedGameBins(Game());
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(PatchSize, 0.0f), VX5Vector(PatchSize, PatchSize),
                            VX5Vector(0.0f, PatchSize)});
        m_region = Game().AddPathRegion(std::move(region));
        Patch(0, 0)->GetPathRegions().push_back(m_region);
        // The buff a starving city shows.
        const std::unique_ptr<VX5ConfigNode> buff =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>nosupply</type>");
        m_lowSupplyBuff = std::make_unique<RMEntityBuffType>(App(), buff.get());
    }
    ~RMCityFixture() override
    {
        m_raised.clear();
        Game().GetFactions().clear();
        for (const auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        m_cities.clear();
        m_buildings.clear();
        g_ruleConstants = m_savedRules;
    }

    static void SetRule(const char* name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }

    // A brigade type of that name, subclass and unit point cost.
    RMBrigadeType& BrigadeType(const std::string& name, int32_t subclass = RMBrigadeType::SubclassNone,
                               int32_t unitPoints = 1)
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        const VX5EntitySpec spec{.className = "brigade", .typeName = name};
        if (entities.FindType(spec, RMBrigadeType::ClassId) == nullptr)
            entities.DefineType(spec);
        auto* type = static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId));
        type->subclass = subclass;
        type->unitpointcost = unitPoints;
        return *type;
    }
    // A faction at the end of the game's list whose type offers the brigade types, in order, and
    // has that hostility.
    RMEntityFaction& Faction(const std::string& name, const std::vector<std::string>& brigadeTypes,
                             float hostility = 1.0f)
    {
        std::string keys = "<article>Wardens</article>";
        for (const std::string& type : brigadeTypes)
        {
            if (App()->GetEntityManager()->FindType({.className = "brigade", .typeName = type}, RMBrigadeType::ClassId) ==
                nullptr)
                BrigadeType(type);
            keys += "<brigadeent type=\"stringlist\">brigade, " + type + "</brigadeent>";
        }
        RMEntityFactionType* type = AIDefineFactionType(*App(), name, keys);
        const auto constants =
            VX5ConfigNode::FromXMLText(App(), "<consthostility>" + std::to_string(hostility) + "</consthostility>");
        type->LoadConstants(*constants);
        return AIAddFaction(*App(), Game(), name);
    }

    // A city in the game's city list at the anchor, with wall points around it (offsets).
    RMCity& City(const VX5Vector& anchor = VX5Vector(5.0f, 5.0f), const std::vector<VX5Vector>& wall = {})
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        city.AssignID(0xFFFF, 0x40000);
        city.SetPosition(anchor);
        for (const VX5Vector& point : wall)
            city.wallPoints.push_back(RMCity::WallPoint{point.x, point.y, 0.0f, false});
        city.ComputeRadius();
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }

    // A cluster building of a type read from the keys, appended to the city's cluster buildings.
    RMEntityBuilding& Cluster(RMCity& city, const std::string& keys, const VX5Vector& position = VX5Vector())
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), keys);
        m_types.push_back(std::make_unique<RMEntityBuildingType>(App(), node.get()));
        m_types.back()->IncrementUseCount();
        m_buildings.push_back(std::unique_ptr<RMEntityBuilding>(
            static_cast<RMEntityBuilding*>(m_types.back()->CreateEntity())));
        RMEntityBuilding& building = *m_buildings.back();
        building.position = position;
        city.clusterBuildings.emplace_back(m_buildingLinks.push_back(&building));
        return building;
    }
    // A residential cluster of n stages.
    RMEntityBuilding& Residential(RMCity& city, uint32_t stages)
    {
        std::string keys;
        for (uint32_t k = 0; k < stages; ++k)
            keys += "<buildingstage><meshlayer>1</meshlayer></buildingstage>";
        city.totalStages += stages;
        return Cluster(city, keys);
    }
    RMEntityBuilding& TradeNode(RMCity& city, bool water, const VX5Vector& position = VX5Vector())
    {
        return Cluster(city,
                       std::string("<buildingstage><meshlayer>1</meshlayer></buildingstage>") + "<tradenode>" +
                           (water ? "water" : "land") + "</tradenode>",
                       position);
    }
    // Gives the node a live route link that refers to no route.
    void TakePost(RMEntityBuilding& node) { node.tradeRouteLink = m_routes.push_back(nullptr); }

    // A brigade raised by the city that the fixture deletes at its end.
    RMBrigade* Raise(RMCity& city, uint32_t typeIndex)
    {
        RMBrigade* brigade = city.CreateBrigade(typeIndex);
        if (brigade != nullptr)
            m_raised.emplace_back(brigade);
        return brigade;
    }
    // A brigade of the type, not held anywhere, deleted by the fixture.
    RMBrigade& Brigade(RMBrigadeType& type)
    {
        type.IncrementUseCount();
        m_raised.emplace_back(type.CreateInstance());
        return *m_raised.back();
    }

    RMPathRegion* m_region = nullptr;

private:
    AIFactionStrings m_strings;
    std::array<float, RMRuleConstantCount> m_savedRules{};
    std::vector<std::unique_ptr<RMBrigade>> m_raised;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_types;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    VX5PtrList<RMEntityBuilding, VX5PtrListLinkTypes::TrackedLink<RMEntityBuilding>> m_buildingLinks{nullptr};
    VX5PtrList<RMTradeRoute, VX5PtrListLinkTypes::TrackedLink<RMTradeRoute>> m_routes{nullptr};
    // The cities that may show it go in the destructor, before it.
    std::unique_ptr<RMEntityBuffType> m_lowSupplyBuff;
};
