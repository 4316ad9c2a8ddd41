// Tests of the brigade groups: the walks and predicates over the formation links, the group queries and the row layout.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;

// Gives each brigade a short name, so that a test can state a whole walk as one string such as
// "LABCD". Links live in layers (0 or 1) and offsets and formations in numbered slots. The two are
// set separately, so linking brigades gives them no position and no footprint.
class RMBrigadeGroupsTest : public RMBrigadeFixture
{
protected:
    // A name need not be unique: the defunct test calls every member "m". Get then answers the
    // first brigade entered under that name.
    RMBrigade& Named(const std::string& name, bool isDummy = false)
    {
        // Named brigades share one type, so a change to that type reaches all of them. Tests that
        // need differing types call KeptType and BrigadeOf themselves.
        RMBrigade& brigade = BrigadeOf(Type());
        brigade.dummy = isDummy;
        m_names.emplace_back(&brigade, name);
        return brigade;
    }
    // Makes the shared type on the first call and answers the same one from then on.
    RMBrigadeType& Type()
    {
        if (m_type == nullptr)
            m_type = &KeptType();
        return *m_type;
    }
    // One call sets both ends: after linking A to the right of L, A also answers L on its left.
    static void Link(RMBrigade& from, Dir dir, RMBrigade& to, uint32_t layer = 0)
    {
        from.formationManager.Link(dir, layer, to.GetAnchorLink());
    }
    // Answers "-" for null and "?" for a brigade that was never named, so a wrong result shows up
    // as readable text in a failed comparison.
    std::string NameOf(const RMBrigade* brigade) const
    {
        for (const auto& [known, name] : m_names)
            if (known == brigade)
                return name;
        return brigade == nullptr ? "-" : "?";
    }
    // Starts at the group leader and not at the given brigade, so any member of a group yields the
    // same string. A brigade without links in the layer is its own leader and yields just its own
    // name.
    std::string Walk(const RMBrigade& from, uint32_t layer = 0) const
    {
        std::string walked;
        for (const RMBrigade* member = from.GetGroupLeader(layer); member != nullptr;
             member = member->GetNextGroupMember(layer, 0))
            walked += NameOf(member);
        return walked;
    }
    // The group of leader L: the row L, A, B and the row C, D behind it.
    void Group(uint32_t layer = 0, bool dummyLeader = true)
    {
        // L stands at the left end of the first row and also carries the link to the second, so a
        // walk has to come back to L after B to reach C.
        RMBrigade& l = Named("L", dummyLeader);
        RMBrigade& a = Named("A");
        RMBrigade& b = Named("B");
        RMBrigade& c = Named("C");
        RMBrigade& d = Named("D");
        Link(l, Dir::right, a, layer);
        Link(a, Dir::right, b, layer);
        Link(l, Dir::behind, c, layer);
        Link(c, Dir::right, d, layer);
    }
    // Throws on an unknown name, so a misspelt name ends the test instead of handing out a null
    // reference.
    RMBrigade& Get(const std::string& name) const
    {
        for (const auto& [brigade, known] : m_names)
            if (known == name)
                return *brigade;
        throw std::runtime_error("no brigade " + name);
    }
    // Frees the brigade in mid-test. Its name entry goes as well, otherwise NameOf and Get would
    // still work with a pointer to a deleted brigade.
    void Destroy(const std::string& name)
    {
        RMBrigade* brigade = &Get(name);
        std::erase_if(m_names, [brigade](const auto& entry) { return entry.first == brigade; });
        std::erase_if(m_brigades, [brigade](const auto& owned) { return owned.get() == brigade; });
    }
    // A formation of the given footprint in the slot.
    void Footprint(RMBrigade& brigade, uint32_t slot, float width, float depth)
    {
        auto* type = dynamic_cast<RMEntityFormationType*>(EntityType("formationbox", "line"));
        // A fatal assertion may stand only in a function that returns void. It leaves this helper,
        // not the calling test.
        ASSERT_NE(nullptr, type);
        std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(1));
        formation->SetMeasurements(width, depth, 1.0f, 1.0f);
        // The slot takes over the formation. A brigade can hold formations in several slots, and
        // the bounds tests rely on some of them staying empty.
        brigade.SetFormation(std::move(formation), slot);
    }
    // Lateral grows to the right. Depth falls toward the back, so rows behind have negative
    // values.
    static void Offset(RMBrigade& brigade, uint32_t slot, float lateral, float depth)
    {
        brigade.formationManager.SetGroupOffset(slot, VX5Vector(lateral, depth));
    }

    // Stays null until the first Named call.
    RMBrigadeType* m_type = nullptr;
    // Pointers without ownership; the brigades themselves are held in m_brigades.
    std::vector<std::pair<RMBrigade*, std::string>> m_names;
};

TEST_F(RMBrigadeGroupsTest, ShouldWalkTheLeaderThenEachRowFromLeftToRightInEitherLayer)
{
    for (const uint32_t layer : {0u, 1u})
    {
        // Each pass builds L to D afresh. With the old names left in, Get would find the brigades
        // of the first pass, which are linked in the wrong layer.
        m_names.clear();
        m_brigades.clear();
        Group(layer);
        EXPECT_EQ("LABCD", Walk(Get("D"), layer)) << layer;
        // In the unlinked layer D is its own leader and the walk is "D"; cutting off that first
        // letter must leave nothing.
        EXPECT_EQ("", Walk(Get("D"), 1 - layer).substr(1)) << "the other layer holds no group";
    }
}

// One member's expected answers, with "-" standing for null. The InRow fields hold the walk that
// stays within the row, asked for with 1 as the second argument.
struct WalkCase
{
    const char* brigade;
    const char* next;
    const char* nextInRow;
    const char* prev;
    const char* prevInRow;
    const char* rowStart;
    bool inGroup;
    bool hasParent;
    bool isRoot;
};

TEST_F(RMBrigadeGroupsTest, ShouldAnswerEveryWalkAndPredicateOfEachMember)
{
    Group();
    // The row ends are the telling cases. B's next member is C in the row behind, but within its
    // row it has none. C's previous member is L, the brigade it is linked behind, and not B, which
    // comes before it in the walk.
    const WalkCase cases[] = {
        {"L", "A", "A", "-", "-", "L", true, false, true}, {"A", "B", "B", "L", "L", "L", true, true, false},
        {"B", "C", "-", "A", "A", "L", true, true, false}, {"C", "D", "D", "L", "-", "C", true, true, false},
        {"D", "-", "-", "C", "C", "C", true, true, false},
    };
    for (const WalkCase& expected : cases)
    {
        const RMBrigade& brigade = Get(expected.brigade);
        SCOPED_TRACE(expected.brigade);
        EXPECT_EQ(expected.next, NameOf(brigade.GetNextGroupMember(0, 0)));
        EXPECT_EQ(expected.nextInRow, NameOf(brigade.GetNextGroupMember(0, 1)));
        EXPECT_EQ(expected.prev, NameOf(brigade.GetPrevGroupMember(0, 0)));
        EXPECT_EQ(expected.prevInRow, NameOf(brigade.GetPrevGroupMember(0, 1)));
        EXPECT_EQ(expected.rowStart, NameOf(brigade.GetRowStart(0)));
        EXPECT_EQ("L", NameOf(brigade.GetGroupLeader(0)));
        EXPECT_EQ(expected.inGroup, brigade.IsInGroup(0));
        EXPECT_EQ(expected.hasParent, brigade.HasGroupParent(0));
        EXPECT_EQ(expected.isRoot, brigade.IsGroupRoot(0));
        // The links were made in layer 0 only, so no member counts as grouped in layer 1.
        EXPECT_FALSE(brigade.IsInGroup(1));
        EXPECT_TRUE(brigade.IsInSameGroup(Get("L"), 0));
    }
    EXPECT_TRUE(Get("A").formationManager.IsLinked(Dir::left, 0));
    EXPECT_EQ(&Get("L"), Get("A").formationManager.GetLinked(Dir::left, 0));
    // A stands in the front row beside L, and only L carries the link to another row, so A has
    // nothing in front or behind.
    EXPECT_FALSE(Get("A").formationManager.IsLinked(Dir::front, 0));
}

TEST_F(RMBrigadeGroupsTest, ShouldTakeALoneBrigadeAsItsOwnLeaderAndRowStart)
{
    // Without links a brigade still answers itself as leader and row start and counts as one
    // member, but it is in no group, is no root and does not even share a group with itself.
    // Callers can therefore not take a non-null leader as proof of a group.
    RMBrigade& alone = Named("X");
    EXPECT_EQ(&alone, alone.GetGroupLeader(0));
    EXPECT_EQ(&alone, alone.GetRowStart(0));
    EXPECT_EQ(nullptr, alone.GetNextGroupMember(0, 0));
    EXPECT_EQ(1u, alone.CountGroupMembers(0, true));
    EXPECT_FALSE(alone.IsInGroup(0));
    EXPECT_FALSE(alone.IsGroupRoot(0));
    EXPECT_FALSE(alone.IsInSameGroup(alone, 0));
}

TEST_F(RMBrigadeGroupsTest, ShouldEndAWalkAtALinkWhoseBrigadeWent)
{
    Group();
    // Deleting a brigade does not close the gap. D was reachable only through C, so it drops out
    // of L's walk and becomes its own leader; it is not linked to L in C's place.
    Destroy("C");
    EXPECT_EQ("LAB", Walk(Get("A")));
    EXPECT_EQ(nullptr, Get("D").GetPrevGroupMember(0, 0));
    EXPECT_EQ(&Get("D"), Get("D").GetGroupLeader(0));
    // The same along a row: L loses A and with it B, which is left alone.
    Destroy("A");
    EXPECT_EQ("L", Walk(Get("L")));
    EXPECT_EQ(&Get("B"), Get("B").GetGroupLeader(0));
}

TEST_F(RMBrigadeGroupsTest, ShouldCountMembersWithOrWithoutDummies)
{
    Group();
    EXPECT_EQ(5u, Get("B").CountGroupMembers(0, true));
    EXPECT_EQ(4u, Get("B").CountGroupMembers(0, false));
    // Layer 1 has no links, so B counts only itself there.
    EXPECT_EQ(1u, Get("B").CountGroupMembers(1, true));
}

// A test value of 0 ignores the flag, 1 wants it set and 2 wants it clear. Both tests must hold
// for the same member: with selected 2 and hover 1 the answer is false, because A, the only
// hovered member, is selected.
struct FlagCase
{
    const char* name;
    uint32_t selectedTest;
    uint32_t hoverTest;
    bool any;
    bool includeDummies;
    bool expected;
};

// Runs the one test body once for each FlagCase. The case name becomes part of the test name, so
// it must be unique and hold only letters, digits and underscores.
class RMBrigadeGroupFlagsTest : public RMBrigadeGroupsTest, public testing::WithParamInterface<FlagCase>
{
};

// The group L (dummy, selected), A (selected, hovered), B, C and D (selected).
TEST_P(RMBrigadeGroupFlagsTest, ShouldTestTheMembersFlags)
{
    Group();
    Get("L").SetSelectedFlag();
    Get("A").SetSelectedFlag();
    Get("A").SetHoverFlag();
    Get("D").SetSelectedFlag();
    const FlagCase& test = GetParam();
    // The question goes to C, which carries no flag itself, to show that the answer covers the
    // whole group whichever member is asked.
    EXPECT_EQ(test.expected,
              Get("C").TestGroupFlags(0, test.selectedTest, test.hoverTest, test.any, test.includeDummies));
}

INSTANTIATE_TEST_SUITE_P(Cases, RMBrigadeGroupFlagsTest,
                         testing::Values(FlagCase{"NothingTested", 0, 0, false, false, true},
                                         FlagCase{"AllSelected", 1, 0, false, false, false},
                                         FlagCase{"AnySelected", 1, 0, true, false, true},
                                         FlagCase{"AnyHoveredAndClear", 2, 1, true, true, false},
                                         FlagCase{"AnySelectedAndHovered", 1, 1, true, false, true},
                                         FlagCase{"AllClearWithoutDummies", 2, 2, false, false, false},
                                         FlagCase{"AnyClear", 2, 0, true, false, true},
                                         FlagCase{"AnyHoveredWithDummies", 0, 1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeGroupsTest, ShouldAnswerAnEmptyWalkTrueForAllAndFalseForAny)
{
    // Both members are dummies, so leaving dummies out leaves nobody to test. "All" then holds and
    // "any" fails.
    RMBrigade& leader = Named("L", true);
    RMBrigade& other = Named("M", true);
    Link(leader, Dir::behind, other);
    EXPECT_TRUE(leader.TestGroupFlags(0, 1, 0, false, false));
    EXPECT_FALSE(leader.TestGroupFlags(0, 1, 0, true, false));
}

// The counts are the real members linked to the dummy in layer 0 and in layer 1. A dummy lives on
// while either layer has two of them or it holds a front line: 1 and 2 keeps it, 1 and 1 does not.
// The deleted flag outweighs all of this.
struct DefunctCase
{
    const char* name;
    uint32_t realInGroup;
    uint32_t realInPreview;
    bool frontLine;
    bool deleted;
    bool expected;
};

class RMBrigadeDefunctTest : public RMBrigadeGroupsTest, public testing::WithParamInterface<DefunctCase>
{
};

TEST_P(RMBrigadeDefunctTest, ShouldDropADummyWhoseGroupHasFallenApart)
{
    const DefunctCase& test = GetParam();
    RMBrigade& leader = Named("L", true);
    for (const uint32_t layer : {0u, 1u})
    {
        // Each layer starts again from the leader and gets its own brigades, so the two counts
        // stay independent.
        RMBrigade* last = &leader;
        for (uint32_t i = 0; i < (layer == 0 ? test.realInGroup : test.realInPreview); ++i)
        {
            RMBrigade& member = Named("m");
            // The first member goes behind the leader and each further one to the right of the one
            // before, which makes a single row behind the dummy.
            Link(*last, last == &leader ? Dir::behind : Dir::right, member, layer);
            last = &member;
        }
    }
    if (test.frontLine)
        leader.frontLine = VX5PathSegment::Create(VX5PathSegment::VX5PathSegmentType::Line);
    leader.deleted = test.deleted;
    EXPECT_EQ(test.expected, leader.IsDefunct());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMBrigadeDefunctTest,
                         testing::Values(DefunctCase{"Empty", 0, 0, false, false, true},
                                         DefunctCase{"OneAndTwo", 1, 2, false, false, false},
                                         DefunctCase{"TwoInTheGroup", 2, 0, false, false, false},
                                         DefunctCase{"OneAndOne", 1, 1, false, false, true},
                                         DefunctCase{"WithAFrontLine", 0, 0, true, false, false},
                                         DefunctCase{"Deleted", 2, 2, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeGroupsTest, ShouldKeepARealBrigadeUnlessDeleted)
{
    // A real brigade needs no group to live on; the rule about two members applies to dummies.
    RMBrigade& brigade = Named("X");
    EXPECT_FALSE(brigade.IsDefunct());
    brigade.deleted = true;
    EXPECT_TRUE(brigade.IsDefunct());
}

TEST_F(RMBrigadeGroupsTest, ShouldBoundTheMembersInTheSlotsTheyActuallyUse)
{
    Group();
    // The lateral offset is the centre of the footprint and the depth offset its front edge. A, 4
    // wide at -1, covers -3 to 1 across and, 3 deep at 0, reaches from 0 back to -3.
    Footprint(Get("A"), 2, 4.0f, 3.0f);
    Offset(Get("A"), 2, -1.0f, 0.0f);
    // Asked for the current slot: A answers with its group target, B with its local target.
    Footprint(Get("B"), 1, 2.0f, 1.0f);
    Offset(Get("B"), 1, 5.0f, 1.0f);
    Footprint(Get("C"), 2, 6.0f, 2.0f);
    Offset(Get("C"), 2, 0.0f, -4.0f);
    Footprint(Get("D"), 2, 2.0f, 2.0f);
    Offset(Get("D"), 2, 4.0f, -4.0f);
    float bounds[4];
    Get("L").CalcGroupBounds(bounds, 0, 0, 0);
    // The order is left, front, right, back. A and C give the left of -3, B gives the front of 1
    // and the right of 5 + 1 = 6, and the second row gives the back of -4 - 2 = -6.
    EXPECT_EQ((std::vector<float>{-3.0f, 1.0f, 6.0f, -6.0f}), std::vector<float>(bounds, bounds + 4));
    // With 1 as the last argument the second row is left out, and the back is A's -3.
    Get("L").CalcGroupBounds(bounds, 0, 0, 1);
    EXPECT_EQ((std::vector<float>{-3.0f, 1.0f, 6.0f, -3.0f}), std::vector<float>(bounds, bounds + 4))
        << "the row only";
}

TEST_F(RMBrigadeGroupsTest, ShouldBoundAGroupOfDummiesAsTheZeroRectangle)
{
    RMBrigade& leader = Named("L", true);
    RMBrigade& other = Named("M", true);
    Link(leader, Dir::behind, other);
    // Filled with ones so that the zeros below prove the call writes the rectangle even when no
    // real member adds to it.
    float bounds[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    leader.CalcGroupBounds(bounds, 2, 0, 0);
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}), std::vector<float>(bounds, bounds + 4));
}

TEST_F(RMBrigadeGroupsTest, ShouldRaiseWhenAMemberHoldsNoFormationToBound)
{
    Group();
    float bounds[4];
    // The members have links but were given no footprint, so there is nothing to measure in any
    // slot. This raises, unlike a group made of dummies only.
    EXPECT_EQ("Error getting actual pos type. No types are valid.",
              ErrorOf([&] { Get("L").CalcGroupBounds(bounds, 2, 0, 0); }));
}

TEST_F(RMBrigadeGroupsTest, ShouldMoveAGroupAtThePaceOfItsSlowestMember)
{
    RMBrigadeType& fast = KeptType();
    fast.consts[RMBrigadeType::ConstWalkSpeed] = 9.0f;
    fast.consts[RMBrigadeType::ConstRunSpeed] = 14.0f;
    RMBrigadeType& slow = KeptType();
    slow.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
    slow.consts[RMBrigadeType::ConstRunSpeed] = 15.0f;
    RMBrigade& leader = Named("L", true);
    // Made without a name, since Named would give both brigades the same type.
    RMBrigade& a = BrigadeOf(fast);
    RMBrigade& b = BrigadeOf(slow);
    Link(leader, Dir::right, a);
    Link(leader, Dir::behind, b);
    leader.CalcGroupSpeeds();
    // The two minima are taken separately and may come from different members: walking 6 from the
    // slow type, running 14 from the fast one, whose 14 is below the other's 15.
    EXPECT_EQ(6.0f, leader.walkSpeed);
    EXPECT_EQ(14.0f, leader.runSpeed);
    // The call also works out the members' own speeds; A keeps the 9 of its type and is not
    // lowered to the pace of the group.
    EXPECT_EQ(9.0f, a.walkSpeed);

    RMBrigade& alone = Named("X", true);
    alone.CalcGroupSpeeds();
    // A dummy without members has nothing to take a minimum from and is left at 100 for both
    // speeds.
    EXPECT_EQ(100.0f, alone.walkSpeed);
    EXPECT_EQ(100.0f, alone.runSpeed);
}

TEST_F(RMBrigadeGroupsTest, ShouldTakeItsSpeedsFromItsTypeUnlessItFlees)
{
    RMBrigadeType& type = KeptType();
    type.consts[RMBrigadeType::ConstWalkSpeed] = 5.0f;
    type.consts[RMBrigadeType::ConstRunSpeed] = 11.0f;
    RMBrigade& brigade = BrigadeOf(type);
    brigade.CalcSpeeds();
    EXPECT_EQ(5.0f, brigade.walkSpeed);
    EXPECT_EQ(11.0f, brigade.runSpeed);
    brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
    brigade.CalcSpeeds();
    // Routing gives one more on each speed: 5 becomes 6 and 11 becomes 12.
    EXPECT_EQ(6.0f, brigade.walkSpeed);
    EXPECT_EQ(12.0f, brigade.runSpeed);
    type.movestyle = RMBrigadeType::MoveCavalry;
    brigade.CalcSpeeds();
    EXPECT_EQ(5.0f, brigade.walkSpeed) << "cavalry flees at its own pace";

    // The shared type sets no speeds, so the calculation raises. Only the start of the message is
    // compared, as further text follows the bracket.
    RMBrigade& still = Named("X");
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { still.CalcSpeeds(); }).find("Brigade's walk and run speed cannot be zero. ("));
}

TEST_F(RMBrigadeGroupsTest, ShouldMeasureEdgeDistancesNeverBelowZero)
{
    RMBrigade& a = Named("A");
    RMBrigade& b = Named("B");
    a.centre = VX5Vector(0.0f, 0.0f);
    b.centre = VX5Vector(10.0f, 0.0f);
    a.radius = 3.0f;
    b.radius = 2.0f;
    // The distance between the centres less both radii: 10 - 3 - 2 = 5. With a radius of 20 it
    // would be -13, which is answered as 0.
    EXPECT_EQ(5.0f, a.GetEdgeDistance(b, false));
    b.radius = 20.0f;
    EXPECT_EQ(0.0f, a.GetEdgeDistance(b, true));
}

TEST_F(RMBrigadeGroupsTest, ShouldMeasureADummysGroupByTheMembersThatFollowOrStandStill)
{
    Group();
    RMBrigade& other = Named("X");
    other.centre = VX5Vector(100.0f, 0.0f);
    Get("L").centre = VX5Vector(0.0f, 0.0f);
    for (const char* name : {"A", "B", "C", "D"})
    {
        Get(name).centre = VX5Vector(0.0f, 0.0f);
        // A goal away from the position makes a member count as moving. Setting the centre does
        // not change pos, so B and C have to be exempted one by one below.
        Get(name).goalPos = VX5Vector(50.0f, 0.0f);
    }
    Get("A").centre = VX5Vector(90.0f, 0.0f); // moving, not following: skipped
    Get("B").centre = VX5Vector(80.0f, 0.0f);
    Get("B").followGroupCurrent = true;
    Get("C").centre = VX5Vector(70.0f, 0.0f);
    Get("C").pos = Get("C").goalPos; // standing still
    // The nearest member that counts is B, 100 - 80 = 20. A would give 10 but is passed over, and
    // C gives 30. Without the group flag the dummy's own centre is used, hence 100 below.
    EXPECT_EQ(20.0f, Get("L").GetEdgeDistance(other, true));
    EXPECT_EQ(100.0f, Get("L").GetEdgeDistance(other, false));
    EXPECT_EQ(20.0f, Get("B").GetEdgeDistance(other, true)) << "a member measures only itself";
}

TEST_F(RMBrigadeGroupsTest, ShouldAnswerTheLeadersCommandAndTheFrontRow)
{
    Group();
    EXPECT_FALSE(Get("D").IsLeaderCapturing());
    EXPECT_FALSE(Get("D").IsLeaderAttacking());
    EXPECT_TRUE(Get("A").IsInFrontRow(0));
    EXPECT_TRUE(Get("C").IsInFrontRow(0)) << "the row behind a dummy";
    // Once L is real, its own row is the front row: B beside it stays in front and D behind it no
    // longer is.
    Get("L").dummy = false;
    EXPECT_FALSE(Get("D").IsInFrontRow(0));
    EXPECT_TRUE(Get("B").IsInFrontRow(0));
}

TEST_F(RMBrigadeGroupsTest, ShouldRefuseToJoinGroupsItCannotJoin)
{
    RMBrigade& joiner = Named("J");
    RMBrigade& target = Named("T");
    EXPECT_TRUE(joiner.CanJoinGroupOf(target));
    EXPECT_FALSE(joiner.CanJoinGroupOf(joiner));
    target.faction = 3;
    EXPECT_FALSE(joiner.CanJoinGroupOf(target)) << "another faction";
    // Each obstacle is taken away again before the next is set, so that every refusal has a single
    // cause.
    target.faction = joiner.faction;
    target.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    EXPECT_FALSE(joiner.CanJoinGroupOf(target));
    target.SetCaptiveState(RMBrigade::CaptiveNormal);
    target.dummy = true;
    EXPECT_FALSE(joiner.CanJoinGroupOf(target));
    target.dummy = false;
    // The target is now a member, so the front line that blocks the join is found on its leader
    // and not on the target itself.
    RMBrigade& leader = Named("L", true);
    Link(leader, Dir::behind, target);
    leader.frontLine = VX5PathSegment::Create(VX5PathSegment::VX5PathSegmentType::Line);
    EXPECT_FALSE(joiner.CanJoinGroupOf(target)) << "the leader holds a front line";
    leader.frontLine.reset();
    EXPECT_TRUE(joiner.CanJoinGroupOf(target));
    RMBrigade& carrier = Named("S");
    joiner.containerLink = carrier.GetGameListLink();
    EXPECT_FALSE(joiner.CanJoinGroupOf(target)) << "held without a front line";

    RMBrigadeType& water = KeptType();
    water.waterunit = true;
    // Here the joiner is the one refused. The target stays in the group that was open to J once
    // the front line was gone.
    EXPECT_FALSE(BrigadeOf(water).CanJoinGroupOf(target));
    RMBrigadeType& general = KeptType("<subclass>general</subclass>");
    // The other way round: an ordinary brigade is refused because the target's type is a general.
    EXPECT_FALSE(Named("K").CanJoinGroupOf(BrigadeOf(general)));
}

TEST_F(RMBrigadeGroupsTest, ShouldMeasureTheGapToALeftOrRightNeighbour)
{
    RMBrigade& a = Named("A");
    RMBrigade& b = Named("B");
    Link(a, Dir::right, b);
    Footprint(a, 2, 4.0f, 1.0f);
    Footprint(b, 2, 2.0f, 1.0f);
    Offset(a, 2, 0.0f, 0.0f);
    Offset(b, 2, 4.5f, 0.0f);
    // Centre distance less half of each width: 4.5 - 2 - 1 = 1.5. The answer is the same from
    // either side, and 0 where there is no neighbour or the direction is not left or right.
    EXPECT_EQ(1.5f, a.GetLateralGap(Dir::right, 2, 0));
    EXPECT_EQ(1.5f, b.GetLateralGap(Dir::left, 2, 0));
    EXPECT_EQ(0.0f, a.GetLateralGap(Dir::left, 2, 0));
    EXPECT_EQ(0.0f, a.GetLateralGap(Dir::behind, 2, 0));
    // Starts at -1 to show that the gap is written on every call, also when the answer is false: 0
    // without a neighbour, 3 for one that stands too far off.
    float gap = -1.0f;
    EXPECT_TRUE(a.HasTightNeighbour(Dir::right, false, gap));
    EXPECT_EQ(1.5f, gap);
    EXPECT_FALSE(a.HasTightNeighbour(Dir::front, false, gap));
    EXPECT_EQ(0.0f, gap);
    Offset(b, 2, 6.0f, 0.0f);
    EXPECT_FALSE(a.HasTightNeighbour(Dir::right, false, gap));
    EXPECT_EQ(3.0f, gap);
}

TEST_F(RMBrigadeGroupsTest, ShouldRefusePushesTowardTheFrontOrBack)
{
    RMBrigade& a = Named("A");
    // A brigade without neighbours is enough here, as the direction is refused even when there is
    // nobody to push.
    for (const Dir dir : {Dir::front, Dir::behind})
    {
        EXPECT_EQ("Push brigades only supports left/right directions.",
                  ErrorOf([&] { a.PushBrigadesToGap(dir, 1.0f, false); }));
        EXPECT_EQ("Push brigades only supports left/right directions.",
                  ErrorOf([&] { a.PushBrigades(dir, false, 0.0f); }));
    }
}

TEST_F(RMBrigadeGroupsTest, ShouldPushNeighboursUpToTheFirstWithRoomBeyondIt)
{
    // A row X, P, Q, R, S of width 2 each: P and Q touch, R has 1.0 of room to S.
    RMBrigade& x = Named("X");
    std::vector<RMBrigade*> row{&x};
    const float laterals[] = {0.0f, 2.0f, 4.0f, 6.0f, 9.0f};
    for (const char* name : {"P", "Q", "R", "S"})
        row.push_back(&Named(name));
    for (size_t i = 0; i < row.size(); ++i)
    {
        Footprint(*row[i], 2, 2.0f, 1.0f);
        Offset(*row[i], 2, laterals[i], 0.0f);
        if (i > 0)
            Link(*row[i - 1], Dir::right, *row[i]);
    }
    // R ends at 7 and S begins at 8, which gives the 1.0 asked for. The push therefore ends with
    // R: P, Q and R go from 2, 4 and 6 to 1, 3 and 5, while X and S keep their places.
    x.PushBrigadesToGap(Dir::right, 1.0f, false);
    std::vector<float> moved;
    for (const RMBrigade* brigade : row)
        moved.push_back(brigade->GetGroupOffset(2).x);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 3.0f, 5.0f, 9.0f}), moved);
}

TEST_F(RMBrigadeGroupsTest, ShouldPushOverlappingNeighboursOutward)
{
    RMBrigade& a = Named("A");
    RMBrigade& b = Named("B");
    RMBrigade& c = Named("C");
    RMBrigade& d = Named("D");
    Link(a, Dir::right, b);
    Link(b, Dir::right, c);
    Link(c, Dir::right, d);
    for (RMBrigade* brigade : {&a, &b, &c, &d})
        Footprint(*brigade, 2, 2.0f, 1.0f);
    Offset(a, 2, -3.0f, 0.0f);
    Offset(b, 2, 0.0f, 0.0f);
    Offset(c, 2, 1.0f, 0.0f);
    Offset(d, 2, 10.0f, 0.0f);
    b.PushBrigades(Dir::right, false, 0.5f);
    // B's right edge at 1 plus the spacing of 0.5 puts C's left edge at 1.5 and its centre at 2.5.
    // C then ends at 3.5, well short of D, which begins at 9.
    EXPECT_EQ(2.5f, c.GetGroupOffset(2).x);
    EXPECT_EQ(10.0f, d.GetGroupOffset(2).x) << "clear of the edge";
    Offset(a, 2, -2.0f, 0.0f);
    b.PushBrigades(Dir::left, false, 0.0f);
    EXPECT_EQ(-2.0f, a.GetGroupOffset(2).x) << "a touching neighbour stays where it touches";
    // A now reaches to 0 and overlaps B, whose left edge is at -1, so it is moved out until the
    // two touch at -2.
    Offset(a, 2, -1.0f, 0.0f);
    b.PushBrigades(Dir::left, false, 0.0f);
    EXPECT_EQ(-2.0f, a.GetGroupOffset(2).x);
}

TEST_F(RMBrigadeGroupsTest, ShouldFindSpansAndInsertPointsInARow)
{
    RMBrigade& a = Named("A");
    RMBrigade& b = Named("B");
    Link(a, Dir::right, b);
    Footprint(a, 3, 2.0f, 1.0f);
    Footprint(b, 3, 2.0f, 1.0f);
    Offset(a, 3, 0.0f, 0.0f);
    Offset(b, 3, 4.0f, 0.0f);
    // The calls below that pass true read slot 3 and layer 1, so the pair has to be linked in that
    // layer too.
    a.formationManager.Link(Dir::right, 1, b.GetAnchorLink());
    // A ends at 1 and B begins at 3. A span that just touches both edges is free; one that begins
    // at 0.5 cuts into A.
    EXPECT_TRUE(b.IsGroupSpanFree(1.0f, 3.0f, true));
    EXPECT_FALSE(b.IsGroupSpanFree(0.5f, 3.0f, true));
    EXPECT_TRUE(b.IsGroupSpanFree(0.5f, 3.0f, false)) << "nothing in the other slot";
    uint32_t side = 0;
    // The answer is the member to insert beside, with side 1 when the point lies to its left and 3
    // when it lies to its right. At 2, midway between the two, it is A's right; at 7, past the
    // end, it is B's right.
    EXPECT_EQ(&a, b.FindGroupInsertPoint(-1.0f, side, true));
    EXPECT_EQ(1u, side);
    EXPECT_EQ(&a, b.FindGroupInsertPoint(2.0f, side, true));
    EXPECT_EQ(3u, side);
    EXPECT_EQ(&b, a.FindGroupInsertPoint(7.0f, side, true));
    EXPECT_EQ(3u, side);
}

TEST_F(RMBrigadeGroupsTest, ShouldShiftTheRowsBehindAndCentreTheGroup)
{
    Group();
    for (const char* name : {"A", "B", "C", "D"})
        Footprint(Get(name), 2, 2.0f, 1.0f);
    Offset(Get("A"), 2, 0.0f, 0.0f);
    Offset(Get("B"), 2, 2.0f, 0.0f);
    Offset(Get("C"), 1, 0.0f, -2.0f);
    Offset(Get("D"), 1, 2.0f, -2.5f);
    // Reads the depths from slot 1 and writes them, moved by -1, into slot 2: -2 becomes -3 and
    // -2.5 becomes -3.5.
    Get("L").ShiftGroupDepth(-1.0f, 2, 1, 0);
    EXPECT_EQ(-3.0f, Get("C").GetGroupOffset(2).y);
    EXPECT_EQ(-3.5f, Get("D").GetGroupOffset(2).y);
    EXPECT_EQ(0.0f, Get("A").GetGroupOffset(2).y) << "only from the brigade behind on";

    // The group covers -1 to 3 across, so its middle is 1. That is answered and taken off every
    // member's lateral offset.
    EXPECT_EQ(1.0f, Get("L").CentreGroup(false));
    EXPECT_EQ(-1.0f, Get("A").GetGroupOffset(2).x);
    EXPECT_EQ(1.0f, Get("B").GetGroupOffset(2).x);
    // The shift carried over the depth alone. D's lateral of 2 stayed in slot 1, so D was centred
    // from 0 and ends at -1, not at 1.
    EXPECT_EQ(-1.0f, Get("D").GetGroupOffset(2).x);
}

TEST_F(RMBrigadeGroupsTest, ShouldCloseTheDepthGapsOfARow)
{
    RMBrigade& a = Named("A");
    RMBrigade& b = Named("B");
    RMBrigade& c = Named("C");
    Link(a, Dir::right, b);
    Link(b, Dir::right, c);
    Footprint(a, 2, 2.0f, 2.0f);
    Footprint(b, 2, 2.0f, 2.0f);
    Footprint(c, 2, 2.0f, 2.0f);
    Offset(a, 2, 0.0f, 0.0f);
    Offset(b, 2, 2.0f, -5.0f); // far behind A's back (-2): brought up to -2 + 0.3
    Offset(c, 2, 4.0f, -1.8f); // within reach of B: kept
    a.CompactGroupDepth(false);
    // Compared with a tolerance, because -2 + 0.3 has no exact binary value.
    EXPECT_FLOAT_EQ(-1.7f, b.GetGroupOffset(2).y);
    EXPECT_FLOAT_EQ(-1.8f, c.GetGroupOffset(2).y);
}
// The dummy L with the row A (at 0), B (at 2.5), each 2 wide and 2 deep, and C (at depth -3)
// behind A; the brigade N (2 wide, 1 deep) to insert.
class RMBrigadeInsertTest : public RMBrigadeGroupsTest
{
protected:
    RMBrigadeInsertTest()
    {
        RMBrigade& l = Named("L", true);
        RMBrigade& a = Named("A");
        RMBrigade& b = Named("B");
        RMBrigade& c = Named("C");
        // N belongs to no group yet; each test inserts it itself.
        Named("N");
        // The dummy has a row to itself, so a brigade can be put in front of or to the left of A
        // and still come after L.
        Link(l, Dir::behind, a);
        Link(a, Dir::right, b);
        Link(a, Dir::behind, c);
        for (RMBrigade* brigade : {&a, &b, &c})
            Footprint(*brigade, 2, 2.0f, 2.0f);
        Offset(a, 2, 0.0f, 0.0f);
        Offset(b, 2, 2.5f, 0.0f);
        Offset(c, 2, 0.0f, -3.0f);
        // N gets a footprint in slots 1 and 2, while the members of the group have one in slot 2
        // only.
        Footprint(Get("N"), 1, 2.0f, 1.0f);
        Footprint(Get("N"), 2, 2.0f, 1.0f);
    }
    std::vector<float> Laterals(std::initializer_list<const char*> names) const
    {
        std::vector<float> values;
        for (const char* name : names)
            values.push_back(Get(name).GetGroupOffset(2).x);
        return values;
    }
};

TEST_F(RMBrigadeInsertTest, ShouldOpenANewFrontRowAndAnswerTheGrowth)
{
    float growth = -1.0f;
    Get("N").InsertIntoGroup(Get("B"), Dir::front, 0.5f, 0.0f, 0, growth);
    EXPECT_EQ("LNABC", Walk(Get("N")));
    // The lateral is relative to the target: B's 2.5 plus 0.5. N takes the old front at depth 0,
    // and every other row goes back by 1.25, N's depth of 1 and a gap of 0.25. The growth reports
    // that same amount.
    EXPECT_EQ(VX5Vector(3.0f, 0.0f), Get("N").GetGroupOffset(2));
    EXPECT_EQ(-1.25f, Get("A").GetGroupOffset(2).y);
    EXPECT_EQ(-1.25f, Get("B").GetGroupOffset(2).y);
    EXPECT_EQ(-4.25f, Get("C").GetGroupOffset(2).y);
    EXPECT_EQ(1.25f, growth);
}

TEST_F(RMBrigadeInsertTest, ShouldOpenANewRowBehind)
{
    float growth = -1.0f;
    Get("N").InsertIntoGroup(Get("C"), Dir::behind, 0.0f, 0.0f, 0, growth);
    EXPECT_EQ("LABCN", Walk(Get("N")));
    // C begins at -3 and is 2 deep, so it ends at -5; the gap of 0.25 puts N at -5.25. Nothing in
    // front has to move, hence no growth.
    EXPECT_EQ(VX5Vector(0.0f, -5.25f), Get("N").GetGroupOffset(2));
    EXPECT_EQ(0.0f, growth);
}

TEST_F(RMBrigadeInsertTest, ShouldJoinTheRowBehindWhereItHasRoom)
{
    float growth = -1.0f;
    Get("N").InsertIntoGroup(Get("A"), Dir::behind, 3.0f, 0.0f, 0, growth);
    EXPECT_EQ("LABCN", Walk(Get("N")));
    // A row already stands behind A, so no new one is opened. C covers -1 to 1 and N needs 2 to 4,
    // which is free.
    EXPECT_EQ(VX5Vector(3.0f, -3.0f), Get("N").GetGroupOffset(2)) << "at the front of that row";
    EXPECT_EQ(&Get("C"), Get("N").GetLinkedBrigade(Dir::left, 0));
    EXPECT_EQ(0.0f, growth);
}

TEST_F(RMBrigadeInsertTest, ShouldTakeATightNeighboursPlaceAndPushTheRowApart)
{
    float growth = -1.0f;
    Get("N").InsertIntoGroup(Get("A"), Dir::right, 0.0f, -2.0f, 0, growth);
    EXPECT_EQ("LANBC", Walk(Get("N")));
    // The 0.5 between A and B cannot hold N's width of 2. Afterwards the three touch, with edges
    // at 0 and 2.
    EXPECT_EQ((std::vector<float>{-1.0f, 1.0f, 3.0f}), Laterals({"A", "N", "B"}));
    EXPECT_EQ(-2.0f, Get("N").GetGroupOffset(2).y);
    EXPECT_EQ(-4.0f, Get("C").GetGroupOffset(2).y) << "it reaches one further back than its row";
    EXPECT_EQ(0.0f, growth);
}

TEST_F(RMBrigadeInsertTest, ShouldStartARowWhenInsertedLeftOfItsFirst)
{
    float growth = -1.0f;
    Get("N").InsertIntoGroup(Get("A"), Dir::left, 0.0f, 0.0f, 0, growth);
    EXPECT_EQ("LNABC", Walk(Get("N")));
    EXPECT_EQ(&Get("N"), Get("B").GetRowStart(0));
    // The first brigade of a row carries the link to the row in front, so N takes it over from A.
    EXPECT_EQ(&Get("L"), Get("N").GetLinkedBrigade(Dir::front, 0));
    // N's right edge meets A's left edge at -1, so its centre is at -2 and nobody else has to
    // move.
    EXPECT_EQ((std::vector<float>{-2.0f, 0.0f, 2.5f}), Laterals({"N", "A", "B"}));
}

TEST_F(RMBrigadeInsertTest, ShouldLeaveItsOldGroupWhole)
{
    float growth = 0.0f;
    RMBrigade& c = Get("C");
    c.InsertIntoGroup(Get("A"), Dir::left, 0.0f, 0.0f, 0, growth);
    EXPECT_EQ("LCAB", Walk(Get("B")));
    // C was already in this group. Its old link behind A has to go, or the walk would meet C
    // twice.
    EXPECT_EQ(nullptr, Get("A").GetLinkedBrigade(Dir::behind, 0));
    EXPECT_EQ(&Get("L"), c.GetLinkedBrigade(Dir::front, 0));
}
} // namespace
