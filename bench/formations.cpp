// Benchmarks of the formations: box layouts of 10, 100 and 400 units by size and by width, the footprint test with its cache hit and missed, and the army layout of a group of 50 brigades.
#include "game/app/RMApp.h"
#include "game/units/RMEntityArmyLayout.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMFormationOwner.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// 33 samples enclose 32 gaps, and 32 * 0.36 = 11.52, so PatchSize is the length the height grid
// covers. Change the three together, or the region outlines no longer end at the patch's edge.
constexpr uint32_t Samples = 33;
constexpr float Spacing = 0.36f;
constexpr float PatchSize = 11.52f;

// A running game of one patch: water west of x = 5, land east of it; and a box type.
class FormationWorld
{
public:
    // The order of the steps matters: the game is set on the application and given its terrain
    // grid before the patch goes in, and the path finder is set before AddRegion, which hands it
    // to each new region.
    FormationWorld()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_patchType(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(Samples, Samples, Spacing);
        m_game->SetTerrainEngine(std::move(engine));
        // One height per grid sample, all zero: the land is flat and only the regions tell water
        // from land.
        m_patchType.SetHeights(std::vector<int32_t>(Samples * Samples, 0), Samples, Samples);
        std::unique_ptr<RMWorldPatch> patch = m_patchType.CreateInstance();
        patch->SetGridPosition(0, 0);
        m_game->AddWorldPatch(std::move(patch));
        m_game->LinkWorldPatchNeighbours();
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        RMPathRegion* water = AddRegion(1, 0x02, 0.0f, 5.0f);
        RMPathRegion* land = AddRegion(2, 0x01, 5.0f, PatchSize);
        // Counting an outline's edges from its first corner, edge 1 is the side at x1 and edge 3
        // the side at x0. For water and land both lie at x = 5, so the two regions are joined
        // along the shore.
        RMPathRegion::LinkEdges(*water, 1, *land, 3);
        m_definitions = VX5ConfigNode::FromXMLText(m_application.get(), "<box><random>0.05 0.05</random></box>");
        // Moves the node's cursor to the box element, which CurrentChild then hands to the box
        // type.
        m_definitions->FirstChild("box");
        m_box = std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_definitions->CurrentChild());
    }

    RMGame& Game() { return *m_game; }
    RMEntityFormationBoxType& BoxType() { return *m_box; }

private:
    // Adds a rectangle from x0 to x1 over the whole depth of the patch. The corner order fixes the
    // edge numbers that LinkEdges is called with.
    RMPathRegion* AddRegion(uint32_t id, uint32_t flags, float x0, float x1)
    {
        auto region = std::make_unique<RMPathRegion>(m_game->GetPathFinder(), id);
        region->SetFlags(flags);
        region->SetOutline({VX5Vector(x0, 0.0f), VX5Vector(x1, 0.0f), VX5Vector(x1, PatchSize), VX5Vector(x0, PatchSize)});
        RMPathRegion* added = m_game->AddPathRegion(std::move(region));
        // The region has been moved into the game by now, so the pointer AddPathRegion returned is
        // the one filed in the patch's grid cell.
        m_game->FindGridCell(0, 0)->GetPathRegions().push_back(added);
        return added;
    }

    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    std::unique_ptr<VX5ConfigNode> m_definitions;
    // Declared after the application and the definitions it is made from, so it is destroyed
    // before them.
    std::unique_ptr<RMEntityFormationBoxType> m_box;
};

FormationWorld& World()
{
    // Built on the first call and shared by all the benchmarks, so whatever one of them changes in
    // the world is there for the next.
    static FormationWorld world;
    return world;
}

void BM_BoxSetSize(benchmark::State& state)
{
    const auto units = static_cast<uint32_t>(state.range(0));
    std::unique_ptr<RMEntityFormation> box(World().BoxType().CreateFormation(units));
    uint32_t size = units;
    for (auto _ : state)
    {
        // Alternates a small growth (orientation kept) with the shrink back.
        size = size == units ? units + units / 10 : units;
        // The first round grows, for example from 100 to 110 units, and the second returns to 100.
        // The time reported is therefore the mean of growing and shrinking.
        box->SetSize(size);
        benchmark::DoNotOptimize(box->GetNumPositions());
    }
}
BENCHMARK(BM_BoxSetSize)->Arg(10)->Arg(100)->Arg(400);

void BM_BoxResize(benchmark::State& state)
{
    const auto units = static_cast<uint32_t>(state.range(0));
    std::unique_ptr<RMEntityFormation> box(World().BoxType().CreateFormation(units));
    // Taken once before the loop, so that halving starts from the same width each time and does
    // not compound.
    const float wide = box->GetWidth();
    bool narrow = false;
    for (auto _ : state)
    {
        // The width of the way ahead changes while the brigade marches.
        narrow = !narrow;
        box->Resize(narrow ? wide * 0.5f : wide, 0);
        benchmark::DoNotOptimize(box->GetNumPositions());
    }
}
BENCHMARK(BM_BoxResize)->Arg(10)->Arg(100)->Arg(400);

void BM_FootprintCached(benchmark::State& state)
{
    std::unique_ptr<RMEntityFormation> box(World().BoxType().CreateFormation(100));
    const VX5Vector east(1.0f, 0.0f);
    // Asked once before the timing to fill the cache. The timed calls ask 0.01 farther east with
    // the same direction, near enough to be answered from it.
    box->IsFootprintBlocked(World().Game(), VX5Vector(8.0f, 5.0f), east);
    for (auto _ : state)
        benchmark::DoNotOptimize(box->IsFootprintBlocked(World().Game(), VX5Vector(8.01f, 5.0f), east));
}
BENCHMARK(BM_FootprintCached);

void BM_FootprintMissed(benchmark::State& state)
{
    std::unique_ptr<RMEntityFormation> box(World().BoxType().CreateFormation(100));
    const VX5Vector east(1.0f, 0.0f);
    bool far = false;
    for (auto _ : state)
    {
        // Two places apart by more than the cache's tolerance, one crossing the shore.
        far = !far;
        // The centre alternates between x = 9 and x = 6, so no call repeats the place of the one
        // before. The shore at x = 5 is 1 away from the nearer centre and 4 from the farther.
        benchmark::DoNotOptimize(box->IsFootprintBlocked(World().Game(), VX5Vector(far ? 9.0f : 6.0f, 5.0f), east));
    }
}
BENCHMARK(BM_FootprintMissed);

// A brigade as the army layout sees it, previewing a box of its units.
class BenchBrigade : public RMFormationOwner
{
public:
    // A brigade of 0 units counts as a dummy, which is how the group's leader is made.
    BenchBrigade(float rank, uint32_t units) : m_rank(rank), m_units(units) {}

    RMFormationManager& GetFormationManager() override { return m_block; }
    const TrackedLink& GetAnchorLink() const override { return m_anchor; }
    void SetAnchor(const TrackedLink& anchor) { m_anchor = anchor; }
    bool IsDefunct() const override { return false; }
    bool IsDummy() const override { return m_units == 0; }
    // Follows the behind link of the layer asked for; the second argument is ignored.
    RMFormationOwner* GetNextGroupMember(uint32_t layer, uint32_t) const override
    {
        return m_block.GetLinked(RMFormationManager::behind, layer);
    }
    float GetGroupPosRank() const override { return m_rank; }
    float GetRearGuardRank() const override { return 0.0f; }
    uint32_t GetDefaultFormation() const override { return 1; }
    RMEntityFormationType* GetFormationTypeFor(uint32_t) const override { return &World().BoxType(); }
    uint32_t GetFormationSize() const override { return m_units; }
    bool IsInContainer() const override { return false; }
    // Builds a new box for the brigade's unit count whatever type is asked for, since
    // GetFormationTypeFor also knows only the shared box type. It has to run before
    // GetPreviewFormation, which throws while there is no preview.
    void PreviewFormationType(uint32_t) override
    {
        m_block.SetFormation(RMFormationManager::Preview,
                             std::unique_ptr<RMEntityFormation>(World().BoxType().CreateFormation(m_units)));
    }
    RMEntityFormation* GetPreviewFormation() override
    {
        RMEntityFormation* preview = m_block.GetFormation(RMFormationManager::Preview);
        if (preview == nullptr)
            VX5_THROW(VX5Exception, "Preview formation not defined.");
        return preview;
    }
    void ArrangeFormation(bool) override {}
    void RemoveFromPreviewList(bool) override
    {
        // Layer 1 holds the preview's links, the same layer BM_ArmyLayout clears before each run.
        m_block.ClearLinks(1);
        m_block.SetGroupOffset(RMFormationManager::Preview, VX5Vector(0.0f, 0.0f));
        if (!IsDummy())
            m_block.SetFormation(RMFormationManager::Preview, nullptr);
    }
    void SetGroupWidth(float) override {}

private:
    // Constructed before the anchor, rank and unit count, so the manager must not ask its owner
    // for them while it is being built.
    RMFormationManager m_block{this};
    TrackedLink m_anchor;
    float m_rank;
    uint32_t m_units;
};

void BM_ArmyLayout(benchmark::State& state)
{
    VX5PtrList<RMFormationOwner, VX5PtrListLinkTypes::TrackedLink<RMFormationOwner>> list;
    auto add = [&list](float rank, uint32_t units)
    {
        auto* brigade = new BenchBrigade(rank, units);
        // The anchor can only be set after the insertion, because it is made from the link
        // push_back returns.
        brigade->SetAnchor(RMFormationOwner::TrackedLink(list.push_back(brigade)));
        return brigade;
    };
    BenchBrigade* leader = add(0.0f, 0);
    RMEntityArmyLayout::Brigades brigades;
    // Battle line, flanking and support troops of 20 to 60 units.
    const float ranks[] = {10.0f, 5.0f, -5.0f};
    // Ranks go round in threes, giving 17, 17 and 16 brigades. Sizes step by 7 modulo 41: i = 5
    // gives 20 + 35 = 55, i = 6 gives 20 + 42 % 41 = 21.
    for (uint32_t i = 0; i < 50; ++i)
        brigades.push_back(add(ranks[i % 3], 20 + (i * 7) % 41));
    for (auto _ : state)
    {
        // The preview layer, as a group order shows it; every run lays the same group out anew.
        for (RMFormationOwner* brigade : brigades)
            brigade->GetFormationManager().ClearLinks(1);
        // The leader is not in brigades, so its links are cleared separately. All this clearing is
        // inside the timed loop and counts towards the result.
        leader->GetFormationManager().ClearLinks(1);
        RMEntityArmyLayout::AddBrigades(leader, brigades, true, 12.0f);
    }
}
BENCHMARK(BM_ArmyLayout)->Unit(benchmark::kMicrosecond);
} // namespace
