// Benchmark: the movement update of 1,000 movers a frame, walking straight and along paths over open land, and a brigade's width markers with its width choice per update.
#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/units/RMMobileObject.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/2d/VX5LineSegment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr uint32_t Samples = 33;
constexpr float Spacing = 0.36f;
constexpr float PatchSize = 11.52f;
// Four square land regions a patch side over 4 x 4 patches, linked across their edges, with a
// corridor of closed regions along the middle row but for a gap: the way there narrows.
constexpr uint32_t RegionsPerPatchSide = 4;
constexpr uint32_t Side = 16;
constexpr float RegionSize = PatchSize / RegionsPerPatchSide;
constexpr uint32_t Movers = 1000;
// A frame of 30 milliseconds with a game day of 1000 milliseconds.
constexpr float FrameMilliseconds = 30.0f;

class World
{
public:
    World()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_type(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_type, Samples, Spacing, Side / RegionsPerPatchSide);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        std::vector<RMPathRegion*> regions(Side * Side);
        for (uint32_t y = 0; y < Side; ++y)
            for (uint32_t x = 0; x < Side; ++x)
            {
                const bool wall = (y == Side / 2 - 1 || y == Side / 2 + 1) && x >= 4 && x < 12;
                const float x0 = static_cast<float>(x) * RegionSize;
                const float y0 = static_cast<float>(y) * RegionSize;
                auto region = std::make_unique<RMPathRegion>(m_game->GetPathFinder(), y * Side + x + 1);
                region->SetFlags(wall ? RMPathRegion::FlagClosed : RMPathRegion::FlagLand);
                region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + RegionSize, y0),
                                    VX5Vector(x0 + RegionSize, y0 + RegionSize), VX5Vector(x0, y0 + RegionSize)});
                RMPathRegion* added = m_game->AddPathRegion(std::move(region));
                regions[y * Side + x] = added;
                m_game->FindGridCell(x / RegionsPerPatchSide, y / RegionsPerPatchSide)->GetPathRegions().push_back(added);
                if (x > 0)
                    RMPathRegion::LinkEdges(*regions[y * Side + x - 1], 1, *added, 3);
                if (y > 0)
                    RMPathRegion::LinkEdges(*regions[(y - 1) * Side + x], 2, *added, 0);
            }
    }

    RMApp* App() const { return m_application.get(); }
    RMGame& Game() { return *m_game; }
    float Size() const { return static_cast<float>(Side) * RegionSize; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_type;
};

World& SharedWorld()
{
    static World world;
    return world;
}

// A mover walking between two points: unit-like ones straight, brigade-like ones along a path of
// their own between the two, turning back at each end.
class Walker : public RMMobileObject
{
public:
    Walker(RMApp* application, const VX5Vector& from, const VX5Vector& to, bool keepsPath)
        : RMWorldObject(application), RMMobileObject(application), m_from(from), m_to(to), m_position(from),
          m_goal(to), m_keepsPath(keepsPath)
    {
        if (keepsPath)
            GiveWay();
        StampUpdateTime();
    }

    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    float GetSpeed() const override { return 6.0f; }
    VX5Vector& GetDirection(VX5Vector& out) const override { return out = VX5Vector(1.0f, 0.0f); }
    VX5Vector& GetGoal(VX5Vector& out) const override { return out = m_goal; }
    VX5Vector& GetGroupPosition(VX5Vector& out) const override { return out = m_position; }
    int32_t SetGoal(const VX5Vector& point) override
    {
        m_position = point;
        return 1;
    }
    bool CanMove() const override { return true; }
    float GetDirectionDot(const VX5Vector&) const override { return 0.0f; }
    bool IsWaterborne() const override { return false; }
    int32_t GetMovementClass() const override { return 0; }
    bool NeedsPath(float squaredDistance) const override { return m_keepsPath && squaredDistance > 0.3f; }

    // One update; at the goal the walker turns back.
    void Step()
    {
        UpdateMovement();
        StampUpdateTime();
        if (VX5Vector::DistanceSquared(m_position, m_goal) < 0.01f)
        {
            std::swap(m_from, m_to);
            m_goal = m_to;
            if (m_keepsPath)
                GiveWay();
        }
    }

private:
    void GiveWay()
    {
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(m_from.x, m_from.y, m_to.x, m_to.y);
        ClearPath();
        path = std::move(line);
    }

    VX5Vector m_from;
    VX5Vector m_to;
    VX5Vector m_position;
    VX5Vector m_goal;
    bool m_keepsPath;
};

// 1,000 movers, half straight walkers and half path followers, each updated once a frame.
void BM_UpdateMovement(benchmark::State& state)
{
    World& world = SharedWorld();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.5f, world.Size() / 2.0f - 0.5f);
    std::vector<std::unique_ptr<Walker>> walkers;
    for (uint32_t k = 0; k < Movers; ++k)
    {
        const VX5Vector from(coordinate(random), coordinate(random));
        const VX5Vector to(coordinate(random), coordinate(random));
        walkers.push_back(std::make_unique<Walker>(world.App(), from, to, k % 2 == 1));
    }
    for (auto _ : state)
    {
        world.Game().GetGameTime().Advance(FrameMilliseconds);
        for (const std::unique_ptr<Walker>& walker : walkers)
            walker->Step();
    }
    state.SetItemsProcessed(state.iterations() * Movers);
}
BENCHMARK(BM_UpdateMovement)->Unit(benchmark::kMicrosecond);

// A brigade's reshaping in one update: the markers extended to 20.0 beyond where it stands and
// the width chosen, as it walks 0.2 an update along a way through the gap in the wall.
void BM_WidthMarkersAndChoice(benchmark::State& state)
{
    World& world = SharedWorld();
    const float middle = (static_cast<float>(Side / 2) + 0.5f) * RegionSize;
    Walker brigade(world.App(), VX5Vector(0.5f, middle), VX5Vector(world.Size() - 0.5f, middle), true);
    const float length = brigade.GetPathLength();
    float width = 6.0f;
    for (auto _ : state)
    {
        brigade.pathDistance += 0.2f;
        if (brigade.pathDistance >= length)
        {
            brigade.pathDistance = 0.0f;
            brigade.ClearWidthMarkers();
        }
        brigade.BuildWidthMarkers(brigade.path.get(), brigade.pathDistance + 20.0f, 6.0f, 2);
        float chosen = 0.0f;
        if (brigade.ChooseWidth(width, 6.0f, 2.0f, 2.0f, 12.0f, chosen))
            width = chosen;
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_WidthMarkersAndChoice)->Unit(benchmark::kNanosecond);
} // namespace
