// Benchmark of a whole frame's lists: the world scene's visible lists (MakeVisibleLists) and the render
// objects of everything in them (GetRenderObjects) for 500, 1,000 and 5,000 props, half as many
// buildings and 2,000 or 5,000 units spread over the land, seen from three camera poses: low over the
// ground, higher and looking farther, and high above it. Units carry a one-triangle mesh of one of
// eight types and are filed into the unit lists by their distance; props carry a one-triangle mesh.
// Figure to reach on one core: 1,000 props, 500 buildings and 2,000 units within 1.5 ms a frame.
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

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float LandSide = 300.0f;
constexpr uint32_t UnitTypes = 8;
const std::string OneTriangle = "<numfaces>1</numfaces><indices type=\"short\" numvals=\"3\">0, 1, 2</indices>"
                                "<numvertices>3</numvertices><vertexmap name=\"position\" usage=\"position\" "
                                "dimensions=\"3\" type=\"float\" numvals=\"9\">0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap>";

// Where the camera stands and what it looks at (world x, y, z; the map's v, height, u).
struct CameraPose
{
    VX5Vector3D eye;
    VX5Vector3D target;
};
const CameraPose Poses[] = {{{150.0f, 15.0f, 100.0f}, {150.0f, 0.0f, 130.0f}},
                            {{150.0f, 60.0f, 60.0f}, {150.0f, 0.0f, 150.0f}},
                            {{150.0f, 200.0f, 140.0f}, {150.0f, 0.0f, 150.0f}}};

float RandomIn(VX5Random& random, float low, float high)
{
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max);
}

// The scene's application with props, buildings and units strewn over the land at random.
struct FrameWorld : WorldApplication
{
    FrameWorld(int64_t propCount, int64_t unitCount)
    {
        application->GetGame()->VX5Game::Prepare();
        VX5EntityManager& entities = *application->GetEntityManager();
        Define("<entity><class>objectmesh</class><type>rock</type>" + OneTriangle + "</entity>");
        Define("<entity><class>terrainprop</class><type>ruin</type><mesh type=\"stringlist\">objectmesh, rock</mesh>"
               "</entity>");
        VX5EntityBaseType* propType = entities.FindType({.className = "terrainprop", .typeName = "ruin"},
                                                        VX5FourCC("PROP"));
        VX5Random random(62);
        RMGame& game = *application->GetGame();
        for (int64_t k = 0; propType != nullptr && k < propCount; ++k)
        {
            props.emplace_back(dynamic_cast<RMEntityTerrainProp*>(entities.CreateFromType(propType)));
            props.back()->Place(RandomIn(random, 0.0f, LandSide), RandomIn(random, 0.0f, LandSide), 0.0f,
                                RandomIn(random, 0.0f, 6.28f));
            props.back()->CacheResources(nullptr);
            game.GetTerrainProps().Add(props.back().get(), false);
        }
        buildingType->IncrementUseCount();
        for (int64_t k = 0; k < propCount / 2; ++k)
        {
            buildings.emplace_back(static_cast<RMEntityBuilding*>(buildingType->CreateEntity()));
            buildings.back()->position = VX5Vector(RandomIn(random, 0.0f, LandSide), RandomIn(random, 0.0f, LandSide));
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
        // The game's unit list takes the units.
        for (int64_t k = 0; k < unitCount; ++k)
        {
            auto* unit = new RMEntityUnit(unitTypes[static_cast<size_t>(k) % UnitTypes].get());
            unit->position = VX5Vector(RandomIn(random, 0.0f, LandSide), RandomIn(random, 0.0f, LandSide));
        }
    }
    ~FrameWorld()
    {
        scene->ClearRenderLists();
        application->GetGame()->ClearUnits();
        application->GetRootWindow()->DestroyAllChildren();
        props.clear();
        buildings.clear();
    }
    void Define(const std::string& xml)
    {
        definitions.push_back(ParseDefinition(application.get(), xml));
        application->GetEntityManager()->CreateTypeFromNode(definitions.back().definition, false);
    }
    void PlaceCamera(const CameraPose& pose) const
    {
        VX5Camera& camera = *application->GetGame()->GetCamera();
        camera.SetAspectRatio(640.0f / 480.0f);
        camera.SetNearDistance(0.5f);
        camera.SetPosition(pose.eye);
        camera.LookAt(pose.target.x, pose.target.y, pose.target.z);
        camera.Update();
    }
    // The frame's lists, as the in-game scene's think empties them and the scene fills them.
    void ListFrame() const
    {
        scene->ClearRenderLists();
        scene->MakeVisibleLists(16.0f);
        scene->GetRenderObjects();
    }
    uint32_t FiledObjects() const
    {
        uint32_t count = 0;
        for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
            count += scene->GetRenderList(slot).GetCount();
        return count;
    }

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
        ParseDefinition(application.get(), "<entity><class>objectmesh</class><type>body</type>" + OneTriangle +
                                               "</entity>");
    VX5EntityObjectMeshType unitMesh{application.get(), meshDefinition.definition};
    std::vector<std::unique_ptr<RMEntityUnitType>> unitTypes;
};

// Arguments: props (buildings are half as many), units, camera pose.
void FrameLists(benchmark::State& state)
{
    FrameWorld world(state.range(0), state.range(1));
    world.PlaceCamera(Poses[state.range(2)]);
    world.ListFrame();
    for (auto _ : state)
        world.ListFrame();
    state.counters["filed"] = world.FiledObjects();
    state.counters["target_us"] = 1500;
}
BENCHMARK(FrameLists)
    ->ArgsProduct({{500, 1000, 5000}, {2000, 5000}, {0, 1, 2}})
    ->ArgNames({"props", "units", "pose"})
    ->Unit(benchmark::kMicrosecond);
} // namespace
