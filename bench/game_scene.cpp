// Benchmark: the game scene's rotating updates of a frame over lists at capacity (512 cities, 1,024 buildings,
// 128 cargo piles, 512 terrain props), with the objects' own updates empty; each list with none of its
// objects in view, and with as many in view as its view sets hold. Target: all four lists together
// well under the 0.5 ms a frame the scene's think may take.
#include "game/app/RMApp.h"
#include "game/hud/RMRotatingUpdate.h"
#include "game/world/RMGame.h"
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
class EmptyObject : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;
    void Update() override { benchmark::DoNotOptimize(this); }
};

using List = VX5PtrList<EmptyObject, VX5PtrListLinkTypes::TrackedLink<EmptyObject>>;
using Cursor = VX5PtrListIterTypes::tracked_iterator<EmptyObject>;

// One list of the given size and quota; with inView, its first view set holds every object up to
// the view capacity (the list's size) and the second none.
class RotatingList
{
public:
    RotatingList(RMApp* application, uint32_t count, uint32_t quota, bool inView) : m_list(nullptr), m_quota(quota)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            m_objects.push_back(std::make_unique<EmptyObject>(application));
            m_list.push_back(m_objects.back().get());
            if (inView)
            {
                m_objects.back()->viewState = 2;
                m_view.push_back(m_objects.back().get());
            }
        }
    }
    void Frame()
    {
        RMRotatingUpdate::Run<EmptyObject>(m_list, m_cursor, m_quota, m_view, m_none, [](EmptyObject&) { return false; },
                                           [](Cursor&) {});
    }

private:
    std::vector<std::unique_ptr<EmptyObject>> m_objects;
    List m_list;
    Cursor m_cursor;
    uint32_t m_quota;
    std::vector<EmptyObject*> m_view;
    std::vector<EmptyObject*> m_none;
};

void RotatingUpdates(benchmark::State& state)
{
    const bool inView = state.range(0) != 0;
    auto application = std::make_unique<RMApp>(nullptr);
    application->SetGame(new RMGame(application.get()));
    RotatingList cities(application.get(), 512, 5, inView);
    RotatingList buildings(application.get(), 1024, 20, inView);
    RotatingList piles(application.get(), 128, 5, inView);
    RotatingList props(application.get(), 512, 5, inView);
    for (auto _ : state)
    {
        cities.Frame();
        buildings.Frame();
        piles.Frame();
        props.Frame();
    }
    state.SetLabel(inView ? "every object in view" : "no object in view");
}
BENCHMARK(RotatingUpdates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
