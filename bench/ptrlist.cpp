// Benchmark: appending, walking and erasing 10,000 elements of a tracked pointer list, beside std::list.
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <memory>

namespace
{
// Sets the tracked pointer list against std::list of unique_ptr, with the same elements and the
// same per-element rate, so that the figures can be read side by side. Where a list is built
// decides what is measured. The append pair builds and destroys one in each pass, the walks build
// theirs once before the loop, and the erase pair builds with the clock stopped.
constexpr int32_t Elements = 10000;

struct Element
{
    explicit Element(int32_t v) : value(v) {}
    virtual ~Element() = default;
    int32_t value;
};

using TrackedList = VX5PtrList<Element, VX5PtrListLinkTypes::TrackedLink<Element>>;
using TrackedIterator = VX5PtrListIterTypes::tracked_iterator<Element>;

// The list is local to the pass, so its destructor runs inside the timing along with the
// allocations and the appending.
void TrackedListAppendAndClear(benchmark::State& state)
{
    for (auto _ : state)
    {
        TrackedList list;
        for (int32_t i = 0; i < Elements; ++i)
            list.push_back(new Element(i));
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(TrackedListAppendAndClear);

// Each element costs two allocations here, the object and the list node, and the unique_ptr
// deletes the object when the list goes.
void StdListAppendAndClear(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::list<std::unique_ptr<Element>> list;
        for (int32_t i = 0; i < Elements; ++i)
            list.push_back(std::make_unique<Element>(i));
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(StdListAppendAndClear);

void TrackedListWalkPlain(benchmark::State& state)
{
    TrackedList list;
    for (int32_t i = 0; i < Elements; ++i)
        list.push_back(new Element(i));
    for (auto _ : state)
    {
        // The values 0 to 9,999 add up to 49,995,000. From 65,537 elements on, the total would no
        // longer fit an int32_t, so keep the sum 64 bits wide if Elements grows.
        int64_t sum = 0;
        for (Element* e : list)
            sum += e->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(TrackedListWalkPlain);

// A walk with a tracked iterator registers with every node it passes.
void TrackedListWalkTracked(benchmark::State& state)
{
    TrackedList list;
    for (int32_t i = 0; i < Elements; ++i)
        list.push_back(new Element(i));
    for (auto _ : state)
    {
        int64_t sum = 0;
        // The iterator itself tells when the walk is over; there is no comparison with end().
        for (TrackedIterator it(list.begin()); it.IsValid(); ++it)
            sum += it->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(TrackedListWalkTracked);

void StdListWalk(benchmark::State& state)
{
    std::list<std::unique_ptr<Element>> list;
    for (int32_t i = 0; i < Elements; ++i)
        list.push_back(std::make_unique<Element>(i));
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const auto& e : list)
            sum += e->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(StdListWalk);

// Every element is erased while a tracked iterator points at it.
void TrackedListEraseTracked(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        TrackedList list;
        for (int32_t i = 0; i < Elements; ++i)
            list.push_back(new Element(i));
        state.ResumeTiming();
        while (!list.empty())
        {
            // Made afresh on the current first node and destroyed before the next pass, so making
            // and dropping the iterator is part of the figure for each element.
            TrackedIterator it(list.begin());
            list.erase(it);
            benchmark::DoNotOptimize(it.IsNull());
        }
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(TrackedListEraseTracked);

void StdListErase(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::list<std::unique_ptr<Element>> list;
        for (int32_t i = 0; i < Elements; ++i)
            list.push_back(std::make_unique<Element>(i));
        // The list is empty when it goes out of scope, so its destructor adds next to nothing to
        // the timed part.
        state.ResumeTiming();
        while (!list.empty())
            list.erase(list.begin());
    }
    state.SetItemsProcessed(state.iterations() * Elements);
}
BENCHMARK(StdListErase);
} // namespace
