// BenchFrameWorld: the world scene's application with props, buildings and units strewn over a square of
// land, for the benchmarks of a whole frame.
#pragma once

#include "BenchWorldScene.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitMode.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Random.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A mesh body of one triangle, for the props and units of the frame benchmarks.
inline const std::string BenchOneTriangle =
    "<numfaces>1</numfaces><indices type=\"short\" numvals=\"3\">0, 1, 2</indices>"
    "<numvertices>3</numvertices><vertexmap name=\"position\" usage=\"position\" "
    "dimensions=\"3\" type=\"float\" numvals=\"9\">0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap>";

inline float BenchRandomIn(VX5Random& random, float low, float high)
{
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max);
}

// The square of map land the objects are strewn over: its low corner and side.
struct BenchLand
{
    VX5Vector corner{0.0f, 0.0f};
    float side = 300.0f;

    VX5Vector RandomPoint(VX5Random& random) const
    {
        return VX5Vector(BenchRandomIn(random, corner.x, corner.x + side),
                         BenchRandomIn(random, corner.y, corner.y + side));
    }
};

// The scene's application with props, buildings and units strewn over the land at random. Units
// carry a one-triangle mesh of one of eight types and are listed by the game; props carry a
// one-triangle mesh.
struct BenchFrameWorld : WorldApplication
{
    static constexpr uint32_t UnitTypes = 8;

    // Buildings are of the type of buildingSpec when one is given (defined by the setup), else of a plain
    // type of half a unit's reach without a mesh.
    BenchFrameWorld(int64_t propCount, int64_t unitCount, const BenchLand& land = {},
                    const WorldApplicationSetup& setup = {}, const VX5EntitySpec* buildingSpec = nullptr)
        : WorldApplication(setup)
    {
        application->GetGame()->VX5Game::Prepare();
        VX5EntityManager& entities = *application->GetEntityManager();
        Define("<entity><class>objectmesh</class><type>rock</type>" + BenchOneTriangle + "</entity>");
        Define("<entity><class>terrainprop</class><type>ruin</type><mesh type=\"stringlist\">objectmesh, rock</mesh>"
               "</entity>");
        VX5EntityBaseType* propType = entities.FindType({.className = "terrainprop", .typeName = "ruin"},
                                                        VX5FourCC("PROP"));
        RMGame& game = *application->GetGame();
        for (int64_t k = 0; propType != nullptr && k < propCount; ++k)
        {
            props.emplace_back(dynamic_cast<RMEntityTerrainProp*>(entities.CreateFromType(propType)));
            const VX5Vector at = land.RandomPoint(random);
            props.back()->Place(at.x, at.y, 0.0f, BenchRandomIn(random, 0.0f, 6.28f));
            props.back()->CacheResources(nullptr);
            game.GetTerrainProps().Add(props.back().get(), false);
        }
        buildingType->IncrementUseCount();
        VX5EntityBaseType* definedBuilding =
            buildingSpec != nullptr ? entities.FindType(*buildingSpec, RMEntityBuildingType::ClassId) : nullptr;
        if (buildingSpec != nullptr && definedBuilding == nullptr)
            throw std::runtime_error("The building type " + buildingSpec->typeName + " is not defined.");
        for (int64_t k = 0; k < propCount / 2; ++k)
        {
            buildings.emplace_back(static_cast<RMEntityBuilding*>(
                definedBuilding != nullptr ? entities.CreateFromType(definedBuilding) : buildingType->CreateEntity()));
            const VX5Vector at = land.RandomPoint(random);
            buildings.back()->SetPlacement(at.x, at.y, 0.0f, 0.0f);
            buildings.back()->discovered = 1;
            game.GetBuildings().Add(buildings.back().get(), false);
        }
        game.GetTerrainProps().Rebuild();
        game.GetBuildings().Rebuild();
        unitMesh.IncrementUseCount();
        for (uint32_t k = 0; k < UnitTypes; ++k)
        {
            unitTypes.push_back(std::make_unique<RMEntityUnitType>(application.get(), unitDefinition.definition));
            auto entry = std::make_unique<RMUnitLod>();
            entry->mesh = &unitMesh;
            unitTypes.back()->GetMode(0)->lod.push_back(std::move(entry));
        }
        for (int64_t k = 0; k < unitCount; ++k)
            AddUnit(static_cast<uint32_t>(k), land.RandomPoint(random));
    }
    ~BenchFrameWorld()
    {
        scene->ClearRenderLists();
        application->GetGame()->ClearUnits();
        application->GetRootWindow()->DestroyAllChildren();
        props.clear();
        buildings.clear();
    }
    // A unit of the type (k modulo the types) standing at the point; the game's unit list takes it.
    RMEntityUnit* AddUnit(uint32_t k, const VX5Vector& at) const
    {
        auto* unit = new RMEntityUnit(unitTypes[k % UnitTypes].get());
        unit->position = at;
        return unit;
    }
    void Define(const std::string& xml)
    {
        definitions.push_back(ParseDefinition(application.get(), xml));
        application->GetEntityManager()->CreateTypeFromNode(definitions.back().definition, false);
    }
    uint32_t FiledObjects() const
    {
        uint32_t count = 0;
        for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
            count += scene->GetRenderList(slot).GetCount();
        return count;
    }

    VX5Random random{62};
    std::vector<ParsedDefinition> definitions;
    std::vector<std::unique_ptr<RMEntityTerrainProp>> props;
    std::unique_ptr<VX5ConfigNode> buildingKeys =
        VX5ConfigNode::FromXMLText(application.get(), "<blockradius>0.5</blockradius>");
    std::unique_ptr<RMEntityBuildingType> buildingType =
        std::make_unique<RMEntityBuildingType>(application.get(), buildingKeys.get());
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
    ParsedDefinition unitDefinition = ParseDefinition(
        application.get(), "<entity><class>unit</class><type>walker</type><mode><id>foot</id>"
                           "<action actiontype=\"Idle\"/></mode></entity>");
    ParsedDefinition meshDefinition =
        ParseDefinition(application.get(), "<entity><class>objectmesh</class><type>body</type>" + BenchOneTriangle +
                                               "</entity>");
    VX5EntityObjectMeshType unitMesh{application.get(), meshDefinition.definition};
    std::vector<std::unique_ptr<RMEntityUnitType>> unitTypes;
};
