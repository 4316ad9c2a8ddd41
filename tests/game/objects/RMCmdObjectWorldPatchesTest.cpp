// Tests of the fog patches that an object covers: the patches within its area, the patches of the first row and column, the refresh queue and the patches left when it is held or moves off.
#include "game/objects/RMCmdObject.h"

#include "game/RMCmdObjectTestSupport.h"
#include "game/RMPatchWorldSupport.h"
#include "game/scripting/RMScriptCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
// An object of a chosen area radius.
class AreaObject : public PlainCmdObject
{
public:
    explicit AreaObject(RMApp* application) : RMWorldObject(application), PlainCmdObject(application) {}
    float GetAreaRadius() const override { return area; }
    float area = 1.0f;
};

// Patches 11.52 wide with their centres at 5.76 + 11.52 n; half a patch diagonal is 8.146.
class RMCmdObjectWorldPatches : public RMPatchWorldFixture
{
protected:
    RMCmdObjectWorldPatches() : m_fog(g_fogOfWar) { g_fogOfWar = true; }
    ~RMCmdObjectWorldPatches() override { g_fogOfWar = m_fog; }

    static std::set<std::pair<uint32_t, uint32_t>> Covered(const RMCmdObject& object)
    {
        std::set<std::pair<uint32_t, uint32_t>> grid;
        for (const RMWorldPatch* patch : object.worldPatches)
            grid.emplace(patch->GetColumn(), patch->GetRow());
        return grid;
    }
    static bool Knows(const RMWorldPatch& patch, const RMCmdObject& object)
    {
        const auto& objects = patch.GetCmdObjects();
        return std::find(objects.begin(), objects.end(), &object) != objects.end();
    }

    bool m_fog;
};

TEST_F(RMCmdObjectWorldPatches, ShouldCoverThePatchesWithinItsAreaFromTheFirstRowAndColumnOn)
{
    AreaObject object(App());
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    EXPECT_EQ((std::set<std::pair<uint32_t, uint32_t>>{{0, 0}}), Covered(object));
    EXPECT_TRUE(Knows(*Patch(0, 0), object));

    object.area = 10.0f;
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    EXPECT_EQ((std::set<std::pair<uint32_t, uint32_t>>{{0, 0}, {1, 0}, {0, 1}}), Covered(object));
    EXPECT_EQ(3u, object.worldPatches.size()) << "no patch twice";
    EXPECT_TRUE(Game().GetPatchRefreshQueue().patches.empty()) << "nothing queued without mark";

    // Moved to the centre of the last patch: the patches of the first row and column go, those
    // within reach of the new place come.
    object.UpdateWorldPatches(28.8f, 28.8f, false);
    EXPECT_EQ((std::set<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}), Covered(object));
    EXPECT_FALSE(Knows(*Patch(0, 0), object));
    EXPECT_TRUE(Knows(*Patch(2, 2), object));
}

TEST_F(RMCmdObjectWorldPatches, ShouldQueueWhatItCoversAndLeavesWhenMarked)
{
    AreaObject object(App());
    object.UpdateWorldPatches(1.0f, 1.0f, true);
    EXPECT_EQ(1u, Game().GetPatchRefreshQueue().patches.size());
    object.UpdateWorldPatches(1.0f, 1.0f, true);
    EXPECT_EQ(2u, Game().GetPatchRefreshQueue().patches.size()) << "a covered patch is queued again";
}

TEST_F(RMCmdObjectWorldPatches, ShouldDropEveryPatchWhileHeldOrWithoutAreaOrFog)
{
    AreaObject holder(App());
    holder.AssignID(0xFFFF, 0x10000);
    const auto entry = Game().GetCargoPiles().push_back(&holder);
    AreaObject object(App());
    object.area = 10.0f;
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    ASSERT_EQ(3u, object.worldPatches.size());
    object.containerLink = RMCmdObject::Link(entry);
    object.UpdateWorldPatches(1.0f, 1.0f, true);
    EXPECT_TRUE(object.worldPatches.empty());
    EXPECT_FALSE(Knows(*Patch(0, 0), object));
    EXPECT_EQ(3u, Game().GetPatchRefreshQueue().patches.size()) << "the patches left are queued";
    object.containerLink = RMCmdObject::Link();
    Game().GetCargoPiles().erase(entry);

    object.area = 0.0f;
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    EXPECT_TRUE(object.worldPatches.empty());

    g_fogOfWar = false;
    object.area = 10.0f;
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    EXPECT_TRUE(object.worldPatches.empty());
}

TEST_F(RMCmdObjectWorldPatches, ShouldFollowAnObjectThatMovesAndChangesItsArea)
{
    // Each step: where the object stands, its area and the patches whose centre lies within its
    // area + 8.146 of it then (none of the steps puts a centre on the edge of that reach).
    struct Step
    {
        const char* what;
        float x;
        float z;
        float area;
        std::set<std::pair<uint32_t, uint32_t>> covered;
    };
    const Step steps[] = {
        {"first corner", 1.0f, 1.0f, 10.0f, {{0, 0}, {1, 0}, {0, 1}}},
        {"the first patch left, later ones kept", 26.0f, 6.0f, 10.0f, {{1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"the middle, the whole map in reach", 17.28f, 17.28f, 20.0f,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"narrowed where it stands", 17.28f, 17.28f, 2.0f, {{1, 1}}},
        {"standing still: the same patch, queued again", 17.28f, 17.28f, 2.0f, {{1, 1}}},
        {"gone far off the map", 500.0f, 500.0f, 5.0f, {}},
        {"back, with a wide area", 28.8f, 1.0f, 40.0f,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"standing still: the same patches, queued again", 28.8f, 1.0f, 40.0f,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"the same point with a narrower area", 28.8f, 1.0f, 3.0f, {{2, 0}}},
    };
    AreaObject object(App());
    std::set<std::pair<uint32_t, uint32_t>> before;
    for (const Step& step : steps)
    {
        Game().GetPatchRefreshQueue().patches.clear();
        object.area = step.area;
        object.UpdateWorldPatches(step.x, step.z, true);
        EXPECT_EQ(step.covered, Covered(object)) << step.what;
        EXPECT_EQ(step.covered.size(), object.worldPatches.size()) << step.what << ": no patch twice";
        for (uint32_t column = 0; column < 3; ++column)
            for (uint32_t row = 0; row < 3; ++row)
                EXPECT_EQ(step.covered.count({column, row}) == 1, Knows(*Patch(column, row), object))
                    << step.what << ": patch " << column << ", " << row;
        // Every patch covered or left is queued, each once.
        std::set<std::pair<uint32_t, uint32_t>> touched = step.covered;
        touched.insert(before.begin(), before.end());
        using Queued = std::multiset<std::pair<uint32_t, uint32_t>>;
        Queued queued;
        for (const RMWorldPatch* patch : Game().GetPatchRefreshQueue().patches)
            queued.emplace(patch->GetColumn(), patch->GetRow());
        EXPECT_EQ(Queued(touched.begin(), touched.end()), queued) << step.what;
        before = step.covered;
    }
}

// A reset forgets the patches; the next update at the same point covers them again.
TEST_F(RMCmdObjectWorldPatches, ShouldCoverThePatchesAgainAfterAResetAtTheSamePoint)
{
    AreaObject object(App());
    object.area = 10.0f;
    object.UpdateWorldPatches(1.0f, 1.0f, false);
    ASSERT_EQ(3u, object.worldPatches.size());
    object.ResetUpdateState();
    ASSERT_TRUE(object.worldPatches.empty());
    EXPECT_FALSE(Knows(*Patch(0, 0), object));
    object.UpdateWorldPatches(1.0f, 1.0f, true);
    EXPECT_EQ((std::set<std::pair<uint32_t, uint32_t>>{{0, 0}, {1, 0}, {0, 1}}), Covered(object));
    EXPECT_TRUE(Knows(*Patch(0, 0), object));
    EXPECT_EQ(3u, Game().GetPatchRefreshQueue().patches.size());
}

TEST_F(RMCmdObjectWorldPatches, ShouldLeaveNoPointerToItselfInThePatchesWhenItGoes)
{
    auto object = std::make_unique<AreaObject>(App());
    object->area = 10.0f;
    object->UpdateWorldPatches(1.0f, 1.0f, false);
    const RMCmdObject* gone = object.get();
    object.reset();
    for (const auto& [key, patch] : Game().GetWorldPatches())
        EXPECT_EQ(0, std::count(patch->GetCmdObjects().begin(), patch->GetCmdObjects().end(), gone));
}
} // namespace
