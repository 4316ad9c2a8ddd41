// Tests of how a brigade matches its units to formation positions, brings its formations to size and changes the kind of its target formation.
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMFormationPointSupport.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
/*
 A brigade of its own type standing at (10, 10), facing +x, in a box formation 0.5 apart (whose
 points, near (10, 10), take offsets of 0.5 exactly), its units placed by hand and marked cached.
 The brigade fights (its melee damage is 1.0), so its formations hold one position per unit.
*/
class RMFormationAssignment : public RMUnitFixture
{
protected:
    // Serves as both coordinates: (30, 30) still lies inside the 34.56 by 34.56 region the
    // constructor builds, yet about 28 away from the brigade at (10, 10), so such a unit loses on
    // distance to a unit near the points.
    static constexpr float FarAway = 30.0f;

    RMFormationAssignment()
    {
        Box(1, 0x1, 0.0f, 0.0f, 34.56f, 34.56f);
        m_boxDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>halfbox</type>"
                                                 "<maxcolspacing>0.5</maxcolspacing><rowspaceratio>1.0</rowspaceratio>"
                                                 "<centerformation>true</centerformation></entity>");
        // Built from the definition held in m_boxDefinition. That member is declared before m_box,
        // so it is destroyed after it and the definition outlives the type.
        m_box = std::make_unique<RMEntityFormationBoxType>(App(), m_boxDefinition.definition);
        m_plain = &Type();
        m_general = &Type("", true, "<general>true</general>");
    }
    // Members of a derived class are destroyed before those of its base. Without this body m_box
    // would already be gone while the fixture's brigades still held formations created from it.
    ~RMFormationAssignment() override
    {
        // The brigades let their units and formations go before the formation type goes.
        Game().ClearUnits();
        m_brigades.clear();
    }

    // The brigade with a target formation of positions positions; cached, without units yet.
    RMSelfTypedBrigade& Standing(uint32_t positions, bool fights = true)
    {
        // The formation gets the size the caller asks for, whatever number of units follows, so a
        // case can start with a formation that is too small, too large or just right.
        RMSelfTypedBrigade& brigade = Brigade(0);
        brigade.AssignID(0xFFFF, 0x10000);
        // With melee damage set, the formation size equals the unit count. Without it the brigade
        // counts as non-fighting and gets spare positions, 12 for 10 units.
        if (fights)
            brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        // Kind 1 is the one kind this fixture defines for the brigade's type. ChangeFormation(1)
        // finds it, and the tests of undefined kinds rely on the others being absent.
        brigade.OwnType().formation[1] = m_box.get();
        brigade.pos = VX5Vector(10.0f, 10.0f);
        brigade.goalPos = brigade.pos;
        brigade.dir = VX5Vector(1.0f, 0.0f);
        brigade.goalDir = brigade.dir;
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_box->CreateFormation(positions)),
                             RMFormationManager::LocalTarget);
        // UpdateFormationPositions leaves the indexes of an uncached brigade alone, so the
        // assignment tests need this flag. Tests of the uncached case clear it again before they
        // act.
        brigade.SetFlag(RMBrigade::FlagCached, true);
        return brigade;
    }
    static VX5Vector PointOf(const RMBrigade& brigade, uint32_t k) { return RMFormationPointOf(brigade, k); }
    // A unit of the kind at the point, last in the brigade's unit list.
    RMEntityUnit& Place(RMBrigade& brigade, bool general, const VX5Vector& at)
    {
        // The unit and the brigade are tied both ways, by SetBrigade and by the list entry. The
        // order of the calls is the list order, which decides ties and is the order in which
        // SlotsOf reports.
        RMEntityUnit& unit = Unit(general ? *m_general : *m_plain);
        unit.SetBrigade(&brigade);
        unit.SetPosition(at);
        brigade.units.emplace_back(unit.GetType(), &unit);
        return unit;
    }
    // Element i is the position index held by the unit placed i-th. Each entry must have a live
    // unit, since it is dereferenced unchecked.
    static std::vector<uint32_t> SlotsOf(const RMBrigade& brigade)
    {
        std::vector<uint32_t> slots;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            slots.push_back(entry.Live()->formationSlot);
        return slots;
    }
    // Gives the text "(nothing thrown)" when the action ends normally, so a test can also compare
    // against that to show that no error was raised.
    static std::string ErrorOf(const std::function<void()>& action) { return VX5ToNarrow(ThrownMessage(action)); }

    ParsedDefinition m_boxDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_box;
    RMEntityUnitType* m_plain = nullptr;
    RMEntityUnitType* m_general = nullptr;
};

// One unit of a case: a general or not, standing near a position's point (position < 0: far away).
struct Placed
{
    bool general;
    int32_t nearPosition;
    // Added to the point in either case, also when the unit stands far away.
    VX5Vector offset;
};

// The expected slots are listed by unit, not by position: {2, 1, 0} means that the first unit
// placed gets position 2 and the third gets position 0.
struct AssignmentCase
{
    const char* name;
    uint32_t positions;
    std::vector<Placed> units;
    std::vector<uint32_t> slots;
};

class RMGreedyAssignment : public RMFormationAssignment, public testing::WithParamInterface<AssignmentCase>
{
};

TEST_P(RMGreedyAssignment, ShouldGiveEachPositionInTurnToTheBestRemainingUnit)
{
    RMSelfTypedBrigade& brigade = Standing(GetParam().positions);
    for (const Placed& unit : GetParam().units)
    {
        // The points can be asked for only once Standing has given the brigade its formation,
        // because they come from that formation and the brigade's place and facing.
        const VX5Vector at = unit.nearPosition < 0 ? VX5Vector(FarAway, FarAway)
                                                   : PointOf(brigade, static_cast<uint32_t>(unit.nearPosition));
        Place(brigade, unit.general, at + unit.offset);
    }
    brigade.UpdateFormationPositions();
    EXPECT_EQ(GetParam().slots, SlotsOf(brigade));
}

// A unit with a zero offset stands exactly on the point, which ends the search for that position;
// the other offsets avoid that. Up and Down mirror each other, so both give a squared distance of
// 0.25 and leave the choice to the list order.
const VX5Vector OnIt(0.0f, 0.0f);
const VX5Vector Aside(0.5f, 0.0f);
const VX5Vector Up(0.0f, 0.5f);
const VX5Vector Down(0.0f, -0.5f);

// In the first case position 0 goes to the general, third in the list; position 1 goes to the unit
// standing on it; the first unit is left with 2, hence {2, 1, 0}. With two generals, the near one
// takes position 0 and the far one position 1, before the plain unit that stands on position 0's
// own point.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMGreedyAssignment,
    testing::Values(
        // The general, far off, takes the first position from the units around it; the rest go
        // greedily to the nearest position left, in list order.
        AssignmentCase{"FarGeneralTakesTheFirstPosition", 3,
                       {{false, 0, Aside}, {false, 1, OnIt}, {true, -1, OnIt}}, {2, 1, 0}},
        // Only an earlier unit standing exactly on the point ends the search before the general.
        AssignmentCase{"UnitOnThePointKeepsItFromALaterGeneral", 2, {{false, 0, OnIt}, {true, -1, OnIt}}, {0, 1}},
        AssignmentCase{"NoUnitDisplacesAGeneral", 2, {{true, -1, OnIt}, {false, 0, OnIt}}, {0, 1}},
        AssignmentCase{"TheNearerOfTwoGeneralsFirst", 3,
                       {{true, -1, OnIt}, {false, 0, OnIt}, {true, 1, Aside}}, {1, 2, 0}},
        // Equal distances: the earlier unit in the list, whichever side it stands on.
        AssignmentCase{"EqualDistancesGoToTheEarlierUnit", 2, {{false, 0, Up}, {false, 0, Down}}, {0, 1}},
        AssignmentCase{"EqualDistancesTheOtherWayRound", 2, {{false, 0, Down}, {false, 0, Up}}, {0, 1}},
        AssignmentCase{"TwoOnThePointTheFirstOfThem", 2, {{false, 0, OnIt}, {false, 0, OnIt}}, {0, 1}},
        AssignmentCase{"EachOnItsOwnPoint", 3, {{false, 2, OnIt}, {false, 0, OnIt}, {false, 1, OnIt}}, {2, 0, 1}}),
    [](const testing::TestParamInfo<AssignmentCase>& info) { return info.param.name; });

TEST_F(RMFormationAssignment, ShouldHaveTheTiesOfItsCasesExact)
{
    // The equal-distance cases rely on the two distances being equal in single precision.
    RMSelfTypedBrigade& brigade = Standing(2);
    // Compared for exact equality and not within a tolerance: a difference in the last bit would
    // let distance decide the tie cases, and they would no longer show anything about list order.
    const VX5Vector point = PointOf(brigade, 0);
    EXPECT_EQ(VX5Vector::DistanceSquared(point + Up, point), VX5Vector::DistanceSquared(point + Down, point));
}

TEST_F(RMFormationAssignment, ShouldLeaveTheLastTwoOfTwelvePositionsOfTenNonFightersEmpty)
{
    // Starts with a single position, so ArrangeFormation has to grow the formation to 12, ten
    // units and a fifth more, before it can place anyone.
    RMSelfTypedBrigade& brigade = Standing(1, false);
    for (uint32_t k = 0; k < 10; ++k)
        Place(brigade, false, VX5Vector(9.0f + 0.2f * static_cast<float>(k), 11.0f));
    ASSERT_EQ(12u, brigade.GetFormationSize());
    brigade.ArrangeFormation(false);
    ASSERT_EQ(12u, brigade.GetFormation()->GetSize());
    const std::vector<uint32_t> slots = SlotsOf(brigade);
    // Every position in list order takes a unit while units are left: the first ten.
    EXPECT_EQ((std::set<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), std::set<uint32_t>(slots.begin(), slots.end()));
}

// UpdateFormationPositions works with the formation as it finds it and does not resize it;
// ArrangeFormation does that. The message gives the units first and the positions second, here
// 3/2.
TEST_F(RMFormationAssignment, ShouldRefuseAFormationWithFewerPositionsThanUnits)
{
    RMSelfTypedBrigade& brigade = Standing(2);
    for (uint32_t k = 0; k < 3; ++k)
        Place(brigade, false, VX5Vector(10.0f, 10.0f));
    EXPECT_EQ(VX5FormatString("Formation does not have enough positions for brigade. ID: %d (3/2)",
                              static_cast<int32_t>(brigade.GetID())),
              ErrorOf([&] { brigade.UpdateFormationPositions(); }));
}

TEST_F(RMFormationAssignment, ShouldKeepTheIndexesOfAnUncachedBrigade)
{
    RMSelfTypedBrigade& brigade = Standing(2);
    RMEntityUnit& first = Place(brigade, false, VX5Vector(FarAway, FarAway));
    // This unit stands on the point of position 0 while the other is far off, so a reassignment
    // would give {1, 0}. Finding {0, 1} afterwards proves that the indexes were left alone.
    RMEntityUnit& second = Place(brigade, false, PointOf(brigade, 0));
    first.formationSlot = 0;
    second.formationSlot = 1;
    brigade.SetFlag(RMBrigade::FlagCached, false);
    brigade.UpdateFormationPositions();
    EXPECT_EQ((std::vector<uint32_t>{0, 1}), SlotsOf(brigade));
}

// How ArrangeFormation finds the brigade: the size of its formation, the indexes of its units and
// the flag it is called with.
struct ArrangeCase
{
    const char* name;
    uint32_t positions;
    bool force;
    uint32_t firstIndex;
    bool reassigned;
};

class RMArrangeFormation : public RMFormationAssignment, public testing::WithParamInterface<ArrangeCase>
{
};

TEST_P(RMArrangeFormation, ShouldResizeEveryFormationAndReassignOnlyWhenItMust)
{
    RMSelfTypedBrigade& brigade = Standing(GetParam().positions);
    // The preview slot owns a formation object of its own, so the test can tell whether both are
    // resized and not just the one the units stand in.
    brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_box->CreateFormation(GetParam().positions)),
                         RMFormationManager::Preview);
    // Both units hold index 1 (the first one the case's): a reassignment gives them 0 and 1.
    RMEntityUnit& first = Place(brigade, false, VX5Vector(FarAway, FarAway));
    RMEntityUnit& second = Place(brigade, false, VX5Vector(FarAway, 9.0f));
    first.formationSlot = GetParam().firstIndex;
    second.formationSlot = 1;

    brigade.ArrangeFormation(GetParam().force);

    EXPECT_EQ(2u, brigade.GetFormation(RMFormationManager::LocalTarget)->GetSize());
    EXPECT_EQ(2u, brigade.GetFormation(RMFormationManager::Preview)->GetSize()) << "the preview is sized too";
    const std::vector<uint32_t> slots = SlotsOf(brigade);
    // Compared as a set, because the cases ask whether the indexes became distinct, not which unit
    // got which. Otherwise the exact old values must remain, even the shared index 1: a duplicate
    // alone does not cause a reassignment.
    if (GetParam().reassigned)
        EXPECT_EQ((std::set<uint32_t>{0, 1}), std::set<uint32_t>(slots.begin(), slots.end()));
    else
        EXPECT_EQ((std::vector<uint32_t>{GetParam().firstIndex, 1}), slots);
}

// Each of the last three cases gives one reason to reassign: the force flag, a size changed from 3
// to 2, and an index of 2 where two positions allow only 0 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, RMArrangeFormation,
                         testing::Values(ArrangeCase{"RightSizeIndexesFit", 2, false, 1, false},
                                         ArrangeCase{"Forced", 2, true, 1, true},
                                         ArrangeCase{"Resized", 3, false, 1, true},
                                         ArrangeCase{"IndexPastTheFormerSize", 2, false, 2, true}),
                         [](const testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

// Size and indexes are handled apart: the formation shrinks from 5 to 2, but even a forced call
// leaves both units at index 0.
TEST_F(RMFormationAssignment, ShouldResizeTheFormationsOfAnUncachedBrigadeWithoutTouchingItsIndexes)
{
    RMSelfTypedBrigade& brigade = Standing(5);
    RMEntityUnit& unit = Place(brigade, false, VX5Vector(FarAway, FarAway));
    unit.formationSlot = 0;
    Place(brigade, false, VX5Vector(FarAway, FarAway)).formationSlot = 0;
    brigade.SetFlag(RMBrigade::FlagCached, false);
    brigade.ArrangeFormation(true);
    EXPECT_EQ(2u, brigade.GetFormation()->GetSize());
    EXPECT_EQ((std::vector<uint32_t>{0, 0}), SlotsOf(brigade));
}

TEST_F(RMFormationAssignment, ShouldInstallANewTargetFormationOfTheKindAndPlaceTheUnitsInIt)
{
    // The old formation has one position and the brigade two units, so a new size of 2 must come
    // from the brigade's formation size and not from the formation replaced.
    RMSelfTypedBrigade& brigade = Standing(1);
    Place(brigade, false, VX5Vector(FarAway, FarAway));
    Place(brigade, false, VX5Vector(FarAway, FarAway));
    const RMEntityFormation* before = brigade.GetFormation(RMFormationManager::LocalTarget);
    brigade.ChangeFormation(1);
    const RMEntityFormation* after = brigade.GetFormation(RMFormationManager::LocalTarget);
    ASSERT_NE(nullptr, after);
    EXPECT_NE(before, after);
    EXPECT_EQ(m_box.get(), after->GetFormationType());
    EXPECT_EQ(2u, after->GetSize()) << "made for the formation size";
    const std::vector<uint32_t> slots = SlotsOf(brigade);
    EXPECT_EQ((std::set<uint32_t>{0, 1}), std::set<uint32_t>(slots.begin(), slots.end()));
}

TEST_F(RMFormationAssignment, ShouldEmptyADummysTargetSlotForAnyKind)
{
    RMSelfTypedBrigade& leader = Standing(1);
    leader.SetFlag(RMBrigade::FlagCached, false);
    leader.dummy = true;
    leader.ChangeFormation(1);
    EXPECT_EQ(nullptr, leader.GetFormation(RMFormationManager::LocalTarget));
    // A formation is put back first, as the slot is already empty and the second call could not
    // otherwise be seen to clear it. Kind 18 is refused for an ordinary brigade, so this also
    // shows that a dummy's kind is not looked up.
    leader.SetFormation(std::unique_ptr<RMEntityFormation>(m_box->CreateFormation(1)), RMFormationManager::LocalTarget);
    EXPECT_EQ("(nothing thrown)", ErrorOf([&] { leader.ChangeFormation(18); })) << "no kind fails for a dummy";
    EXPECT_EQ(nullptr, leader.GetFormation(RMFormationManager::LocalTarget));
}

struct UndefinedKindCase
{
    uint32_t kind;
    const char* name;
};

class RMUndefinedFormationKind : public RMFormationAssignment, public testing::WithParamInterface<UndefinedKindCase>
{
};

TEST_P(RMUndefinedFormationKind, ShouldRefuseAKindTheTypeLacksByItsName)
{
    RMSelfTypedBrigade& brigade = Standing(1);
    // Kept to show that the kind is checked before the slot is touched: after the error the very
    // same formation object must still be installed.
    const RMEntityFormation* kept = brigade.GetFormation(RMFormationManager::LocalTarget);
    EXPECT_EQ(VX5FormatString("Attempted to change to an undefined formation type: %s  (%d, %s)", GetParam().name,
                              static_cast<int32_t>(brigade.GetID()), brigade.GetTypeName().c_str()),
              ErrorOf([&] { brigade.ChangeFormation(GetParam().kind); }));
    EXPECT_EQ(kept, brigade.GetFormation(RMFormationManager::LocalTarget)) << "the old target formation stays";
}

// Kinds 2 and 17 have names but no formation in this type. The kinds 0, 18 and 0xFFFFFFFF are
// reported as "None", so a number beyond the named kinds ends in the same error.
INSTANTIATE_TEST_SUITE_P(Kinds, RMUndefinedFormationKind,
                         testing::Values(UndefinedKindCase{0, "None"}, UndefinedKindCase{2, "Column"},
                                         UndefinedKindCase{17, "Rout"}, UndefinedKindCase{18, "None"},
                                         UndefinedKindCase{0xFFFFFFFFu, "None"}));

TEST_F(RMFormationAssignment, ShouldSetTheTargetOfAGroupMemberInItsGroupSlot)
{
    RMSelfTypedBrigade& member = Standing(1);
    RMSelfTypedBrigade& leader = Brigade(0);
    leader.dummy = true;
    // Linking in layer 0 makes the brigade a member of the leader's group, and from then on
    // SetTargetFormation works on the GroupTarget slot. The LocalTarget formation that Standing
    // installed must survive both calls.
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    Place(member, false, VX5Vector(FarAway, FarAway));
    member.SetTargetFormation(std::unique_ptr<RMEntityFormation>(m_box->CreateFormation(1)));
    EXPECT_NE(nullptr, member.GetFormation(RMFormationManager::GroupTarget));
    member.SetTargetFormation(nullptr);
    EXPECT_EQ(nullptr, member.GetFormation(RMFormationManager::GroupTarget));
    EXPECT_NE(nullptr, member.GetFormation(RMFormationManager::LocalTarget)) << "the local target is not its";
}
} // namespace
