// Tests of the object register's visible and near protocol: who is listed, which view id and
// state each object ends with, who is told, the slot rule of the double-buffered arrays, a full
// register and the rebuild of its tree.
#include "game/world/RMSpatialObjectList.h"

#include "game/world/RMWorldObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

namespace
{
// A world object at a point that counts how often it is told about its listing.
class Probe : public RMWorldObject
{
public:
    explicit Probe(VX5Vector at) : RMWorldObject(nullptr), m_at(at) {}

    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_at; }
    void ReleaseResources() override { ++visibilityCalls; }
    void EmptyHookB() override { ++nearCalls; }
    void SetListLink(const VX5PtrListIterTypes::tracked_iterator<Probe>& link) { m_link = link; }

    uint32_t visibilityCalls = 0;
    uint32_t nearCalls = 0;

private:
    VX5Vector m_at;
    VX5PtrListIterTypes::tracked_iterator<Probe> m_link;
};

using Register = RMSpatialObjectList<Probe>;

// Adds the probes as a map load does, then builds the tree over the world square, whose centre
// (1000, 1000) parts the halves below.
void Load(Register& objects, std::initializer_list<Probe*> probes)
{
    for (Probe* probe : probes)
        objects.Add(probe, false);
    objects.Rebuild();
}
constexpr VX5QuadTreeRect LeftHalf{0.0f, 0.0f, 1000.0f, 2000.0f};
constexpr VX5QuadTreeRect RightHalf{1000.5f, 0.0f, 2000.0f, 2000.0f};
constexpr VX5QuadTreeRect Flat{0.0f, 0.0f, 2000.0f, 0.0f};

// One update and what the probe at (100, 100) must show after it.
struct ProtocolCase
{
    const char* name;
    // The update before: view id (0: none) and the one under test.
    uint32_t firstView;
    VX5QuadTreeRect firstArea;
    uint32_t secondView;
    VX5QuadTreeRect secondArea;
    uint32_t viewLevel;
    uint32_t viewState;
    // Calls made by the second update only.
    uint32_t calls;
};

class RMSpatialObjectListProtocol : public testing::TestWithParam<ProtocolCase>
{
};

const ProtocolCase ProtocolCases[] = {
    {"enter", 0, LeftHalf, 1, LeftHalf, 1, 2, 1},
    {"stay", 1, LeftHalf, 1, LeftHalf, 1, 2, 0},
    {"levelOneToTwo", 1, LeftHalf, 2, LeftHalf, 2, 2, 1},
    {"leave", 1, LeftHalf, 1, RightHalf, 0, 0, 1},
    {"zeroSizeArea", 1, LeftHalf, 1, Flat, 0, 0, 1},
    {"viewIdNone", 1, LeftHalf, 0, LeftHalf, 0, 0, 1},
    {"neverListed", 0, LeftHalf, 1, RightHalf, 0, 0, 0},
};
} // namespace

TEST_P(RMSpatialObjectListProtocol, ShouldListMarkAndTellTheObjectOnce)
{
    const ProtocolCase& c = GetParam();
    Register objects(8, 5);
    Probe probe(VX5Vector(100.0f, 100.0f));
    // A second object makes the tree split, so that areas away from the probe miss its node.
    Probe anchor(VX5Vector(1500.0f, 1500.0f));
    Load(objects, {&probe, &anchor});
    objects.UpdateVisible(c.firstView, c.firstArea, nullptr, 0);
    const uint32_t before = probe.visibilityCalls;
    objects.UpdateVisible(c.secondView, c.secondArea, nullptr, 0);
    EXPECT_EQ(c.viewLevel, probe.viewLevel);
    EXPECT_EQ(c.viewState, probe.viewState);
    EXPECT_EQ(c.calls, probe.visibilityCalls - before);
    const auto& visible = objects.GetVisible();
    EXPECT_EQ(c.viewState == 2 ? 1 : 0, std::count(visible.begin(), visible.end(), &probe));
}

INSTANTIATE_TEST_SUITE_P(Cases, RMSpatialObjectListProtocol, testing::ValuesIn(ProtocolCases),
                         [](const testing::TestParamInfo<ProtocolCase>& info) { return info.param.name; });

TEST(RMSpatialObjectList, ShouldKeepThisFramesArrayInTheSecondSlotAndLastFramesInTheFirst)
{
    Register objects(8, 5);
    Probe left(VX5Vector(100.0f, 100.0f));
    Probe right(VX5Vector(1500.0f, 100.0f));
    Load(objects, {&left, &right});
    objects.UpdateVisible(1, LeftHalf, nullptr, 0);
    objects.UpdateVisible(1, RightHalf, nullptr, 0);
    const auto& arrays = objects.GetPointerArrays();
    EXPECT_EQ((std::vector<Probe*>{&right}), arrays[Register::CurrentVisible]);
    EXPECT_EQ((std::vector<Probe*>{&left}), arrays[Register::PreviousVisible]);
    EXPECT_EQ(&arrays[Register::CurrentVisible], &objects.GetVisible());
    // The arrays never grow past the room made at construction.
    EXPECT_GE(arrays[Register::CurrentVisible].capacity(), 8u);
}

TEST(RMSpatialObjectList, ShouldDropObjectsOutsideThePlanes)
{
    Register objects(8, 5);
    Probe left(VX5Vector(100.0f, 100.0f));
    Probe right(VX5Vector(1500.0f, 100.0f));
    Load(objects, {&left, &right});
    // Inside where u - 1000 >= 0.
    const RMWorldObject::Plane2D plane{1.0f, 0.0f, -1000.0f};
    objects.UpdateVisible(1, VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f}, &plane, 1);
    EXPECT_EQ((std::vector<Probe*>{&right}), objects.GetVisible());
    EXPECT_EQ(0u, left.viewState);
}

TEST(RMSpatialObjectList, ShouldTellNearObjectsWhenTheyComeAndGoButNotWhileTheyStay)
{
    Register objects(8, 5);
    Probe probe(VX5Vector(100.0f, 100.0f));
    objects.Add(&probe, true);
    objects.UpdateNear(LeftHalf);
    objects.UpdateNear(LeftHalf);
    EXPECT_EQ(2u, probe.mapViewState);
    EXPECT_EQ(1u, probe.nearCalls);
    EXPECT_EQ((std::vector<Probe*>{&probe}), objects.GetNear());
    objects.UpdateNear(Flat);
    EXPECT_EQ(0u, probe.mapViewState);
    EXPECT_EQ(2u, probe.nearCalls);
    EXPECT_TRUE(objects.GetNear().empty());
    // The near protocol leaves the view fields alone.
    EXPECT_EQ(0u, probe.viewLevel);
    EXPECT_EQ(0u, probe.visibilityCalls);
}

TEST(RMSpatialObjectList, ShouldListUpToItsCapacityWhenMoreObjectsAreInView)
{
    struct CapacityCase
    {
        uint32_t objects;
        size_t listed;
    };
    for (const CapacityCase c : {CapacityCase{3, 3}, CapacityCase{4, 3}})
    {
        Register objects(3, 5);
        std::deque<Probe> probes;
        for (uint32_t i = 0; i < c.objects; ++i)
        {
            probes.emplace_back(VX5Vector(100.0f + 10.0f * static_cast<float>(i), 100.0f));
            objects.Add(&probes.back(), true);
        }
        // A full register lists what fits, every frame, and never raises.
        for (int frame = 0; frame < 2; ++frame)
            EXPECT_NO_THROW(objects.UpdateVisible(1, LeftHalf, nullptr, 0));
        EXPECT_EQ(c.listed, objects.GetVisible().size()) << c.objects;
    }
}

TEST(RMSpatialObjectList, ShouldRebuildOverTheWorldSquareAndForgetViewsOnClearVisible)
{
    Register objects(8, 5);
    EXPECT_EQ((VX5QuadTreeRect{-1000.0f, -1000.0f, 1000.0f, 1000.0f}), objects.GetTree().GetRoot().GetBounds());
    Probe probe(VX5Vector(1500.0f, 1500.0f));
    objects.Add(&probe, false);
    objects.Rebuild();
    EXPECT_EQ((VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f}), objects.GetTree().GetRoot().GetBounds());
    objects.UpdateVisible(1, RightHalf, nullptr, 0);
    ASSERT_EQ(1u, objects.GetVisible().size());
    objects.ClearVisible();
    EXPECT_TRUE(objects.GetVisible().empty());
    EXPECT_EQ(0u, probe.viewLevel);
    EXPECT_EQ(0u, probe.viewState);
    // A removed object leaves the tree: nothing is listed any more.
    objects.Remove(Register::Handle(objects.GetList().begin()));
    objects.UpdateVisible(1, RightHalf, nullptr, 0);
    EXPECT_TRUE(objects.GetVisible().empty());
}
