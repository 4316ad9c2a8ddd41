// Benchmarks of terrain props and buff icons: 1,000 prop updates, each rebuilding its transform and
// placing its mesh and three smoke emitters (µs for all), and the world scene's buff-icon draw of
// 500 icons (µs).
#include "BenchWorldScene.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int PropCount = 1000;
constexpr int IconCount = 500;

// A world of 1,000 props of one type with a one-triangle mesh and three smoke emitters, each
// holding its mesh and emitters as it does in the 3-D view.
struct PropWorld
{
    // The mesh and smoke types are defined before the prop type whose string lists name them, so
    // both are registered by the time props are created from it.
    PropWorld()
    {
        VX5EntityManager& entities = *world.application->GetEntityManager();
        Define("<entity><class>objectmesh</class><type>rock</type><numfaces>1</numfaces>"
               "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
               "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
               "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>");
        Define("<entity><class>smokeparticles</class><type>propsmoke</type><maxparticles>10</maxparticles></entity>");
        Define("<entity><class>terrainprop</class><type>ruin</type><mesh type=\"stringlist\">objectmesh, rock</mesh>"
               "<particles type=\"stringlist\">smokeparticles, propsmoke, 0, 2, 0</particles>"
               "<particles type=\"stringlist\">smokeparticles, propsmoke, 1, 1, 0</particles>"
               "<particles type=\"stringlist\">smokeparticles, propsmoke, 0, 1, 1</particles></entity>");
        VX5EntityBaseType* type = entities.FindType({.className = "terrainprop", .typeName = "ruin"},
                                                    VX5FourCC("PROP"));
        // When the type is not found the loop makes nothing, and the empty list later fails the
        // size check in the benchmark, which then skips with an error.
        for (int k = 0; type != nullptr && k < PropCount; ++k)
        {
            props.emplace_back(dynamic_cast<RMEntityTerrainProp*>(entities.CreateFromType(type)));
            // Integer division lays the props out in rows of 40: prop 85 stands at column 5, row
            // 2, turned by 0.85. The 1,000 props fill rows 0 to 24.
            props.back()->Place(static_cast<float>(k % 40), static_cast<float>(k / 40), 0.0f, 0.01f * k);
            props.back()->CacheResources(nullptr);
        }
    }
    ~PropWorld() { props.clear(); }
    void Define(const std::string& xml)
    {
        // The parsed definition stays in the list as long as the world does, instead of ending
        // with this call.
        definitions.push_back(ParseDefinition(world.application.get(), xml));
        world.application->GetEntityManager()->CreateTypeFromNode(definitions.back().definition, false);
    }

    // Declared first and so destroyed last: the props and then the definitions go while the
    // application they were made with still exists.
    WorldApplication world;
    std::vector<ParsedDefinition> definitions;
    std::vector<std::unique_ptr<RMEntityTerrainProp>> props;
};

void TerrainPropUpdatesWithTransforms(benchmark::State& state)
{
    PropWorld props;
    // The first prop's emitter count stands for the rest, since they all come from one type.
    if (props.props.size() != PropCount || props.props.front()->GetEmitterCount() != 3)
    {
        state.SkipWithError("the props were not made with their emitters");
        return;
    }
    float turn = 0.0f;
    for (auto _ : state)
    {
        // The angle grows with each pass, so a prop is placed at a new turn rather than the one it
        // already has.
        turn += 0.001f;
        for (const auto& prop : props.props)
        {
            // The position is read back and handed to Place unchanged, so only the turn differs;
            // this read is part of the measured time.
            VX5Vector at;
            prop->GetPosition(at);
            prop->Place(at.x, at.y, 0.0f, turn);
            prop->Update();
        }
    }
}
BENCHMARK(TerrainPropUpdatesWithTransforms)->Unit(benchmark::kMicrosecond);

void DrawBuffsWith500Icons(benchmark::State& state)
{
    WorldApplication world;
    // The qualified name runs VX5Game's own Prepare, bypassing virtual dispatch to an override.
    world.application->GetGame()->VX5Game::Prepare();
    world.scene->CacheResources();
    VX5Camera& camera = *world.application->GetGame()->GetCamera();
    camera.SetPosition(VX5Vector3D(100.0f, 40.0f, 100.0f));
    camera.LookAt(100.0f, 0.0f, 160.0f);
    camera.Update();
    // Declared before the buffs, which are built on its address, so that it outlives them.
    RMEntityBuffType type(world.application.get(), nullptr);
    std::vector<std::unique_ptr<RMEntityBuff>> buffs;
    for (int k = 0; k < IconCount; ++k)
    {
        buffs.push_back(std::make_unique<RMEntityBuff>(&type));
        buffs.back()->Think(1000.0f);
        // The queue entry gets a raw pointer, while the vector above keeps ownership until the
        // benchmark ends. Rows hold 25 icons: icon 60 lies at x 100, z 152, ahead of the camera.
        world.scene->QueueBuffIcon(
            {buffs.back().get(), VX5Vector3D(90.0f + static_cast<float>(k % 25), 1.0f, 150.0f + static_cast<float>(k / 25)),
             0.0f, 1.0f});
    }
    const RMEntityWorldScene::BuffIconFrame frame{VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f), 1.0f,
                                                  1.0f};
    // Filling happens once, before the loop, so the timing covers DrawBuffs alone. A count other
    // than 500 would make the figure describe a different load.
    if (world.scene->FillBuffIcons(frame) != IconCount)
    {
        state.SkipWithError("the icons were not all written");
        return;
    }
    for (auto _ : state)
        world.scene->DrawBuffs();
    state.counters["icons"] = IconCount;
}
BENCHMARK(DrawBuffsWith500Icons)->Unit(benchmark::kMicrosecond);
} // namespace
