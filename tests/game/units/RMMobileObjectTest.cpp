// Tests of the mover's update: finished requests taken in order, dropped, strayed and re-aimed paths, growth, the move along a path and straight, the paused game and the references it holds.
#include "game/units/RMMobileObject.h"

#include "game/units/RMMoverTestSupport.h"
#include "game/units/RMPathRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class RMMobileObjectUpdate : public RMCorridorFixture
{
protected:
    RMMobileObjectUpdate()
    {
        mover.region = west;
        // Stamped before the first frame, so that its update measures just the time that frame
        // adds.
        mover.StampUpdateTime();
    }

    // A request of the finder held by the mover, as if it had made it.
    RMPathRequest* Pending(const VX5Vector& from, const VX5Vector& to)
    {
        // CreatePath returns the request with one reference already counted. The mover takes that
        // one over, so nothing is added here and the count is 0 once the mover lets go.
        RMPathRequest* request = Finder().CreatePath(from, to, false, 0.3f, true, true, true, "test");
        mover.pendingRequests.push_back(request);
        return request;
    }
    // One frame: game time, then the mover's update.
    void Frame(float milliseconds = 10.0f)
    {
        // Time has to pass before the update, which works from the time gone by since the last
        // one. The default of 10 ms makes 0.01 game days, the figure behind the speeds expected
        // below.
        Advance(milliseconds);
        mover.Step();
    }

    RMTestMover mover{App()};
};

TEST_F(RMMobileObjectUpdate, ShouldStartStillWithoutPathAndWithTheBaseAnswers)
{
    // A mover of its own, as the fixture's has already been given a region and a time stamp.
    const RMTestMover fresh(App());
    EXPECT_EQ(0.0f, fresh.speed);
    EXPECT_TRUE(fresh.pendingRequests.empty());
    EXPECT_EQ(nullptr, fresh.path);
    EXPECT_EQ(0.0f, fresh.pathDistance);
    EXPECT_TRUE(fresh.widthMarkers.empty());
    EXPECT_EQ(0.0f, fresh.markedDistance);
    EXPECT_EQ(0.3f, fresh.GetPathWidth());
    EXPECT_EQ(0.0f, fresh.QueryValue(5.0f));
    EXPECT_EQ(2u, fresh.GetMovementFlags());
}

TEST_F(RMMobileObjectUpdate, ShouldTakeResultsStrictlyInTheOrderTheyWereAskedFor)
{
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 8);
    RMPathRequest* older = Pending(VX5Vector(2, 5), VX5Vector(5, 5));
    RMPathRequest* younger = Pending(VX5Vector(5, 5), VX5Vector(8, 8));
    // The younger request is finished first on purpose. Its chain starts at (5, 5), where the
    // older one is to end, so taking it early would leave a gap at the start of the path.
    younger->Finish(false, LineChain({VX5Vector(5, 5), VX5Vector(8, 5), VX5Vector(8, 8)}));

    mover.Step();
    ASSERT_EQ(2u, mover.pendingRequests.size()) << "a done younger request waits behind a running older one";
    EXPECT_EQ(nullptr, mover.path);
    // While it waits, the chain stays with its request.
    EXPECT_NE(nullptr, younger->GetSegments());

    older->Finish(false, LineChain({VX5Vector(2, 5), VX5Vector(5, 5)}));
    // A single update takes both: the older request no longer blocks, and the younger one behind
    // it was done already.
    mover.Step();
    EXPECT_TRUE(mover.pendingRequests.empty());
    ASSERT_NE(nullptr, mover.path);
    EXPECT_EQ(VX5Vector(2, 5), mover.path->start) << "the older chain comes first";
    VX5Vector end;
    // The path ends where the younger chain ends, so the two were joined and the second did not
    // replace the first.
    mover.path->GetEndPoint(end);
    EXPECT_EQ(VX5Vector(8, 8), end);
    EXPECT_EQ(0, older->GetRefCount());
    EXPECT_EQ(0, younger->GetRefCount());
    EXPECT_EQ(nullptr, younger->GetSegments()) << "the chain was taken out";
}

TEST_F(RMMobileObjectUpdate, ShouldHandAFailedRequestToCheckGoalAndNeverApplyIt)
{
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 8);
    RMPathRequest* request = Pending(VX5Vector(2, 5), VX5Vector(8, 8));
    // The request fails although it carries a usable chain, which shows that the failure decides
    // and not whether there are segments.
    request->Finish(true, LineChain({VX5Vector(2, 5), VX5Vector(8, 8)}));

    mover.Step();
    ASSERT_EQ(1u, mover.failed.size());
    EXPECT_EQ(request, mover.failed.front());
    EXPECT_EQ(nullptr, mover.path);
    // The mover drops its reference on a failed request just as it does on one it has used.
    EXPECT_EQ(0, request->GetRefCount());
}

TEST_F(RMMobileObjectUpdate, ShouldLetGoOfItsRequestsWhenDestroyedAndLeaveThemToTheFinder)
{
    RMPathRequest* running = nullptr;
    RMPathRequest* done = nullptr;
    {
        // The inner block ends the mover's life before the checks. The two pointers stay usable
        // after it, because the finder owns the requests and has not been updated yet.
        RMTestMover doomed(App());
        running = Finder().CreatePath(VX5Vector(2, 5), VX5Vector(5, 5), false, 0.3f, true, true, true, "test");
        done = Finder().CreatePath(VX5Vector(5, 5), VX5Vector(8, 5), false, 0.3f, true, true, true, "test");
        doomed.pendingRequests = {running, done};
        // Stands for a second holder. After the mover is gone, this count must remain on the
        // finished request, while the running one drops to 0.
        done->AddRef();
        done->Finish(false, LineChain({VX5Vector(5, 5), VX5Vector(8, 5)}));
        doomed.path = LineChain({VX5Vector(0, 0), VX5Vector(1, 0)});
    }
    EXPECT_EQ(0, running->GetRefCount());
    EXPECT_EQ(1, done->GetRefCount()) << "another holder keeps its reference";
    EXPECT_EQ(2u, Finder().GetRequests().size()) << "a mover never deletes a request";
    done->Release();
    // Removing requests is the finder's work. With the last reference released, its update clears
    // both, including the one that never finished.
    Finder().UpdateRequests(10.0f);
    EXPECT_TRUE(Finder().GetRequests().empty());
}

TEST_F(RMMobileObjectUpdate, ShouldWalkAUnitStraightToAGoalOnAFreeLine)
{
    // Makes the mover act like a unit, which may walk straight when the line to its goal is free.
    // Left as it is, the mover wants a path for any way.
    mover.needsPath = false;
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 5);
    Frame();
    EXPECT_TRUE(mover.pendingRequests.empty());
    EXPECT_EQ(nullptr, mover.path);
    // The new speed applies within the same frame: 300 * 0.01 = 3.0 and x = 2 + 3.0 * 0.01 = 2.03.
    // The next frame gives 6.0 and 2.03 + 0.06 = 2.09.
    EXPECT_NEAR(3.0f, mover.speed, 1e-4f) << "300 a day for 0.01 days";
    EXPECT_NEAR(2.03f, mover.position.x, 1e-4f);
    Frame();
    EXPECT_NEAR(6.0f, mover.speed, 1e-4f);
    EXPECT_NEAR(2.09f, mover.position.x, 1e-4f);
    // Never past the goal.
    Frame(1000.0f);
    // A frame of 1000 ms is a whole day, enough to go far beyond the 5.91 that are left, so the
    // step has to be cut at the goal.
    EXPECT_NEAR(8.0f, mover.position.x, 1e-5f);
    EXPECT_EQ(5.0f, mover.position.y);
    // Put exactly on the goal, as the walk is checked only to within a small tolerance.
    mover.position = mover.goal;
    Frame();
    EXPECT_EQ(0.0f, mover.speed) << "at its goal it stands";
}

TEST_F(RMMobileObjectUpdate, ShouldAskForAPathWhenTheLineIsBlockedAndFollowIt)
{
    mover.needsPath = false;
    mover.position = VX5Vector(5, 2);
    mover.goal = VX5Vector(20, 2);
    Frame();
    ASSERT_EQ(1u, mover.pendingRequests.size());
    // Kept here because the test has to finish the request itself; the mover only waits for it.
    RMPathRequest* request = mover.pendingRequests.front();
    EXPECT_EQ("Mobile Obj", request->GetLabel());
    EXPECT_EQ(0.3f, request->GetWidth());
    EXPECT_TRUE(request->GetRefine() && request->GetBuildSegments() && request->GetUseSubSearches());
    EXPECT_EQ(VX5Vector(20, 2), request->GetEndPoint());
    EXPECT_EQ(nullptr, request->GetObjectTest().function) << "only a brigade sets its test";
    // Waiting for the first path, the mover may not set out along the blocked line.
    EXPECT_EQ(0.0f, mover.speed) << "while it waits it stands";
    EXPECT_EQ(VX5Vector(5, 2), mover.position);

    Frame();
    EXPECT_EQ(1u, mover.pendingRequests.size()) << "one request in flight at most";
    // The path climbs to y = 5, goes through the corridor and comes down again to the goal. Its
    // first line changes only y, so x has to stay at 5 in the next frame while y grows.
    request->Finish(false, LineChain({VX5Vector(5, 2), VX5Vector(5, 5), VX5Vector(20, 5), VX5Vector(20, 2)}));
    Frame();
    EXPECT_TRUE(mover.pendingRequests.empty());
    ASSERT_NE(nullptr, mover.path);
    EXPECT_GT(mover.pathDistance, 0.0f);
    EXPECT_NEAR(5.0f, mover.position.x, 1e-4f);
    EXPECT_GT(mover.position.y, 2.0f) << "it walks the path, not the blocked line";
    // Out of the corridor the line to the goal is free: the unit leaves its path and walks on.
    for (uint32_t frame = 0; frame < 60; ++frame)
        Frame(100.0f);
    // The path is given up as soon as the straight line is free, not at its end, and the mover
    // reaches the goal without it.
    EXPECT_EQ(nullptr, mover.path);
    EXPECT_NEAR(20.0f, mover.position.x, 1e-3f);
    EXPECT_NEAR(2.0f, mover.position.y, 1e-3f);
}

TEST_F(RMMobileObjectUpdate, ShouldDropThePathAndItsRequestsWhenAUnitsLineBecomesFree)
{
    mover.needsPath = false;
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 5);
    // A detour around a free line: a unit has to give it up, and also the request for a further
    // piece, which would otherwise be added to a path that is gone.
    mover.path = LineChain({VX5Vector(2, 5), VX5Vector(2, 8), VX5Vector(8, 8), VX5Vector(8, 5)});
    mover.pathDistance = 1.0f;
    RMPathRequest* request = Pending(VX5Vector(8, 5), VX5Vector(9, 5));
    Frame();
    EXPECT_EQ(nullptr, mover.path);
    EXPECT_TRUE(mover.pendingRequests.empty());
    // Dropping a request releases its reference, so the finder is free to remove it.
    EXPECT_EQ(0, request->GetRefCount());
    EXPECT_GT(mover.position.x, 2.0f) << "and walks straight";
}

TEST_F(RMMobileObjectUpdate, ShouldAskABrigadeLikeMoverForAPathEvenOnAFreeLine)
{
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 5);
    Frame();
    // The same free line as in the test of the walking unit, but needsPath is left as it is: the
    // mover asks first and does not move until the answer comes.
    EXPECT_EQ(1u, mover.pendingRequests.size());
    EXPECT_EQ(0.0f, mover.speed);
    EXPECT_EQ(VX5Vector(2, 5), mover.position);
}

TEST_F(RMMobileObjectUpdate, ShouldNeverAskForAGoalClosedToItsMedium)
{
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(30, 5);
    Frame();
    EXPECT_TRUE(mover.pendingRequests.empty());
    // The goal is turned down before the finder is asked at all, so no request is left there
    // either.
    EXPECT_TRUE(Finder().GetRequests().empty());
    EXPECT_EQ(0.0f, mover.speed);
    EXPECT_EQ(VX5Vector(2, 5), mover.position);
}

struct StrayCase
{
    const char* name;
    std::vector<VX5Vector> path;
    VX5Vector position;
    bool kept;
};

class RMMobileObjectStray : public RMMobileObjectUpdate, public testing::WithParamInterface<StrayCase>
{
};

TEST_P(RMMobileObjectStray, ShouldLeaveAPathOnlyWithAWallBetween)
{
    mover.path = LineChain(GetParam().path);
    // Puts the path point right beside the mover: 2 + 1.5 = 3.5 on the open ground and 10.5 + 1.5
    // = 12.0 at the wall. What is left between them is the sideways distance.
    mover.pathDistance = 1.5f;
    mover.position = GetParam().position;
    // With the goal at the end of the path, the checks for a moved goal have no reason to trim or
    // clear it, so a path that goes was dropped for the wall.
    mover.goal = GetParam().path.back();
    // Without movement, the step along the path cannot change the result either.
    mover.canMove = false;
    Frame();
    EXPECT_EQ(GetParam().kept, mover.path != nullptr);
}

// The open case and the wall case both stand 0.2 beside the path, and only the second loses it.
// Distance alone is therefore no reason to leave a path; there has to be a wall in between, here
// between y = 5.9 and 6.1.
INSTANTIATE_TEST_SUITE_P(Cases, RMMobileObjectStray,
                         testing::Values(StrayCase{"OpenGroundKeeps", {VX5Vector(2, 5), VX5Vector(8, 5)}, VX5Vector(3.5f, 5.2f), true},
                                         StrayCase{"WallClears",
                                                   {VX5Vector(10.5f, 5.9f), VX5Vector(15.5f, 5.9f)},
                                                   VX5Vector(12.0f, 6.1f),
                                                   false},
                                         StrayCase{"OnThePathKeeps",
                                                   {VX5Vector(10.5f, 5.9f), VX5Vector(15.5f, 5.9f)},
                                                   VX5Vector(12.0f, 5.95f),
                                                   true}),
                         [](const testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

TEST_F(RMMobileObjectUpdate, ShouldTrimThePathWhenTheGoalMovesAside)
{
    mover.position = VX5Vector(2, 5);
    mover.path = LineChain({VX5Vector(2, 5), VX5Vector(8, 5)});
    mover.goal = VX5Vector(8, 7);
    mover.canMove = false;
    Frame();
    ASSERT_NE(nullptr, mover.path);
    // The path is cut back but not thrown away. The mover can go on along the 2.0 that remain, and
    // that is still enough to put off a new request.
    EXPECT_NEAR(2.0f, mover.GetPathLength(), 1e-5f);
    EXPECT_TRUE(mover.pendingRequests.empty()) << "2.0 is still ahead";
}

TEST_F(RMMobileObjectUpdate, ShouldClearThePathWhenTheGoalMovesBehind)
{
    mover.position = VX5Vector(5, 5);
    mover.path = LineChain({VX5Vector(5, 5), VX5Vector(8, 5), VX5Vector(8, 3), VX5Vector(6, 3)});
    // The goal now lies behind the mover, against the direction in which the path sets out, so no
    // part of the path is worth keeping.
    mover.goal = VX5Vector(3, 4);
    mover.canMove = false;
    Frame();
    EXPECT_EQ(nullptr, mover.path);
    EXPECT_EQ(1u, mover.pendingRequests.size()) << "a new way is asked for at once";
}

TEST_F(RMMobileObjectUpdate, ShouldGrowAShortWayToANearGoalByAStraightPiece)
{
    struct GrowCase
    {
        VX5Vector goal;
        uint32_t segments;
    };
    // The mover stands 1.0 before the end at (6, 5). The first goal lies off the line and needs a
    // second segment; the second lies 0.6 straight ahead, so the last segment is made longer
    // instead. In both cases the way ends exactly at the goal without a request.
    for (const GrowCase& c : {GrowCase{VX5Vector(6.5f, 5.2f), 2}, GrowCase{VX5Vector(6.6f, 5.0f), 1}})
    {
        mover.position = VX5Vector(5, 5);
        mover.path = LineChain({VX5Vector(2, 5), VX5Vector(6, 5)});
        mover.pathDistance = 3.0f;
        mover.goal = c.goal;
        mover.canMove = false;
        Frame();
        EXPECT_TRUE(mover.pendingRequests.empty());
        uint32_t segments = 0;
        for (const VX5PathSegment* segment = mover.path.get(); segment != nullptr; segment = segment->next)
            ++segments;
        EXPECT_EQ(c.segments, segments);
        VX5Vector end;
        mover.path->GetEndPoint(end);
        EXPECT_EQ(c.goal, end);
    }
}

TEST_F(RMMobileObjectUpdate, ShouldNeverGrowAPathThatEndsAtTheGoal)
{
    mover.position = VX5Vector(2, 5);
    mover.path = LineChain({VX5Vector(2, 5), VX5Vector(3, 5)});
    mover.goal = VX5Vector(3, 5);
    mover.canMove = false;
    Frame();
    EXPECT_TRUE(mover.pendingRequests.empty());
    // The path ends at the goal already, so there is nothing to add; a piece of no length must not
    // appear.
    EXPECT_NEAR(1.0f, mover.GetPathLength(), 1e-6f);
}

TEST_F(RMMobileObjectUpdate, ShouldNeverStepPastTheEndOfThePath)
{
    mover.position = VX5Vector(4.5f, 5);
    mover.path = LineChain({VX5Vector(2, 5), VX5Vector(5, 5)});
    mover.pathDistance = 2.5f;
    mover.goal = VX5Vector(5, 5);
    // Near its goal it still keeps to the path.
    mover.pathBeyond = -1.0f;
    // The wanted speed equals the current one, so the frame neither speeds up nor brakes. At 200
    // the step would be 200 * 0.01 = 2.0, but only 0.5 of the path is left, so it has to stop at
    // 3.0.
    mover.wantedSpeed = 200.0f;
    mover.speed = 200.0f;
    Frame();
    EXPECT_EQ(3.0f, mover.pathDistance);
    EXPECT_EQ(VX5Vector(5, 5), mover.position);
}

TEST_F(RMMobileObjectUpdate, ShouldEndThePathOnARefusedStep)
{
    mover.position = VX5Vector(2, 5);
    mover.path = LineChain({VX5Vector(2, 5), VX5Vector(8, 5)});
    mover.goal = VX5Vector(8, 5);
    mover.refuse = true;
    Frame();
    // One step is tried and refused. It is not tried again in the same frame, and the path goes so
    // that the mover does not keep running into the same obstacle.
    EXPECT_EQ(1u, mover.steps.size());
    EXPECT_EQ(nullptr, mover.path);
    EXPECT_EQ(VX5Vector(2, 5), mover.position);
}

TEST_F(RMMobileObjectUpdate, ShouldStartAWayBehindItUpToAFifthIntoIt)
{
    struct StartCase
    {
        VX5Vector facing;
        float length;
        float start;
    };
    // Facing away from the path, the mover starts 0.2 along it; facing along it, at 0. On short
    // paths the start leaves 0.1 ahead: 0.25 - 0.1 = 0.15. For 0.08 that would fall below zero, so
    // the start stays at 0.
    for (const StartCase& c : {StartCase{VX5Vector(-1, 0), 6.0f, 0.2f}, StartCase{VX5Vector(1, 0), 6.0f, 0.0f},
                               StartCase{VX5Vector(-1, 0), 0.25f, 0.15f}, StartCase{VX5Vector(-1, 0), 0.08f, 0.0f}})
    {
        mover.position = VX5Vector(2, 5);
        mover.path = LineChain({VX5Vector(2, 5), VX5Vector(2 + c.length, 5)});
        mover.pathDistance = 0.0f;
        mover.goal = VX5Vector(2 + c.length, 5);
        mover.facing = c.facing;
        mover.pathBeyond = -1.0f;
        // With no speed to move at, the path distance afterwards is the chosen start and nothing
        // more.
        mover.wantedSpeed = 0.0f;
        mover.speed = 0.0f;
        Frame();
        EXPECT_NEAR(c.start, mover.pathDistance, 1e-6f) << c.length;
    }
}

TEST_F(RMMobileObjectUpdate, ShouldTakeResultsButNeitherMoveNorChangeSpeedWhilePaused)
{
    // There are two separate pauses, and either one alone has to stop the mover.
    for (const bool second : {false, true})
    {
        mover.position = VX5Vector(2, 5);
        mover.goal = VX5Vector(8, 5);
        mover.speed = 4.0f;
        RMPathRequest* request = Pending(VX5Vector(2, 5), VX5Vector(8, 5));
        request->Finish(false, LineChain({VX5Vector(2, 5), VX5Vector(8, 5)}));
        // Time passes before the pause is set, so there is time to move in and the pause itself
        // has to prevent it.
        Advance(10.0f);
        if (second)
            Game().GetGameTime().SetSystemPaused(true);
        else
            Game().GetGameTime().SetPaused(true);
        mover.Step();
        EXPECT_TRUE(mover.pendingRequests.empty());
        EXPECT_NE(nullptr, mover.path);
        EXPECT_EQ(4.0f, mover.speed);
        EXPECT_EQ(VX5Vector(2, 5), mover.position);
        // Both are lifted whichever was set, so the second round starts with the game running.
        Game().GetGameTime().SetPaused(false);
        Game().GetGameTime().SetSystemPaused(false);
        // Without this, the path from the first round would still be there, and the second could
        // not show that it took its own result.
        mover.ClearPath();
    }
}

TEST_F(RMMobileObjectUpdate, ShouldStandStillWhileItCannotMove)
{
    mover.needsPath = false;
    mover.canMove = false;
    mover.position = VX5Vector(2, 5);
    mover.goal = VX5Vector(8, 5);
    mover.speed = 2.0f;
    Frame();
    EXPECT_EQ(VX5Vector(2, 5), mover.position);
    // The speed is kept as it was, neither raised towards the goal nor set to 0, although the line
    // is free and time has passed.
    EXPECT_EQ(2.0f, mover.speed);
}
} // namespace
