// Benchmark: the world scene's per-frame pass over 5,000 commandable objects, culled against four frustum planes and animated once each; the figure to reach is 50 ns an object (0.25 ms a frame).
#include "game/app/RMApp.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t Objects = 5000;
constexpr double TargetNanosecondsPerObject = 50.0;

// An application with its running game and 5,000 cities on a 100 x 50 grid, a third of them
// hovered and a tenth selected, so the animation's branches all run.
class Scene
{
public:
    Scene() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_game->GetGameTime().Advance(1000.0f / 60.0f);
        for (uint32_t k = 0; k < Objects; ++k)
        {
            auto city = std::make_unique<RMCity>(m_application.get());
            city->SetPosition(
                VX5Vector(static_cast<float>(k % 100) * 10.0f, static_cast<float>(k / 100) * 10.0f));
            city->hovered = k % 3 == 0 ? 1 : 0;
            city->selected = k % 10 == 0 ? 1 : 0;
            city->viewState = 2;
            city->viewLevel = 1;
            m_cities.push_back(std::move(city));
        }
    }

    const std::vector<std::unique_ptr<RMCity>>& Cities() const { return m_cities; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::vector<std::unique_ptr<RMCity>> m_cities;
};

void CullAndAnimateFiveThousand(benchmark::State& state)
{
    Scene scene;
    // A view frustum over the middle of the grid, seen from above: left, right, near, far.
    const RMWorldObject::Plane2D planes[4] = {
        {1.0f, 0.0f, -200.0f}, {-1.0f, 0.0f, 800.0f}, {0.0f, 1.0f, -100.0f}, {0.0f, -1.0f, 400.0f}};
    uint64_t inView = 0;
    for (auto _ : state)
    {
        for (const std::unique_ptr<RMCity>& city : scene.Cities())
        {
            RMWorldObject& object = *city;
            if (!object.IsOutsidePlanes(planes, 4))
                ++inView;
            object.Animate();
        }
        benchmark::DoNotOptimize(inView);
    }
    state.SetItemsProcessed(state.iterations() * Objects);
    state.counters["target_ns_per_object"] = TargetNanosecondsPerObject;
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CullAndAnimateFiveThousand)->Unit(benchmark::kMicrosecond);
} // namespace
