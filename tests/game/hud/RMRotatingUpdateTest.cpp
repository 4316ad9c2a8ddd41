// Tests of the rotating per-frame update of a world-object list: the cursor's visits and wrap, removal at the
// cursor, the objects in view and those that ask for every frame, each refreshed at most once.
#include "game/hud/RMRotatingUpdate.h"

#include "game/RMLoadingTestSupport.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A world object that counts its updates and animation steps.
class CountingObject : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;
    void Update() override { ++updates; }
    void Animate() override { ++animations; }
    // The test's flag is answered through this virtual, which is how the update learns that the
    // object wants every frame.
    bool TestStateA() const override { return everyFrame; }
    bool removable = false;
    bool everyFrame = false;
    uint32_t updates = 0;
    uint32_t animations = 0;
};

using List = VX5PtrList<CountingObject, VX5PtrListLinkTypes::TrackedLink<CountingObject>>;
using Cursor = VX5PtrListIterTypes::tracked_iterator<CountingObject>;

class RMRotatingUpdateTest : public RMLoadingFixture
{
protected:
    RMRotatingUpdateTest() : list(nullptr) {}
    void Make(uint32_t count)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            // The vector owns the objects and the list just links them, so taking one out of the
            // list leaves its counters readable.
            objects.push_back(std::make_unique<CountingObject>(App()));
            list.push_back(objects.back().get());
        }
    }
    void Frame(uint32_t quota)
    {
        RMRotatingUpdate::Run<CountingObject>(
            list, cursor, quota, firstView, secondView, [](CountingObject& o) { return o.removable; },
            [this](Cursor& at)
            {
                // The successor is taken before the erase, since the erased link can no longer
                // lead on. The cursor is passed by reference and so continues behind the removed
                // object.
                Cursor next = at;
                ++next;
                list.erase(at);
                at = next;
            });
    }
    std::vector<uint32_t> Updates() const
    {
        std::vector<uint32_t> counts;
        for (const auto& object : objects)
            counts.push_back(object->updates);
        return counts;
    }

    // Members are destroyed in reverse order: the cursor goes before the list, and the list before
    // the objects it links.
    std::vector<std::unique_ptr<CountingObject>> objects;
    List list;
    Cursor cursor;
    std::vector<CountingObject*> firstView;
    std::vector<CountingObject*> secondView;
};

TEST_F(RMRotatingUpdateTest, ShouldVisitNothingInAnEmptyListAndLeaveTheCursorAtTheEnd)
{
    Frame(5);
    EXPECT_FALSE(cursor.IsValid());
}

TEST_F(RMRotatingUpdateTest, ShouldVisitTheQuotaAFrameAndGoRoundTheList)
{
    Make(7);
    Frame(5);
    EXPECT_EQ((std::vector<uint32_t>{1, 1, 1, 1, 1, 0, 0}), Updates());
    // Two to the end, then from the front again: the wrap costs no visit.
    Frame(5);
    EXPECT_EQ((std::vector<uint32_t>{2, 2, 2, 1, 1, 1, 1}), Updates());
}

TEST_F(RMRotatingUpdateTest, ShouldVisitEveryObjectOnceWhenTheQuotaIsAboveTheCountOrZero)
{
    Make(3);
    // The visits stop after one round, so a quota of 20 does not update three objects again and
    // again.
    Frame(20);
    EXPECT_EQ((std::vector<uint32_t>{1, 1, 1}), Updates());
    // A quota of zero means the whole list, not no visits.
    Frame(0);
    EXPECT_EQ((std::vector<uint32_t>{2, 2, 2}), Updates());
}

TEST_F(RMRotatingUpdateTest, ShouldTakeAnObjectOutWhenTheCursorReachesItEvenInView)
{
    Make(3);
    objects[1]->removable = true;
    // The mark and the view set are both filled by hand, and they have to agree: the cursor leaves
    // a marked object's refresh to the view pass.
    objects[1]->viewState = 2;
    firstView = {objects[1].get()};
    Frame(2);
    EXPECT_EQ(2u, list.size());
    EXPECT_EQ(1u, objects[1]->animations) << "still animated while in view";
    EXPECT_EQ(1u, objects[1]->updates) << "and refreshed by the view pass this frame";
    firstView.clear();
    Frame(2);
    // The removal used up the second visit of the first frame, so the third object had to wait.
    // This frame visits it first, then wraps to the first object.
    EXPECT_EQ((std::vector<uint32_t>{2, 1, 1}), Updates());
}

TEST_F(RMRotatingUpdateTest, ShouldRefreshAnObjectInBothViewSetsOnce)
{
    Make(2);
    objects[0]->viewState = 2;
    objects[0]->mapViewState = 2;
    firstView = {objects[0].get()};
    // The first object could be refreshed by the cursor and by either view set, yet one update
    // must come out.
    secondView = {objects[0].get(), objects[1].get()};
    objects[1]->mapViewState = 2;
    Frame(5);
    EXPECT_EQ((std::vector<uint32_t>{1, 1}), Updates());
    EXPECT_EQ(1u, objects[0]->animations);
    EXPECT_EQ(0u, objects[1]->animations) << "only the first view set is animated";
}

TEST_F(RMRotatingUpdateTest, ShouldRefreshAnEveryFrameObjectOnlyInItsOwnPass)
{
    Make(2);
    objects[0]->everyFrame = true;
    objects[0]->viewState = 2;
    firstView = {objects[0].get()};
    Frame(5);
    Frame(5);
    // Over two frames each object gets two updates, though the first is in the list, in view and
    // in the every-frame pass.
    EXPECT_EQ((std::vector<uint32_t>{2, 2}), Updates());
    // Being in the first view set still animates it each frame; just the refresh is left to its
    // own pass.
    EXPECT_EQ(2u, objects[0]->animations);
}
} // namespace
