// Benchmark: the game scene's overlays on the CPU side. The formation outlines of 200 selected player
// brigades standing in view, chosen and built into the outline batch as a frame does before its upload
// (target: 0.5 ms); and the query of the game's scene region tree over 2,000 path regions for the path
// regions in view, with a view that answers 500 of them (target: 20 us).
#include "BenchOrderWorld.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "vx5/types/VX5LooseQuadTree.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t PlayerBrigades = 200;
constexpr uint32_t UnitsPerBrigade = 20;
constexpr double TargetOutlineMicroseconds = 500.0;

constexpr uint32_t PathRegionColumns = 50;
constexpr uint32_t PathRegionRows = 40;
constexpr float PathRegionSide = 20.0f;
constexpr uint32_t RegionsInView = RMEntityWorldScene::PathRegionCapacity;
constexpr double TargetQueryMicroseconds = 20.0;

// The order world with the player's faction (index 0) owning 200 brigades of 20 men on a 20 x 10 grid
// 10 apart, every one selected, standing, in no group and in view of a scene whose view planes are unset.
class SelectedPlayerArmy : public BenchOrderWorld
{
public:
    SelectedPlayerArmy() : m_scene(Application())
    {
        RMEntityFaction& player = AIAddFaction(*Application(), Game(), "player");
        RMGame::CmdLinkList selection;
        for (uint32_t b = 0; b < PlayerBrigades; ++b)
        {
            const VX5Vector at(10.0f + 10.0f * static_cast<float>(b % 20),
                               10.0f + 10.0f * static_cast<float>(b / 20));
            RMBrigade& brigade = Brigade(at, UnitsPerBrigade);
            brigade.faction = player.GetIndex();
            brigade.ResetTargetFormations(false);
            player.AddBrigade(brigade.gameListLink);
            selection.push_back(brigade.GetGameListLink());
        }
        Game().Select(selection, false, false);
    }
    RMEntityGameScene& Scene() { return m_scene; }

private:
    RMEntityGameScene m_scene;
};

// What DrawFormationOutlines does before it uploads: the frame's outline requests chosen and built into
// the shared staging arrays. Answers the vertices built.
uint32_t BuildFrameOutlines(RMEntityGameScene& scene, size_t& requested, uint32_t& indexCount)
{
    std::vector<RMEntityGameScene::OutlineRequest> requests;
    scene.CollectFormationOutlines(requests);
    requested = requests.size();
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    return RMEntityGameScene::BuildOutlineBatch(requests, staging.vertices.data(),
                                                RMBrigade::OutlineVertexLimit, staging.indices.data(),
                                                RMBrigade::OutlineIndexLimit, indexCount);
}

void FormationOutlinesOfTwoHundredBrigades(benchmark::State& state)
{
    SelectedPlayerArmy army;
    size_t requested = 0;
    uint32_t indexCount = 0;
    uint32_t vertices = BuildFrameOutlines(army.Scene(), requested, indexCount);
    if (vertices == 0 || indexCount == 0)
    {
        state.SkipWithError("no outline vertex was built");
        return;
    }
    for (auto _ : state)
    {
        vertices = BuildFrameOutlines(army.Scene(), requested, indexCount);
        benchmark::DoNotOptimize(RMBrigade::GetOutlineStaging().vertices.data());
    }
    state.counters["outlines"] = static_cast<double>(requested);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["indices"] = static_cast<double>(indexCount);
    state.counters["target_us"] = TargetOutlineMicroseconds;
}
BENCHMARK(FormationOutlinesOfTwoHundredBrigades)->Unit(benchmark::kMicrosecond);

// A game of its own holding exactly 2,000 square path regions of 20 across on a 50 x 40 grid from the
// corner of the map, and a scene that lists those in view. The scene goes before the application.
class RegionField
{
public:
    RegionField() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_scene = std::make_unique<RMEntityGameScene>(m_application.get());
        for (uint32_t row = 0; row < PathRegionRows; ++row)
            for (uint32_t column = 0; column < PathRegionColumns; ++column)
            {
                const float x = PathRegionSide * static_cast<float>(column);
                const float y = PathRegionSide * static_cast<float>(row);
                auto region = std::make_unique<RMPathRegion>(nullptr, row * PathRegionColumns + column + 1);
                region->SetFlags(RMPathRegion::FlagLand);
                region->SetOutline({VX5Vector(x, y), VX5Vector(x + PathRegionSide, y),
                                    VX5Vector(x + PathRegionSide, y + PathRegionSide),
                                    VX5Vector(x, y + PathRegionSide)});
                m_game->AddPathRegion(std::move(region));
            }
    }
    ~RegionField() { m_scene.reset(); }
    RMGame& Game() const { return *m_game; }
    // The regions the scene lists over a square view of that side from the map's corner.
    uint32_t List(float side)
    {
        m_scene->ListPathRegionsInView(*m_game, VX5QuadTreeRect{0.0f, 0.0f, side, side});
        return static_cast<uint32_t>(m_scene->GetPathRegionsInView().size());
    }
    // How many regions the tree answers over that view with room for all of them.
    uint32_t Answered(float side) const
    {
        std::vector<RMPathRegion*> all(Game().GetPathRegions().size());
        RMPathRegion** out = all.data();
        auto remaining = static_cast<uint32_t>(all.size());
        return Game().GetSceneRegionTree().QueryRect<RMPathRegion>(
            VX5LooseQuadTree::Rect{0.0f, 0.0f, side, side}, out, remaining);
    }
    // The smallest view side (to a tenth) whose query answers at least the count, by halving.
    float SideAnswering(uint32_t count) const
    {
        float low = 0.0f;
        float high = PathRegionSide * static_cast<float>(PathRegionColumns);
        while (high - low > 0.1f)
        {
            const float middle = 0.5f * (low + high);
            (Answered(middle) >= count ? high : low) = middle;
        }
        return high;
    }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

void PathRegionsInViewOfTwoThousand(benchmark::State& state)
{
    RegionField field;
    // The first listing fills the tree, as the first frame of a game does.
    (void)field.List(0.0f);
    const float side = field.SideAnswering(RegionsInView);
    const uint32_t answered = field.Answered(side);
    uint32_t listed = field.List(side);
    if (listed != RegionsInView)
    {
        state.SkipWithError("the view did not list 500 path regions");
        return;
    }
    for (auto _ : state)
    {
        listed = field.List(side);
        benchmark::DoNotOptimize(listed);
    }
    state.counters["regions"] = static_cast<double>(field.Game().GetPathRegions().size());
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["answered_with_room"] = static_cast<double>(answered);
    state.counters["view_side"] = static_cast<double>(side);
    state.counters["target_us"] = TargetQueryMicroseconds;
}
BENCHMARK(PathRegionsInViewOfTwoThousand)->Unit(benchmark::kMicrosecond);
} // namespace
