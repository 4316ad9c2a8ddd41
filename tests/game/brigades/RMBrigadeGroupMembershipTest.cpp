// Tests of leaving a group: detaching one member and closing the gap, dissolving a group, and the
// scheduler's deletion of a brigade.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationType.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
using Slot = RMFormationManager::PosType;

// Where a member stands in its group and how much room its group formation takes.
struct Place
{
    float x;
    // Grows towards the front, so a row farther back has a smaller value. With 0.25 between rows,
    // a row at 0 that is 2 deep puts the next at -2.25.
    float y;
    float width;
    float depth;
};

// Builds groups by linking brigades directly and giving each its offset and size by hand, so the
// expected depths follow from the numbers in the test. Layer 0 holds the group's links and layer 1
// those of its preview; the GroupTarget and Preview slots hold the matching offsets. A brigade
// made here belongs to no group until it is linked.
class RMBrigadeGroupMembershipTest : public RMBrigadeFixture
{
protected:
    // The dummy flag is what makes a group of the brigades linked to it: under a leader without
    // it, detaching and dissolving are both refused below.
    RMBrigade& Leader()
    {
        RMBrigade& leader = BrigadeOf(Type());
        leader.dummy = true;
        return leader;
    }
    // Fills only the group's formation slot. LocalTarget stays empty, so a formation found there
    // later must have been moved there by the code under test.
    RMBrigade& Member(const Place& place)
    {
        RMBrigade& member = BrigadeOf(Type());
        member.SetFormation(Formation(place.width, place.depth), Slot::GroupTarget);
        member.formationManager.SetGroupOffset(Slot::GroupTarget, VX5Vector(place.x, place.y));
        // The preview group starts as a copy of the group.
        member.formationManager.SetGroupOffset(Slot::Preview, VX5Vector(place.x, place.y));
        return member;
    }
    std::unique_ptr<RMEntityFormation> Formation(float width, float depth)
    {
        auto* type = dynamic_cast<RMEntityFormationType*>(EntityType("formationbox", "line"));
        std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(1));
        formation->SetMeasurements(width, depth, 1.0f, 1.0f);
        return formation;
    }
    // The leader and its rows in both layers: each row's first brigade stands behind the leader
    // or behind the first of the row ahead; the others follow it to the right. Answers the
    // members row by row.
    std::vector<std::vector<RMBrigade*>> Grid(RMBrigade& leader, const std::vector<std::vector<Place>>& rows,
                                              std::vector<uint32_t> layers = {0, 1})
    {
        std::vector<std::vector<RMBrigade*>> grid;
        // The members are created before any link is made, because each layer links the same
        // brigades anew.
        for (const std::vector<Place>& places : rows)
        {
            grid.emplace_back();
            for (const Place& place : places)
                grid.back().push_back(&Member(place));
        }
        // Passing {0} leaves the preview layer without links, for tests that need a brigade
        // grouped in one layer only.
        for (const uint32_t layer : layers)
        {
            RMBrigade* ahead = &leader;
            for (const std::vector<RMBrigade*>& row : grid)
            {
                // Only the first brigade of a row is linked lengthwise. Three rows give leader,
                // first of row 0, first of row 1, first of row 2, each behind the one before.
                ahead->formationManager.Link(Dir::behind, layer, row.front()->GetAnchorLink());
                for (size_t i = 1; i < row.size(); ++i)
                    row[i - 1]->formationManager.Link(Dir::right, layer, row[i]->GetAnchorLink());
                ahead = row.front();
            }
        }
        return grid;
    }
    static float Depth(const RMBrigade* member, uint32_t slot = Slot::GroupTarget)
    {
        return member->GetGroupOffset(slot).y;
    }
    // Created on first use and shared by the test's brigades. The pointer outlives clearing
    // m_brigades, so later passes of a loop use the same type.
    RMBrigadeType& Type()
    {
        if (m_type == nullptr)
            m_type = &KeptType();
        return *m_type;
    }
    // Takes the brigade out of the fixture's keeping, for a test that deletes it.
    RMBrigade* Release(RMBrigade& brigade)
    {
        // The brigade must be one that m_brigades holds, as the entry found is used unchecked.
        const auto kept =
            std::find_if(m_brigades.begin(), m_brigades.end(), [&](const auto& owned) { return owned.get() == &brigade; });
        // Ownership is given up before the entry is erased; otherwise erasing it would destroy the
        // brigade that the caller is about to delete.
        RMBrigade* released = kept->release();
        m_brigades.erase(kept);
        return released;
    }

    RMBrigadeType* m_type = nullptr;
};

struct DetachCase
{
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    const char* name;
    std::vector<std::vector<Place>> rows;
    // The detached member, by row and place in the row.
    size_t row;
    size_t column;
    // What DetachFromGroup reports through its first argument: zero while the front stays,
    // negative when the new front stood farther back, as -2.25 when a lone front row leaves.
    float shift;
    // The group depths of the others afterwards, row by row (the detached one left out).
    std::vector<std::vector<float>> depths;
};

class RMBrigadeDetachTest : public RMBrigadeGroupMembershipTest, public testing::WithParamInterface<DetachCase>
{
};

// Each case runs once per layer. Besides the closed gap it checks that the layer not asked for
// keeps its links, and for a preview that the group's offsets and formations stay as they were.
TEST_P(RMBrigadeDetachTest, ShouldCloseTheGapAndReportHowFarTheFrontMovedBack)
{
    const DetachCase& test = GetParam();
    for (const bool preview : {false, true})
    {
        SCOPED_TRACE(preview ? "preview layer" : "group layer");
        // Detaching changes links and offsets, so each pass starts from new brigades.
        m_brigades.clear();
        RMBrigade& leader = Leader();
        const std::vector<std::vector<RMBrigade*>> grid = Grid(leader, test.rows);
        RMBrigade* detached = grid[test.row][test.column];
        // Noted before the call, since detaching from the group empties this slot. Comparing
        // pointers afterwards shows that the very same formation was moved, not a new one made.
        const RMEntityFormation* groupFormation = detached->formationManager.GetFormation(Slot::GroupTarget);
        // No case expects 1, so a call that left the value unwritten would fail.
        float shift = 1.0f;
        detached->DetachFromGroup(shift, false, preview);
        EXPECT_FLOAT_EQ(test.shift, shift);

        const uint32_t layer = preview ? 1 : 0;
        const uint32_t moved = preview ? Slot::Preview : Slot::GroupTarget;
        std::vector<std::vector<float>> depths;
        for (const std::vector<RMBrigade*>& row : grid)
        {
            depths.emplace_back();
            for (const RMBrigade* member : row)
                if (member != detached)
                    depths.back().push_back(Depth(member, moved));
            // A row that held only the detached brigade is dropped, to match how the cases list
            // their depths: three rows become {0} and {-2.25}.
            if (depths.back().empty())
                depths.pop_back();
        }
        // Compares floats exactly, which works because the cases use multiples of a quarter, and
        // these have exact binary values. Depths such as 0.1 could fail here through rounding.
        EXPECT_EQ(test.depths, depths);
        EXPECT_FALSE(detached->IsInGroup(layer));
        EXPECT_TRUE(detached->IsInGroup(1 - layer)) << "the other layer keeps it";
        if (preview)
        {
            // A preview detachment clears the preview offset only: the group formation stays in
            // its slot and none becomes the brigade's own.
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), detached->GetGroupOffset(Slot::Preview));
            EXPECT_EQ(groupFormation, detached->formationManager.GetFormation(Slot::GroupTarget));
            EXPECT_EQ(nullptr, detached->formationManager.GetFormation(Slot::LocalTarget));
            for (size_t row = 0; row < grid.size(); ++row)
                for (size_t column = 0; column < grid[row].size(); ++column)
                    EXPECT_EQ(test.rows[row][column].y, Depth(grid[row][column])) << "the group layout stays";
        }
        else
        {
            EXPECT_EQ(groupFormation, detached->formationManager.GetFormation(Slot::LocalTarget))
                << "it keeps its group formation as its own";
            EXPECT_EQ(nullptr, detached->formationManager.GetFormation(Slot::GroupTarget));
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), detached->GetGroupOffset(Slot::GroupTarget));
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), detached->GetGroupOffset(Slot::LocalTarget));
            EXPECT_TRUE(detached->formationManager.IsGroupChanged());
        }
    }
}

// Worked through in order: the lone second row frees 3 + 0.25, so -5.5 becomes -2.25. Without the
// front row, -2.25 moves up to 0 and the shift is -2.25. With fronts at 0 and -1 the shift is -1,
// so the second brigade comes to 0 and the row behind goes from -4.25 to -3.25. In the last case
// the row's back moves from -4.25 to -2.25, which brings -4.5 to -2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeDetachTest,
    testing::Values(
        // Alone in the second row: the rows behind close up by its depth and the row gap.
        DetachCase{"AloneInTheSecondRow",
                   {{{0, 0, 4, 2}}, {{0, -2.25f, 4, 3}}, {{0, -5.5f, 4, 2}}},
                   1,
                   0,
                   0.0f,
                   {{0.0f}, {-2.25f}}},
        DetachCase{"AloneInTheFrontRow", {{{0, 0, 4, 2}}, {{0, -2.25f, 4, 3}}}, 0, 0, -2.25f, {{0.0f}}},
        // The most forward of the front row, another reaching farther back: all move up by the
        // difference of the fronts.
        DetachCase{"MostForwardOfTheFrontRow",
                   {{{-2, 0, 4, 2}, {2, -1, 4, 3}}, {{0, -4.25f, 4, 2}}},
                   0,
                   0,
                   -1.0f,
                   {{0.0f}, {-3.25f}}},
        // Reaching farthest back in its row: the rows behind move up to the next back.
        DetachCase{"DeepestOfTheSecondRow",
                   {{{0, 0, 4, 1}}, {{-2, -1.25f, 4, 3}, {2, -1.25f, 4, 1}}, {{0, -4.5f, 4, 1}}},
                   1,
                   0,
                   0.0f,
                   {{0.0f}, {-1.25f}, {-2.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The middle one of three abreast leaves. Its width of 4 is shared by both sides, so the
// neighbours at -4 and 4 each move 2 inwards, but only if closing sideways is asked for and the
// leader has no front line. The links are closed in all four combinations.
TEST_F(RMBrigadeGroupMembershipTest, ShouldCloseSidewaysOnlyWhenAskedAndWithoutAFrontLine)
{
    for (const bool frontLine : {false, true})
        for (const bool sideways : {false, true})
        {
            m_brigades.clear();
            RMBrigade& leader = Leader();
            if (frontLine)
                leader.frontLine = VX5PathSegment::Create(VX5PathSegment::VX5PathSegmentType::Line);
            const auto grid = Grid(leader, {{{-4, 0, 4, 2}, {0, 0, 4, 2}, {4, 0, 4, 2}}, {{0, -2.25f, 4, 2}}}, {0});
            float shift = 1.0f;
            grid[0][1]->DetachFromGroup(shift, sideways, false);
            const bool closes = sideways && !frontLine;
            SCOPED_TRACE(testing::Message() << "front line " << frontLine << ", sideways " << sideways);
            EXPECT_FLOAT_EQ(closes ? -2.0f : -4.0f, grid[0][0]->GetGroupOffset(Slot::GroupTarget).x);
            EXPECT_FLOAT_EQ(closes ? 2.0f : 4.0f, grid[0][2]->GetGroupOffset(Slot::GroupTarget).x);
            EXPECT_FLOAT_EQ(0.0f, shift) << "the front stays where it was";
            // The two that remain in front reach as far back as the one that left, so the row
            // behind has nothing to close.
            EXPECT_FLOAT_EQ(-2.25f, Depth(grid[1][0]));
            EXPECT_EQ(grid[0][2], grid[0][0]->GetLinkedBrigade(Dir::right, 0)) << "the row is linked around it";
        }
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldRefuseWhatCannotBeDetachedAndChangeNothing)
{
    RMBrigade& leader = Leader();
    // Linked in the group layer only, which makes detaching the first member from the preview one
    // of the refused cases.
    const auto grid = Grid(leader, {{{0, 0, 4, 2}, {4, -1, 4, 2}}}, {0});
    RMBrigade& lone = Member({0, 0, 4, 2});
    // Not a dummy. The brigade behind it is linked, yet detaching it is refused with the same
    // message as for a brigade that stands alone.
    RMBrigade& realLeader = Member({0, 0, 4, 2});
    RMBrigade& underReal = Member({0, -2.25f, 4, 2});
    realLeader.formationManager.Link(Dir::behind, 0, underReal.GetAnchorLink());
    // Made without Member, so it has no group formation although it is linked into the row.
    RMBrigade& shapeless = BrigadeOf(Type());
    grid[0][1]->formationManager.Link(Dir::right, 0, shapeless.GetAnchorLink());
    float shift = 0.0f;
    const struct
    {
        RMBrigade* brigade;
        bool preview;
        std::string error;
    } cases[] = {
        {&leader, false, "Cannot detach dummy brigade from group."},
        {&lone, false, "Cannot detach brigade. It's not in a group."},
        {&underReal, false, "Cannot detach brigade. It's not in a group."},
        {grid[0][0], true, "Cannot detach brigade. It's not in a group."},
        {&shapeless, false,
         "Cannot detach brigade (" + std::to_string(shapeless.GetID()) + ", " + shapeless.GetTypeName() +
             "). Group formation not defined."},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(test.error, ErrorOf([&] { test.brigade->DetachFromGroup(shift, false, test.preview); }));
        // Checked after each refusal, so that a change made before the error was raised would show
        // at the case that caused it.
        EXPECT_EQ(&leader, grid[0][1]->GetGroupLeader(0));
        EXPECT_FLOAT_EQ(-1.0f, Depth(grid[0][1]));
    }
    EXPECT_TRUE(underReal.IsInGroup(0));
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldRefuseToDetachFromARowThatTheLeaderHeads)
{
    // The leader heads the row itself: the row has no brigade in front to shift from.
    RMBrigade& leader = Leader();
    RMBrigade& first = Member({0, 0, 4, 2});
    RMBrigade& second = Member({4, -1, 4, 2});
    // Joined to the leader's right instead of behind it, unlike the rows that Grid builds.
    leader.formationManager.Link(Dir::right, 0, first.GetAnchorLink());
    first.formationManager.Link(Dir::right, 0, second.GetAnchorLink());
    float shift = 0.0f;
    EXPECT_EQ("Error detaching brigade. Cannot detach group leader.",
              ErrorOf([&] { first.DetachFromGroup(shift, false, false); }));
}

// The call starts at the member in the last row, yet the whole group is dissolved and listed from
// the front, row by row and left to right.
TEST_F(RMBrigadeGroupMembershipTest, ShouldDissolveAGroupIntoItsMembersInWalkOrder)
{
    for (const bool frontLine : {false, true})
    {
        m_brigades.clear();
        RMBrigade& leader = Leader();
        if (frontLine)
            leader.frontLine = VX5PathSegment::Create(VX5PathSegment::VX5PathSegmentType::Line);
        const auto grid = Grid(leader, {{{-2, 0, 4, 2}, {2, 0, 4, 2}}, {{0, -2.25f, 4, 2}}});
        RMBrigade& ownShape = *grid[0][1];
        // This member already has a formation of its own, which must survive; its group formation
        // is dropped. The one in the second row has none, so its group formation becomes its own.
        ownShape.SetFormation(Formation(3, 3), Slot::LocalTarget);
        const RMEntityFormation* own = ownShape.formationManager.GetFormation(Slot::LocalTarget);
        const RMEntityFormation* behind = grid[1][0]->formationManager.GetFormation(Slot::GroupTarget);
        // Already in the list before the call, to show that the members are appended and nothing
        // is cleared.
        RMBrigade& earlier = Member({0, 0, 1, 1});
        std::list<RMBrigade::Link> members{earlier.gameListLink};

        grid[1][0]->DissolveGroup(0, members, false);

        std::vector<RMBrigade*> listed;
        for (const RMBrigade::Link& link : members)
            listed.push_back(link.Get());
        EXPECT_EQ((std::vector<RMBrigade*>{&earlier, grid[0][0], grid[0][1], grid[1][0]}), listed);
        for (const RMBrigade* member : {grid[0][0], grid[0][1], grid[1][0]})
        {
            EXPECT_FALSE(member->IsInGroup(0));
            EXPECT_TRUE(member->IsInGroup(1)) << "the preview group stays";
            EXPECT_EQ(nullptr, member->formationManager.GetFormation(Slot::GroupTarget));
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), member->GetGroupOffset(Slot::GroupTarget));
            EXPECT_EQ(VX5Vector(0.0f, 0.0f), member->GetGroupOffset(Slot::LocalTarget));
        }
        EXPECT_EQ(own, ownShape.formationManager.GetFormation(Slot::LocalTarget)) << "its own formation stays";
        EXPECT_EQ(behind, grid[1][0]->formationManager.GetFormation(Slot::LocalTarget));
        EXPECT_FALSE(leader.IsInGroup(0));
        // The emptied dummy leader is marked as deleted unless it carries a front line, which
        // keeps it.
        EXPECT_EQ(!frontLine, leader.deleted);
    }
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldHandTheLeadersCommandToEveryMemberButTheCaller)
{
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("stop", "stop", "Brigade_Test")));
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "move", "Brigade_Test")));
    const auto command = [this](const char* kind)
    { return RMEntityCommand::CreateCommand(App(), kind, nullptr, VX5Vector(), VX5Vector(), false).release(); };
    for (const bool pass : {false, true})
    {
        m_brigades.clear();
        RMBrigade& leader = Leader();
        const auto grid = Grid(leader, {{{-2, 0, 4, 2}, {2, 0, 4, 2}}, {{0, -2.25f, 4, 2}}}, {0});
        // Leader and members get different commands, so that a member losing its "move" shows that
        // the leader's "stop" reached it.
        leader.SetCurrentCommand(command("stop"));
        for (const auto& row : grid)
            for (RMBrigade* member : row)
                member->SetCurrentCommand(command("move"));
        std::list<RMBrigade::Link> members;
        grid[0][1]->DissolveGroup(0, members, pass);
        SCOPED_TRACE(pass ? "passed on" : "kept");
        // Stopped, a brigade out of any group drops its command.
        EXPECT_EQ(pass, grid[0][0]->currentCommand == nullptr);
        EXPECT_EQ(pass, grid[1][0]->currentCommand == nullptr);
        EXPECT_NE(nullptr, grid[0][1]->currentCommand) << "the caller carries on";
    }
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldDissolveAPreviewGroupTouchingOnlyPreviewOffsets)
{
    RMBrigade& leader = Leader();
    const auto grid = Grid(leader, {{{-2, 0, 4, 2}, {2, 0, 4, 2}}});
    // Moves the offsets away from zero in both directions, so that the reset to (0, 0) is visible
    // for x and y alike.
    for (RMBrigade* member : grid[0])
        member->formationManager.SetGroupOffset(Slot::Preview, VX5Vector(1.0f, 1.0f));
    std::list<RMBrigade::Link> members;
    leader.DissolveGroup(1, members, false);
    // The leader itself is not listed, although the call is made on it.
    EXPECT_EQ(2u, members.size());
    for (const RMBrigade* member : grid[0])
    {
        EXPECT_FALSE(member->IsInGroup(1));
        EXPECT_TRUE(member->IsInGroup(0));
        EXPECT_EQ(VX5Vector(0.0f, 0.0f), member->GetGroupOffset(Slot::Preview));
        EXPECT_NE(nullptr, member->formationManager.GetFormation(Slot::GroupTarget));
    }
    // The dummy is marked as deleted even though its members are still linked in the group layer.
    EXPECT_TRUE(leader.deleted);
}

// The head of this group is an ordinary brigade, so the call returns having changed nothing: the
// list keeps its single entry, the link stays and the head is not marked as deleted.
TEST_F(RMBrigadeGroupMembershipTest, ShouldNotDissolveAGroupWhoseLeaderIsNoDummy)
{
    RMBrigade& head = Member({0, 0, 4, 2});
    RMBrigade& other = Member({0, -2.25f, 4, 2});
    head.formationManager.Link(Dir::behind, 0, other.GetAnchorLink());
    std::list<RMBrigade::Link> members{head.gameListLink};
    other.DissolveGroup(0, members, true);
    EXPECT_EQ(1u, members.size());
    EXPECT_TRUE(other.IsInGroup(0));
    EXPECT_FALSE(head.deleted);
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldDeleteAMemberClosingTheGapItLeaves)
{
    RMBrigade& leader = Leader();
    const auto grid = Grid(leader, {{{0, 0, 4, 2}}, {{0, -2.25f, 4, 3}}, {{0, -5.5f, 4, 2}}}, {0});
    RMBrigade* gone = grid[1][0];
    gone->SetSelectedFlag();
    // Both the flag and the selection list are set, as for a brigade the player has selected; the
    // deletion must take it off the list.
    Game().GetSelection().push_back(gone->GetGameListLink());
    const size_t listed = Game().GetBrigades().size();
    // Cleared first, so that the refresh bits found afterwards come from the deletion.
    RMCmdObject::SetRefreshMask(0);

    // The fixture gives up the brigade first, or it would be destroyed twice. The pointer must not
    // be used after this call.
    RMBrigade::DeleteBrigade(App(), Release(*gone));

    EXPECT_EQ(listed - 1, Game().GetBrigades().size());
    EXPECT_TRUE(Game().GetSelection().empty());
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshAll);
    EXPECT_EQ(grid[2][0], grid[0][0]->GetLinkedBrigade(Dir::behind, 0));
    // The deleted row was 3 deep, so the one behind moves up by 3 + 0.25, from -5.5 to -2.25, just
    // as when it is detached.
    EXPECT_FLOAT_EQ(-2.25f, Depth(grid[2][0]));
}

TEST_F(RMBrigadeGroupMembershipTest, ShouldLetTheLastMemberGoWhenItsLeaderIsDeleted)
{
    RMBrigade& leader = Leader();
    // Stands at -1 instead of 0, so that the cleared offset can be told from the one it started
    // with.
    const auto grid = Grid(leader, {{{0, -1, 4, 2}}}, {0});
    RMBrigade& last = *grid[0][0];
    const RMEntityFormation* formation = last.formationManager.GetFormation(Slot::GroupTarget);
    RMBrigade::DeleteBrigade(App(), Release(leader));
    EXPECT_FALSE(last.IsInGroup(0));
    // The single member left behind is let go as if detached: its group formation becomes its own
    // and the group slot is emptied.
    EXPECT_EQ(formation, last.formationManager.GetFormation(Slot::LocalTarget));
    EXPECT_EQ(nullptr, last.formationManager.GetFormation(Slot::GroupTarget));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), last.GetGroupOffset(Slot::GroupTarget));
    EXPECT_TRUE(last.formationManager.IsGroupChanged());
}

// With two members, unlike the single one above, the first is still linked when the leader is to
// go, and the deletion ends in an error.
TEST_F(RMBrigadeGroupMembershipTest, ShouldRefuseToDeleteALeaderWhoseLastMemberStaysLinked)
{
    RMBrigade& leader = Leader();
    const auto grid = Grid(leader, {{{-2, 0, 4, 2}, {2, 0, 4, 2}}}, {0});
    // The leader stays in the fixture's keeping here, because the refused deletion leaves it for
    // the fixture to destroy.
    EXPECT_EQ("Error deleting leader of one brigade group. Remaining brigade is still in a group.",
              ErrorOf([&] { RMBrigade::DeleteBrigade(App(), &leader); }));
    EXPECT_TRUE(grid[0][0]->IsInGroup(0));
}
} // namespace
