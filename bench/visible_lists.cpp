// Benchmarks of what the camera sees: the register tree's area query against a brute-force scan
// and a uniform grid over the same objects, a register's visible update, and filing 2,000 units
// into one unit render list.
#include "game/scene/RMRenderList.h"
#include "vx5/VX5Random.h"
#include "vx5/types/VX5QuadTree.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

namespace
{
struct Plane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

// The item type the tree is instantiated with. IsOutsidePlanes rejects nothing, so only the
// rectangles decide a query over these boxes.
struct Box
{
    VX5QuadTreeRect rect;
    bool IsOutsidePlanes(const Plane*, uint32_t) const { return false; }
};

using Tree = VX5QuadTree<Box, 1>;
// 300 by 200 units, 1.5% of the 2000 by 2000 plane. Counting boxes that reach over its edges,
// about 15 of 1,000 boxes or 77 of 5,000 overlap it.
constexpr VX5QuadTreeRect View{600.0f, 600.0f, 900.0f, 800.0f};

// The product is already a float when it is divided, so the fraction of the draw survives; an
// integer division would give low for nearly every draw.
float RandomIn(VX5Random& random, float low, float high)
{
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max);
}

std::deque<Box> MakeBoxes(int64_t count)
{
    // The fixed seed gives the three area benchmarks the same boxes for the same count, which
    // keeps their times comparable.
    VX5Random random(5);
    std::deque<Box> boxes;
    for (int64_t i = 0; i < count; ++i)
    {
        // Corners end at 1995 and boxes are 2 wide, so none reaches past 1997: inside the tree's
        // area, and in grid cell 1995 / 50 = 39 at most.
        const float u = RandomIn(random, 0.0f, 1995.0f);
        const float v = RandomIn(random, 0.0f, 1995.0f);
        boxes.push_back(Box{VX5QuadTreeRect{u, v, u + 2.0f, v + 2.0f}});
    }
    return boxes;
}

void TreeQuery(benchmark::State& state)
{
    std::deque<Box> boxes = MakeBoxes(state.range(0));
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    for (Box& box : boxes)
        tree.Insert(box.rect, &box);
    // Room for every box, so the buffer never limits the result.
    std::vector<Box*> out(boxes.size());
    for (auto _ : state)
    {
        bool full = false;
        benchmark::DoNotOptimize(
            tree.Query(View, static_cast<const Plane*>(nullptr), 0, out.data(), static_cast<uint32_t>(out.size()), full));
    }
}
BENCHMARK(TreeQuery)->Arg(1000)->Arg(5000);

void BruteForceScan(benchmark::State& state)
{
    std::deque<Box> boxes = MakeBoxes(state.range(0));
    std::vector<Box*> out(boxes.size());
    for (auto _ : state)
    {
        size_t count = 0;
        // The comparisons include equality, so a box from 598 to 600 counts as meeting the view's
        // edge at 600.
        for (Box& box : boxes)
            if (box.rect.umin <= View.umax && View.umin <= box.rect.umax && box.rect.vmin <= View.vmax &&
                View.vmin <= box.rect.vmax)
                out[count++] = &box;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BruteForceScan)->Arg(1000)->Arg(5000);

// A 40 x 40 grid of 50-unit cells, each box filed in the cell of its corner.
void UniformGrid(benchmark::State& state)
{
    std::deque<Box> boxes = MakeBoxes(state.range(0));
    constexpr int Cells = 40;
    constexpr float Size = 50.0f;
    std::vector<std::vector<Box*>> grid(Cells * Cells);
    // vmin picks the row and umin the column: a corner at u = 620, v = 730 goes to row 14, column
    // 12, index 14 * 40 + 12 = 572.
    for (Box& box : boxes)
        grid[static_cast<int>(box.rect.vmin / Size) * Cells + static_cast<int>(box.rect.umin / Size)].push_back(&box);
    std::vector<Box*> out(boxes.size());
    for (auto _ : state)
    {
        size_t count = 0;
        // A box is filed by its low corner and may stick out 2 units into the next cell, so the
        // scan starts one cell early: rows 11 to 16, columns 11 to 18. Boxes are taken without a
        // test against the view, so some in the outer cells lie outside it.
        for (int row = static_cast<int>(View.vmin / Size) - 1; row <= static_cast<int>(View.vmax / Size); ++row)
            for (int column = static_cast<int>(View.umin / Size) - 1; column <= static_cast<int>(View.umax / Size);
                 ++column)
                for (Box* box : grid[row * Cells + column])
                    out[count++] = box;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(UniformGrid)->Arg(1000)->Arg(5000);

struct FakeUnit
{
    RenderUnitPose pose;
};

// The reader handed to InsertUnit. The cast holds only for pointers to a FakeUnit.
RenderUnitPose ReadFake(const void* unit)
{
    return static_cast<const FakeUnit*>(unit)->pose;
}

// 2,000 units of 8 types, 3 variants each, in 4 animations at spread times, into one list.
void FileUnits(benchmark::State& state)
{
    // Only the addresses of these elements are used here, as distinct identities: 8 * 3 * 4 = 96
    // combinations, about 21 units each.
    static const char types[8] = {};
    static const char variants[3] = {};
    static const char animations[4] = {};
    VX5Random random(9);
    std::vector<FakeUnit> units(2000);
    for (FakeUnit& unit : units)
    {
        unit.pose.type = &types[random.Next() % 8];
        unit.pose.variant = &variants[random.Next() % 3];
        unit.pose.currentAnimation = unit.pose.nextAnimation = &animations[random.Next() % 4];
        unit.pose.animationTime = RandomIn(random, 0.0f, 2.0f);
    }
    for (auto _ : state)
    {
        // A fresh list per pass, or each iteration would add 2,000 more units to the last one's;
        // building and destroying it is part of the measured time.
        RenderList list;
        for (FakeUnit& unit : units)
        {
            RenderObject object;
            object.a = &unit;
            list.InsertUnit(object, &ReadFake);
        }
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.counters["target_us"] = 500;
}
BENCHMARK(FileUnits)->Unit(benchmark::kMicrosecond);
} // namespace
