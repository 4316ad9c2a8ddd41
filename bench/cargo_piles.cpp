// Benchmark: the safe spot for a new pile among 1,000 piles in the pile index (figure to reach 5 us a search) and one frame's render objects of 500 cargo piles in view, each a stack with an item fading in (0.1 ms a frame, the render lists keeping their room after the first frame).
#include "BenchPatchGrid.h"
#include "BenchWorldScene.h"
#include "game/app/RMApp.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatchType.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t LyingPiles = 1000;
constexpr uint32_t PilesInView = 500;
constexpr double TargetMicrosecondsPerSearch = 5.0;
constexpr double TargetMicrosecondsPerFrame = 100.0;

// Five items of one triangle each.
const char* const SacksMesh =
    "<entity><class>objectmesh</class><type>sacks</type><numfaces>5</numfaces>"
    "<indices type=\"short\" numvals=\"15\">0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2</indices>"
    "<numvertices>3</numvertices>"
    "<layer type=\"stringlist\">0, 1, 0, 0, 0, 0</layer><layer type=\"stringlist\">3, 1, 0, 0, 0, 0</layer>"
    "<layer type=\"stringlist\">6, 1, 0, 0, 0, 0</layer><layer type=\"stringlist\">9, 1, 0, 0, 0, 0</layer>"
    "<layer type=\"stringlist\">12, 1, 0, 0, 0, 0</layer>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
    "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>";

// A running game on 16 x 16 flat patches of 32 units under one land region, with 1,000 piles in
// the pile index on a 32 x 32 grid 2.0 apart.
class PileField
{
public:
    PileField() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
                  m_patchType(nullptr, nullptr), m_type(m_application.get(), nullptr)
    {
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_patchType, 33, 16.0f, 16);
        BenchAddLandRegion(*m_game, 32.0f, 16);
        for (uint32_t k = 0; k < LyingPiles; ++k)
        {
            m_type.IncrementUseCount();
            auto* pile = new RMEntityCargoPile(&m_type);
            pile->SetPlacement(Origin + Spacing * static_cast<float>(k % 32), Origin + Spacing * static_cast<float>(k / 32),
                               0.0f, 0.0f);
            m_game->AddCargoPile(pile, true);
        }
    }
    ~PileField()
    {
        for (RMEntityCargoPile* pile : m_game->GetCargoPiles())
            delete pile;
        m_game->GetCargoPiles().clear();
    }
    RMGame& Game() const { return *m_game; }

    static constexpr float Origin = 100.0f;
    static constexpr float Spacing = 2.0f;

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    RMEntityCargoPileType m_type;
};

void SafeSpotAmongAThousandPiles(benchmark::State& state)
{
    PileField field;
    // Beside a pile in the middle of the grid, then halfway to its neighbour.
    const float x = PileField::Origin + PileField::Spacing * 16.0f;
    const VX5Vector candidates[] = {VX5Vector(x + 0.1f, x), VX5Vector(x, x + 0.2f), VX5Vector(x + 1.0f, x)};
    for (auto _ : state)
        benchmark::DoNotOptimize(RMEntityCargoPile::FindSafePosition(field.Game(), candidates, 3, nullptr));
    // Checked on a search of its own: the value the loop hands the optimiser barrier is not kept.
    if (!(RMEntityCargoPile::FindSafePosition(field.Game(), candidates, 3, nullptr) == candidates[2]))
        state.SkipWithError("the search took a spot that a pile blocks");
    state.counters["target_us"] = TargetMicrosecondsPerSearch;
}
BENCHMARK(SafeSpotAmongAThousandPiles)->Unit(benchmark::kMicrosecond);

// The world scene's application with 500 piles of a shadow-casting type in view, each showing
// three sacks, the third fading in.
class PileView
{
public:
    PileView()
        : m_definition(ParseDefinition(m_world.application.get(), SacksMesh)),
          m_type(m_world.application.get(), nullptr)
    {
        RMApp& application = *m_world.application;
        m_meshType = std::make_unique<VX5EntityObjectMeshType>(&application, m_definition.definition);
        for (uint32_t k = 0; k < PilesInView; ++k)
        {
            m_type.IncrementUseCount();
            auto pile = std::make_unique<RMEntityCargoPile>(&m_type);
            pile->SetPlacement(static_cast<float>(k % 25) * 4.0f, static_cast<float>(k / 25) * 4.0f, 0.0f, 0.0f);
            m_meshType->IncrementUseCount();
            pile->mesh.reset(static_cast<VX5EntityObjectMesh*>(m_meshType->CreateEntity()));
            pile->showItems = true;
            pile->shownItems = 3;
            pile->displayState = RMEntityCargoPile::ItemAppearing;
            pile->fade = 0.5f;
            pile->viewState = 2;
            pile->viewLevel = 1;
            m_piles.push_back(std::move(pile));
        }
    }
    ~PileView()
    {
        m_world.scene->ClearRenderLists();
        m_piles.clear();
    }

    // The frame's filing: the lists emptied, then every pile's render objects.
    size_t Frame() const
    {
        RMEntityWorldScene& scene = *m_world.scene;
        scene.ClearRenderLists();
        for (const std::unique_ptr<RMEntityCargoPile>& pile : m_piles)
            pile->GetRenderObjects(scene);
        return scene.GetRenderList(RMEntityCargoPile::ObjectPass).GetCount() +
               scene.GetRenderList(RMEntityCargoPile::ShadowPassA).GetCount() +
               scene.GetRenderList(RMEntityCargoPile::ShadowPassB).GetCount();
    }

private:
    WorldApplication m_world;
    ParsedDefinition m_definition;
    RMEntityCargoPileType m_type;
    std::unique_ptr<VX5EntityObjectMeshType> m_meshType;
    std::vector<std::unique_ptr<RMEntityCargoPile>> m_piles;
};

void RenderObjectsOfFiveHundredPiles(benchmark::State& state)
{
    PileView view;
    size_t items = view.Frame();
    for (auto _ : state)
    {
        items = view.Frame();
        benchmark::DoNotOptimize(items);
    }
    // Two records in the object pass and one in each shadow pass per pile.
    if (items != static_cast<size_t>(PilesInView) * 4)
        state.SkipWithError("the piles filed other render objects than their stacks");
    state.counters["items_per_frame"] = static_cast<double>(items);
    state.counters["target_us_per_frame"] = TargetMicrosecondsPerFrame;
}
BENCHMARK(RenderObjectsOfFiveHundredPiles)->Unit(benchmark::kMicrosecond);
} // namespace
