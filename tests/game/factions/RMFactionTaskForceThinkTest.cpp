// Tests of the faction think's task-force steps: forming task forces from idle brigades and groups, and the one check a frame that dissolves empty or contained task forces.
#include "game/factions/RMFactionTaskForce.h"
#include "support/AIForcesSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Drives everything through the faction's Think, one call standing for one frame. Forming looks at
// brigades filed with the faction, so tests that are just about dissolving leave theirs unfiled
// and no new force is formed from them.
class RMFactionTaskForceThink : public AIForcesWorld
{
protected:
    RMFactionTaskForceThink()
    {
        // The Raiders are the player; the Wardens (index 0) are the computer's.
        Raiders();
        Game().SetPlayerFaction("Raiders");
    }
    // The brigade, filed with the faction.
    RMBrigade& Filed(RMBrigade& brigade, RMEntityFaction& faction)
    {
        // Making a brigade in the world is not enough: Think goes through the faction's own list.
        faction.AddBrigade(BrigadeLink(brigade));
        return brigade;
    }
    RMBrigade& Filed(RMBrigade& brigade) { return Filed(brigade, Wardens()); }
};

// An idle brigade gets an untagged force of its own, placed where the brigade stands.
TEST_F(RMFactionTaskForceThink, ShouldFormATaskForceForEachIdleBrigadeAtItsPosition)
{
    RMBrigade& foot = Filed(Melee(10, VX5Vector(4.0f, 5.0f)));
    Wardens().Think(0.0f);
    ASSERT_EQ(1u, Wardens().GetTaskForces().size());
    const RMFactionTaskForce& force = *Wardens().GetTaskForces().front();
    EXPECT_EQ(&force, foot.taskForce.Get());
    EXPECT_EQ(VX5Vector(4.0f, 5.0f), force.GetPosition(RMFactionTaskForce::SideLand));
    EXPECT_EQ(L"", force.GetScriptTag());
}

// Seven entries are filed, 1 to 3 dead and 4 to 7 alive. The first frame looks at 1 to 5, erasing
// three and forming forces for 4 and 5, so four entries and two forces remain. The second frame
// reaches 6 and 7, which makes four forces.
TEST_F(RMFactionTaskForceThink, ShouldLookAtFiveEntriesAFrameAndEraseTheDeadOnes)
{
    for (uint32_t id = 1; id <= 3; ++id)
        DropBrigade(Filed(Melee(id)));
    for (uint32_t id = 4; id <= 7; ++id)
        Filed(Melee(id));
    Wardens().Think(0.0f);
    EXPECT_EQ(4u, Wardens().GetBrigades().size());
    EXPECT_EQ(2u, Wardens().GetTaskForces().size());
    Wardens().Think(0.0f);
    EXPECT_EQ(4u, Wardens().GetTaskForces().size());
}

// The same idle brigade would get a force in a computer faction; the player's are left alone.
TEST_F(RMFactionTaskForceThink, ShouldFormNoTaskForcesForThePlayer)
{
    Filed(Melee(10), Raiders());
    Raiders().Think(0.0f);
    EXPECT_TRUE(Raiders().GetTaskForces().empty());
}

// One row per rule that keeps a brigade out of the forming.
struct ExclusionCase
{
    const char* name;
    // Changes one thing about an otherwise eligible brigade that is already filed.
    std::function<void(AIForcesWorld&, RMBrigade&)> make;
};

class RMFactionTaskForceExclusion : public RMFactionTaskForceThink, public testing::WithParamInterface<ExclusionCase>
{
};

TEST_P(RMFactionTaskForceExclusion, ShouldLeaveTheBrigadeOutOfTheForming)
{
    RMBrigade& brigade = Filed(Melee(10));
    GetParam().make(*this, brigade);
    // Counted after the row has run, because the InATaskForce row makes a force itself. The test
    // is that Think adds none.
    const size_t before = Wardens().GetTaskForces().size();
    Wardens().Think(0.0f);
    EXPECT_EQ(before, Wardens().GetTaskForces().size());
    // The UnderCommand row leaves a command on the brigade; for the others this changes nothing.
    brigade.SetCurrentCommand(nullptr);
}

// An unchanged melee brigade is taken by the forming, so the row's single change is what keeps it
// out. In the GroupMember row the leader, brigade 20, is not filed, so no force is formed through
// it either.
INSTANTIATE_TEST_SUITE_P(
    Rules, RMFactionTaskForceExclusion,
    testing::Values(
        ExclusionCase{"InATaskForce",
                      [](AIForcesWorld& w, RMBrigade& b)
                      { w.Wardens().MakeTaskForce(L"held", std::list<RMBrigade*>{&b}, VX5Vector()); }},
        ExclusionCase{"InAContainer", [](AIForcesWorld& w, RMBrigade& b) { w.Hold(w.AddCity(100), b); }},
        ExclusionCase{"SheepOfTheFirstFaction",
                      [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassSheep; }},
        ExclusionCase{"Caravan",
                      [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassCaravan; }},
        ExclusionCase{"Migrant",
                      [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassMigrant; }},
        ExclusionCase{"Routing", [](AIForcesWorld&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); }},
        ExclusionCase{"Surrendered",
                      [](AIForcesWorld&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }},
        ExclusionCase{"UnderCommand",
                      [](AIForcesWorld& w, RMBrigade& b)
                      { b.SetCurrentCommand(w.MoveCommand().release()); }},
        ExclusionCase{"Defunct", [](AIForcesWorld&, RMBrigade& b) { b.deleted = true; }},
        ExclusionCase{"Scripted", [](AIForcesWorld&, RMBrigade& b) { b.SetScripted(true); }},
        ExclusionCase{"GroupMember",
                      [](AIForcesWorld& w, RMBrigade& b)
                      { AIForcesWorld::GroupLink(w.Melee(20), RMFormationManager::behind, b); }}),
    [](const testing::TestParamInfo<ExclusionCase>& info) { return std::string(info.param.name); });

TEST_F(RMFactionTaskForceThink, ShouldTakeACampedBrigadeUnderCommand)
{
    RMBrigade& brigade = Filed(Melee(10));
    brigade.SetCurrentCommand(MoveCommand().release());
    // A command alone would exclude the brigade, as the UnderCommand row shows. A finished camp
    // lifts that exclusion.
    brigade.campProgress = 1.0f;
    Wardens().Think(0.0f);
    EXPECT_EQ(1u, Wardens().GetTaskForces().size());
    brigade.SetCurrentCommand(nullptr);
}

// Three filed brigades yield one force. The dummy leads the group and lends its position (9, 9),
// but does not become a member, so the count is 2.
TEST_F(RMFactionTaskForceThink, ShouldFormOneTaskForceOfAGroupAtItsDummy)
{
    RMBrigade& dummy = Filed(Plain(10, VX5Vector(9.0f, 9.0f)));
    dummy.dummy = true;
    RMBrigade& first = Filed(Melee(11));
    RMBrigade& second = Filed(Missile(12));
    GroupLink(dummy, RMFormationManager::behind, first);
    // Linked to first and not to the dummy, so the forming has to follow the links further than
    // the leader's direct followers.
    GroupLink(first, RMFormationManager::right, second);
    Wardens().Think(0.0f);
    ASSERT_EQ(1u, Wardens().GetTaskForces().size());
    const RMFactionTaskForce& force = *Wardens().GetTaskForces().front();
    EXPECT_EQ(2u, force.CountBrigades(RMFactionTaskForce::SideLand));
    EXPECT_EQ(&first, force.GetBrigades(RMFactionTaskForce::SideLand).front().Get());
    EXPECT_FALSE(dummy.taskForce.IsValid());
    EXPECT_EQ(VX5Vector(9.0f, 9.0f), force.GetPosition(RMFactionTaskForce::SideLand));
}

TEST_F(RMFactionTaskForceThink, ShouldDissolveAnEmptyTaskForceOrOneAllInOneContainer)
{
    RMCity& city = AddCity(100);
    RMBrigade& inside = Melee(10);
    RMBrigade& ship = Ship(11);
    Hold(city, ship);
    // Nested on purpose: the brigade is in the ship and the ship is in the city. The two still
    // count as being in one container, although their direct holders differ.
    Hold(ship, inside);
    RMBrigade& outside = Melee(12);
    Wardens().MakeTaskForce(L"empty", std::list<RMBrigade*>{}, VX5Vector());
    Wardens().MakeTaskForce(L"inside", std::list<RMBrigade*>{&inside, &ship}, VX5Vector());
    Wardens().MakeTaskForce(L"outside", std::list<RMBrigade*>{&outside}, VX5Vector());
    // One force is checked a frame, so three forces need three frames.
    for (int frame = 0; frame < 3; ++frame)
        Wardens().Think(0.0f);
    ASSERT_EQ(1u, Wardens().GetTaskForces().size());
    EXPECT_EQ(L"outside", Wardens().GetTaskForces().front()->GetScriptTag());
    EXPECT_FALSE(inside.taskForce.IsValid());
}

// Force "a" sits wholly in a city, but its goal protects it. Force "b" has lost its brigade, yet
// the dead entry is still listed, so it does not count as empty.
TEST_F(RMFactionTaskForceThink, ShouldKeepATaskForceWithAGoalOrWhoseEntriesAreDead)
{
    RMBrigade& inside = Melee(10);
    Hold(AddCity(100), inside);
    RMFactionTaskForce& commanded = *Wardens().MakeTaskForce(L"a", std::list<RMBrigade*>{&inside}, VX5Vector()).Get();
    commanded.SetGoal(MakeGoal().GetSelf());
    RMBrigade& gone = Melee(11);
    Wardens().MakeTaskForce(L"b", std::list<RMBrigade*>{&gone}, VX5Vector());
    DropBrigade(gone);
    // Four frames are more than two forces need at one check a frame, so both have had their turn.
    for (int frame = 0; frame < 4; ++frame)
        Wardens().Think(0.0f);
    EXPECT_EQ(2u, Wardens().GetTaskForces().size());
}
} // namespace
