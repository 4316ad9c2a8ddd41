// Tests of the unit entity: creation and registration, destruction, its table answers and queries, joining a brigade, and placement.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitTestSupport.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace
{
// Adds to the shared unit fixture two set-ups that the region tests need: a pair of neighbouring
// land regions, and a unit that already belongs to a brigade.
class RMEntityUnitTest : public RMUnitFixture
{
protected:
    // Two land regions side by side, x 0 to 10 and 10 to 20, y 0 to 10.
    struct SideBySide
    {
        RMPathRegion* left;
        RMPathRegion* right;
    };
    SideBySide SideBySideRegions()
    {
        // A braced list is evaluated from left to right, so region 1 is made before region 2. They
        // share the edge x = 10, and a move from x 2 to x 12 changes region.
        return SideBySide{Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 10.0f, 10.0f),
                          Box(2, RMPathRegion::FlagLand, 10.0f, 0.0f, 20.0f, 10.0f)};
    }
    // A new unit of the brigade.
    RMEntityUnit& UnitOf(RMSelfTypedBrigade& brigade)
    {
        RMEntityUnit& unit = Unit();
        unit.SetBrigade(&brigade);
        return unit;
    }
};

// Compares channel by channel with a tolerance of 1e-4, so a failure names the channel that is
// off.
void ExpectColour(const VX5Colour& expected, const VX5Colour& actual)
{
    EXPECT_NEAR(expected.r, actual.r, 1e-4f);
    EXPECT_NEAR(expected.g, actual.g, 1e-4f);
    EXPECT_NEAR(expected.b, actual.b, 1e-4f);
    EXPECT_NEAR(expected.a, actual.a, 1e-4f);
}

TEST_F(RMEntityUnitTest, ShouldRegisterEachNewUnitUnderAUniqueIdOfTheUnitSpace)
{
    std::set<uint32_t> ids;
    for (int k = 0; k < 20; ++k)
    {
        RMEntityUnit& unit = Unit();
        // The upper 16 bits mark the unit space and the lower 16 tell the units apart: 0x10005
        // masked gives 0x10000.
        EXPECT_EQ(0x10000u, unit.GetID() & 0xFFFF0000u);
        // A set drops duplicates, so 20 entries after 20 units prove that no id was given twice.
        ids.insert(unit.GetID());
        EXPECT_EQ(&unit, unit.unitListLink.Get());
        EXPECT_EQ(&unit, unit.GetWorldListLink().Get());
    }
    EXPECT_EQ(20u, ids.size());
    EXPECT_EQ(20u, Game().GetUnits().size());
}

TEST_F(RMEntityUnitTest, ShouldRegisterMissilesUnderTheirOwnBitAndRefuseNull)
{
    // A null object gives an invalid link and no entry, which is why the list holds exactly one
    // missile further down.
    EXPECT_FALSE(Game().AddUnit(nullptr).IsValid());
    EXPECT_FALSE(Game().AddMissile(nullptr).IsValid());
    auto* missile = new RMWorldObject(App());
    const auto node = Game().AddMissile(missile);
    EXPECT_EQ(missile, node.Get());
    EXPECT_EQ(0x80000000u, missile->GetID() & 0xFFFF0000u);
    EXPECT_EQ(1u, Game().GetMissiles().size());
    // The missile list owns its missiles: taking one out deletes it.
    Game().GetMissiles().clear();
    EXPECT_EQ(0u, Game().GetMissiles().size());
}

TEST_F(RMEntityUnitTest, ShouldStartAtItsInitialValuesWithThePlainIdleAction)
{
    // This Idle leads on to Walk, so it is not the plain one. The unit must start with the Idle
    // whose next type is None, although both have the same type.
    RMEntityUnitType& type = Type("<action actiontype=\"Idle\" nextactiontype=\"Walk\"/>");
    RMEntityUnit& unit = Unit(type);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), unit.position);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), unit.facing);
    EXPECT_FLOAT_EQ(0.5f, unit.speed);
    EXPECT_FLOAT_EQ(9.0e9f, unit.meleeDistance);
    EXPECT_FLOAT_EQ(10000.0f, unit.launchCountdown);
    EXPECT_FLOAT_EQ(0.2f, unit.stateDuration);
    EXPECT_FLOAT_EQ(1.0f, unit.animationSpeed);
    EXPECT_EQ(-1, unit.debugIndex);
    EXPECT_EQ(1, unit.poseDirty);
    EXPECT_FLOAT_EQ(1.0f, unit.tint.g);
    EXPECT_FLOAT_EQ(1.0f, unit.terrainLight.a);
    EXPECT_FLOAT_EQ(1.0f, unit.opacity);
    EXPECT_EQ(0xFFFFFFFFu, unit.lastUpdateFrame);
    // The range is half open. The appearance picks below map -1 to the low end and values just
    // under 1 to the high end.
    EXPECT_GE(unit.randomFactor, -1.0f);
    EXPECT_LT(unit.randomFactor, 1.0f);
    ASSERT_NE(nullptr, unit.currentAction);
    EXPECT_EQ(RMUnitAction::Idle, unit.currentAction->type);
    EXPECT_EQ(RMUnitAction::None, unit.currentAction->nextactiontype);
    EXPECT_EQ(unit.currentAction, unit.nextAction);
    EXPECT_EQ(type.GetMode(0), unit.GetCurrentMode());
    EXPECT_TRUE(unit.ModeHasAction(RMUnitAction::Idle));
    EXPECT_FALSE(unit.ModeHasAction(RMUnitAction::Run));
    // A negative type must be answered with false and not be used as an index.
    EXPECT_FALSE(unit.ModeHasAction(-1));
}

TEST_F(RMEntityUnitTest, ShouldRefuseATypeWithoutAPlainIdleActionAndLeaveNoEntry)
{
    // The second argument keeps the helper from supplying the plain Idle, so the type has Walk
    // only.
    RMEntityUnitType& type = Type("<action actiontype=\"Walk\"/>", false);
    try
    {
        // When a constructor throws, the language frees the memory but runs no destructor of the
        // unit itself. The check after the catch makes sure that no list entry stays behind and
        // points at the lost object.
        new RMEntityUnit(&type);
        FAIL() << "nothing raised";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Error: Missing Idle Action (soldier)", error.GetMessage());
    }
    EXPECT_EQ(0u, Game().GetUnits().size());
}

// Definitions can be read by an application without a game (as the engine's own tools do); a unit
// of such a type is refused, since there are no game lists to hold it.
TEST(RMEntityUnitOutsideTheGame, ShouldBeRefusedForATypeOfAnApplicationWithoutAGame)
{
    TestApplication application;
    // The definition does contain a plain Idle action, so the refusal cannot come from a missing
    // one and must come from the application.
    const ParsedDefinition definition = ParseDefinition(
        &application, "<entity><class>unit</class><type>soldier</type><mode><id>foot</id>"
                      "<action actiontype=\"Idle\"/></mode></entity>");
    RMEntityUnitType type(&application, definition.definition);
    try
    {
        new RMEntityUnit(&type);
        FAIL() << "nothing raised";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"A unit needs the game's application: soldier.", error.GetMessage());
    }
}

TEST_F(RMEntityUnitTest, ShouldBeMadeByItsTypeAsAUnit)
{
    RMEntityUnitType& type = Type();
    VX5EntityBase* made = type.CreateEntity();
    // The type hands out a base pointer. The cast gives null for any other class, and the
    // assertion then stops the test before the pointer is used.
    auto* unit = dynamic_cast<RMEntityUnit*>(made);
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(&type, unit->GetType());
    EXPECT_EQ(1u, Game().GetUnits().size());
}

TEST_F(RMEntityUnitTest, ShouldLeaveTheUnitListOnceWhenItsOwnerDestroysIt)
{
    RMEntityUnit* unit = &Unit();
    RMEntityUnit& other = Unit();
    // Taken as a copy, because the unit's own link goes away with the unit and could not be asked
    // afterwards.
    const auto handle = unit->unitListLink;
    // The unit is deleted directly and not through the list. Its entry has to go without the list
    // deleting the same unit a second time, and the other unit must stay.
    delete unit;
    EXPECT_FALSE(handle.IsValid());
    ASSERT_EQ(1u, Game().GetUnits().size());
    EXPECT_EQ(&other, Game().GetUnits().front());
}

TEST_F(RMEntityUnitTest, ShouldDestroyItsLiveLinkedUnitsAndLeaveItsCellRing)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& parent = Unit();
    RMEntityUnit& cart = Unit();
    RMEntityUnit& neighbour = Unit();
    for (RMEntityUnit* unit : {&parent, &cart, &neighbour})
    {
        unit->SetBrigade(&brigade);
        unit->position = VX5Vector(1.0f, 1.0f);
        // Files the unit under the position set just before. All three stand at (1, 1), so they
        // end up in the same cell ring.
        unit->UpdatePatch();
    }
    RMLinkedUnit link;
    link.unit = cart.unitListLink;
    parent.linkedUnits.push_back(link);
    const auto cartHandle = cart.unitListLink;
    // Erasing the entry destroys the parent, and the parent takes its linked cart along. Both
    // leave the list and the ring in this one call, so code that walks the list must expect more
    // than one entry to vanish.
    Game().GetUnits().erase(parent.unitListLink);
    EXPECT_FALSE(cartHandle.IsValid());
    ASSERT_EQ(1u, Game().GetUnits().size());
    // The neighbour is alone in its ring again.
    EXPECT_EQ(&neighbour, neighbour.GetNextInCell());
    // The cell's own entry must lead to the survivor as well and not to one of the two deleted
    // units.
    EXPECT_EQ(&neighbour, neighbour.patch->GetUnitCell(neighbour.patchEntry));
}

TEST_F(RMEntityUnitTest, ShouldAnswerItsTablesAsAUnit)
{
    RMEntityUnit& unit = Unit();
    // Goes through every kind below the count, so a unit that wrongly claimed another kind would
    // be caught. Its own kind is 3, and it also answers to 0 and 2.
    for (uint32_t kind = 0; kind < RMWorldObject::WorldObjectTypeCount; ++kind)
        EXPECT_EQ(kind == 0 || kind == 2 || kind == 3, unit.IsKindOf(kind)) << kind;
    EXPECT_EQ(3u, unit.GetKind());
    // The result is not a plain dot product: it is 0 straight ahead and 0.2 straight behind, so
    // the smaller value belongs to the direction the unit already faces.
    EXPECT_FLOAT_EQ(0.0f, unit.GetDirectionDot(VX5Vector(1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(0.2f, unit.GetDirectionDot(VX5Vector(-1.0f, 0.0f)));
    unit.position = VX5Vector(10.0f, 20.0f);
    unit.height = 1.5f;
    VX5Vector3D at;
    unit.GetPosition3D(at, 0);
    // The map's y becomes the first coordinate, the height the second and the map's x the third:
    // (10, 20) at height 1.5 gives (20, 1.5, 10).
    EXPECT_EQ(VX5Vector3D(20.0f, 1.5f, 10.0f), at);
    VX5Vector out;
    // GetPosition answers (0, 0) although the unit stands at (10, 20). The real point comes from
    // GetGroupPosition, so the two cannot stand in for each other.
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), unit.GetPosition(out));
    EXPECT_EQ(VX5Vector(10.0f, 20.0f), unit.GetGroupPosition(out));
    EXPECT_FALSE(unit.NeedsPath(100.0f));
    // Without a path the goal is not taken; without a brigade it walks at 1.25 x 6.0.
    EXPECT_EQ(1, unit.SetGoal(VX5Vector(3.0f, 3.0f)));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), unit.goal);
    EXPECT_FLOAT_EQ(7.5f, unit.GetSpeed());
    EXPECT_FALSE(unit.IsWaterborne());
    EXPECT_FALSE(unit.CanFight());
    EXPECT_FALSE(unit.TestStateB());
    EXPECT_FALSE(unit.TestStateC());
}

TEST_F(RMEntityUnitTest, ShouldTakeTheLargerOfItsWalkAndTheBrigadesSpeed)
{
    struct Case
    {
        float brigadeSpeed;
        float expected;
    };
    RMSelfTypedBrigade& brigade = Brigade();
    // The unit's own walk is 1.25 x 4.0 = 5.0. A brigade speed of 6 is larger and wins, while a
    // brigade speed of 3 loses to the 5.0.
    brigade.walkSpeed = 4.0f;
    RMEntityUnit& unit = Unit();
    unit.SetBrigade(&brigade);
    for (const Case& c : {Case{6.0f, 6.0f}, Case{3.0f, 5.0f}})
    {
        brigade.speed = c.brigadeSpeed;
        EXPECT_FLOAT_EQ(c.expected, unit.GetSpeed()) << c.brigadeSpeed;
        // The unit's TestStateC gives what its brigade gives for TestStateB; the letters differ on
        // purpose of the check.
        EXPECT_EQ(brigade.TestStateB(), unit.TestStateC());
    }
}

TEST_F(RMEntityUnitTest, ShouldTestDyingBeforeDeadCurrentBeforeNext)
{
    struct Case
    {
        int32_t current;
        int32_t next;
        bool expected;
    };
    RMEntityUnitType& type =
        Type("<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/><action actiontype=\"Walk\"/>");
    RMEntityUnit& unit = Unit(type);
    // Looks an action up in mode 0 by its type and with None as the next type, so the Idle it
    // finds is the plain one.
    const auto action = [&](int32_t t) { return type.FindModeAction(0, t, "", RMUnitAction::None, ""); };
    // Each row that expects true has Dying or Dead in only one of the two pointers, so an answer
    // that looked at the current action alone would fail the second and fourth rows.
    for (const Case& c : {Case{RMUnitAction::Idle, RMUnitAction::Idle, false},
                          Case{RMUnitAction::Idle, RMUnitAction::Dying, true},
                          Case{RMUnitAction::Dead, RMUnitAction::Walk, true},
                          Case{RMUnitAction::Walk, RMUnitAction::Dead, true}})
    {
        unit.currentAction = action(c.current);
        unit.nextAction = action(c.next);
        EXPECT_EQ(c.expected, unit.IsDyingOrDead()) << c.current << " " << c.next;
    }
    // Both pointers may be null, and the unit then counts as neither dying nor dead.
    unit.currentAction = nullptr;
    unit.nextAction = nullptr;
    EXPECT_FALSE(unit.IsDyingOrDead());
}

TEST_F(RMEntityUnitTest, ShouldFightOnlyForAnArmedBrigadeThatIsNotBroken)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = Unit();
    unit.SetBrigade(&brigade);
    EXPECT_FALSE(unit.CanFight());
    // The unit joined before this value was set, so CanFight must read the brigade type at the
    // time of the question and not keep an answer from joining.
    brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    EXPECT_TRUE(unit.CanFight());
    for (RMBrigade::BrigadeCaptiveState state :
         {RMBrigade::CaptiveRouting, RMBrigade::CaptiveSurrendered, RMBrigade::CaptiveSlave})
    {
        brigade.SetCaptiveState(state);
        EXPECT_FALSE(unit.CanFight()) << state;
    }
    // Not every captive state stops the fighting: a rebel brigade still fights, unlike the three
    // states above.
    brigade.SetCaptiveState(RMBrigade::CaptiveRebel);
    EXPECT_TRUE(unit.CanFight());
}

TEST_F(RMEntityUnitTest, ShouldPickAppearanceIndicesFromTheirRanges)
{
    struct Case
    {
        int32_t lo;
        int32_t hi;
        float factor;
        int32_t expected;
    };
    // The rows fit lo + floor((factor + 1) / 2 x (hi - lo + 1)). For 2 to 6 at factor 0 that is 2
    // + floor(0.5 x 5) = 4, and at 0.999 it is 2 + floor(4.9975) = 6. A range of one value gives
    // that value whatever the factor.
    for (const Case& c : {Case{2, 6, -1.0f, 2}, Case{2, 6, 0.999f, 6}, Case{2, 6, 0.0f, 4}, Case{0, 3, -0.5f, 1},
                          Case{5, 5, 0.3f, 5}})
        EXPECT_EQ(c.expected, RMEntityUnit::PickFromRange(c.lo, c.hi, c.factor)) << c.lo << " " << c.factor;
}

TEST_F(RMEntityUnitTest, ShouldJoinABrigadeWithItsHitPointsSkinVariantAndTint)
{
    RMSelfTypedBrigade& brigade = Brigade(0);
    brigade.OwnType().consts[RMBrigadeType::ConstHitPoints] = 30.0f;
    brigade.OwnType().variantRange = {1, 3};
    RMEntityUnit& unit = Unit();
    RMEntityUnit& cart = Unit();
    RMLinkedUnit link;
    link.unit = cart.unitListLink;
    // The cart is linked before the unit joins, so that SetBrigade can pass the brigade on to it.
    unit.linkedUnits.push_back(link);
    // The lowest factor picks the low end of each range: skin 2, variant 1 and the dark end of the
    // tint.
    unit.randomFactor = -1.0f;
    unit.SetBrigade(&brigade);
    EXPECT_EQ(&brigade, unit.GetBrigade());
    EXPECT_FLOAT_EQ(30.0f, unit.hitPoints);
    EXPECT_EQ(2, unit.skinIndex);
    EXPECT_EQ(1, unit.variantIndex);
    ExpectColour(VX5Colour(0.0f, 0.0f, 0.0f, 1.0f), unit.tint);
    ExpectColour(unit.tint, cart.tint);
    EXPECT_EQ(&brigade, cart.GetBrigade());
    // The cart gets the brigade and the tint but no hit points of its own; the 30 go to the unit
    // that joined.
    EXPECT_FLOAT_EQ(0.0f, cart.hitPoints);

    unit.randomFactor = 0.999f;
    // Joining the same brigade again is not skipped. It picks skin, variant and tint anew from the
    // changed factor, here at the high ends 6 and 3.
    unit.SetBrigade(&brigade);
    EXPECT_EQ(6, unit.skinIndex);
    EXPECT_EQ(3, unit.variantIndex);
    // The factor lies at (0.999 + 1) / 2 = 0.9995 of its range, just short of the end, hence the
    // tolerance of 0.001.
    EXPECT_NEAR(1.0f, unit.tint.r, 0.001f);
    EXPECT_NEAR(0.5f, unit.tint.g, 0.001f);

    // A captor's colours and skins, unless the type keeps its own.
    brigade.captorFaction = 1;
    unit.SetBrigade(&brigade);
    EXPECT_EQ(12, unit.skinIndex);
    ExpectColour(VX5Colour(0.0f, 0.0f, 0.0f, 0.0f), unit.tint);
    brigade.OwnType().keepnativecolour = true;
    // The tint can be worked out again without joining again. The captor is still set, so the
    // return of the native colour is due to the flag alone.
    unit.UpdateTint();
    EXPECT_NEAR(1.0f, unit.tint.r, 0.001f);

    // The captor remains set here too, so the caravan's skin 8 takes the place of the captor's 12.
    brigade.OwnType().subclass = RMBrigadeType::SubclassCaravan;
    unit.SetBrigade(&brigade);
    EXPECT_EQ(8, unit.skinIndex);
}

TEST_F(RMEntityUnitTest, ShouldRefuseANullBrigade)
{
    RMEntityUnit& unit = Unit();
    EXPECT_EQ(L"Cannot set unit brigade to NULL.", ErrorOf([&] { unit.SetBrigade(nullptr); }));
}

TEST_F(RMEntityUnitTest, ShouldTakeItsRegionFromCarrierContainerOrGrid)
{
    const auto [left, right] = SideBySideRegions();
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = UnitOf(brigade);
    // Moves the clock off its start, so that a stamp of 1.0 is told apart from a region that was
    // never stamped.
    AdvanceDays(1.0f);
    unit.SetPosition(VX5Vector(2.0f, 2.0f));
    EXPECT_EQ(left, unit.region);
    EXPECT_FLOAT_EQ(1.0f, left->GetLastOccupancyChange());
    // Within the region (and its unit cell) nothing is stamped; crossing stamps both.
    AdvanceDays(1.0f);
    unit.SetPosition(VX5Vector(2.1f, 2.0f));
    EXPECT_FLOAT_EQ(1.0f, left->GetLastOccupancyChange());
    unit.SetPosition(VX5Vector(12.0f, 2.0f));
    EXPECT_EQ(right, unit.region);
    // Leaving and entering both count as a change of occupancy, so the two regions carry the
    // current day, 2.0.
    EXPECT_FLOAT_EQ(2.0f, left->GetLastOccupancyChange());
    EXPECT_FLOAT_EQ(2.0f, right->GetLastOccupancyChange());

    // A carrier's region, whatever the position.
    RMEntityUnit& carrier = Unit();
    carrier.region = left;
    unit.carrierLink = carrier.unitListLink;
    // The point lies in the right region, so the left one can only have come from the carrier.
    unit.SetPosition(VX5Vector(15.0f, 2.0f));
    EXPECT_EQ(left, unit.region);
    // The link is dropped, or the carrier could still give the region in the container steps that
    // follow.
    unit.carrierLink.Reset();

    // The outermost container's region; one without a region is refused.
    RMSelfTypedBrigade& inner = Brigade();
    RMSelfTypedBrigade& outer = Brigade();
    brigade.containerLink = inner.gameListLink;
    // The chain is brigade, inner, outer. Only outer is given a region, so the search has to climb
    // to the end and not stop at the first container.
    inner.containerLink = outer.gameListLink;
    outer.region = right;
    // The point lies in the left region, which makes the expected right one proof that the
    // container decided.
    unit.position = VX5Vector(2.0f, 2.0f);
    unit.SetRegion();
    EXPECT_EQ(right, unit.region);
    outer.region = nullptr;
    const std::wstring containerError = ErrorOf([&] { unit.SetRegion(); });
    // Only the start of the message is compared. It must name the outermost container, not the one
    // that holds the brigade directly.
    EXPECT_EQ(0u, containerError.find(VX5FormatWString(L"Error setting unit region. ID: %d, soldier, Container: %d, ",
                                                       static_cast<int32_t>(unit.GetID()),
                                                       static_cast<int32_t>(outer.GetID()))))
        << containerError;
    // With the container gone, the next step depends on the grid alone.
    brigade.containerLink.Reset();

    // No region at the point.
    unit.position = VX5Vector(25.0f, 2.0f);
    EXPECT_EQ(VX5FormatWString(L"Error setting unit region. ID: %d, soldier, (25.00, 2.00)",
                               static_cast<int32_t>(unit.GetID())),
              ErrorOf([&] { unit.SetRegion(); }));
    // After a refusal the unit has no region at all, so code that catches the error must not go on
    // to use the pointer.
    EXPECT_EQ(nullptr, unit.region);
}

// A move that hands on the region found holding the point settles the unit where a plain move
// would: the region found, unless a carrier or a container gives the region; none found is refused.
TEST_F(RMEntityUnitTest, ShouldTakeTheHandedRegionAsAPlainMoveTakesTheGridsOne)
{
    const auto [left, right] = SideBySideRegions();
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = UnitOf(brigade);
    RMEntityUnit& carrier = Unit();
    carrier.region = left;
    RMSelfTypedBrigade& container = Brigade();
    // Carrier and container both hold the left region, while the points of their rows lie in the
    // right one. The expected left region thus shows that the holder outranks the point.
    container.region = left;
    enum class Holder
    {
        None,
        Carrier,
        Container,
    };
    struct Case
    {
        VX5Vector point;
        Holder holder;
        RMPathRegion* expected;
    };
    const Case cases[] = {{VX5Vector(2.0f, 2.0f), Holder::None, left},
                          {VX5Vector(12.0f, 2.0f), Holder::None, right},
                          {VX5Vector(12.0f, 3.0f), Holder::Carrier, left},
                          {VX5Vector(12.0f, 4.0f), Holder::Container, left}};
    for (const Case& c : cases)
    {
        if (c.holder == Holder::Carrier)
            unit.carrierLink = carrier.unitListLink;
        if (c.holder == Holder::Container)
            brigade.containerLink = container.gameListLink;
        unit.SetPosition(c.point);
        // Kept before the second move writes unit.region again; otherwise the two results could
        // not be compared.
        RMPathRegion* const plain = unit.region;
        // The half-unit shift makes the second call a real move but stays in the same region: (12,
        // 2) becomes (12.5, 2.5), still right of x = 10. In the carrier and container rows the
        // right region is handed in and must be passed over.
        unit.SetPosition(c.point + VX5Vector(0.5f, 0.5f), Game().FindPathRegionAt(c.point + VX5Vector(0.5f, 0.5f)));
        EXPECT_EQ(c.expected, plain);
        EXPECT_EQ(c.expected, unit.region);
        // Both links are dropped after each row, or a holder would decide the region of the next
        // row as well.
        unit.carrierLink.Reset();
        brigade.containerLink.Reset();
    }

    // A null region handed in is refused with the same message as a failed search of the grid, so
    // callers need not check it beforehand.
    EXPECT_EQ(VX5FormatWString(L"Error setting unit region. ID: %d, soldier, (25.00, 2.00)",
                               static_cast<int32_t>(unit.GetID())),
              ErrorOf([&] { unit.SetPosition(VX5Vector(25.0f, 2.0f), nullptr); }));
    EXPECT_EQ(nullptr, unit.region);
}

TEST_F(RMEntityUnitTest, ShouldStepOntoAnOpenGoalWhenItsPathFails)
{
    Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 10.0f, 10.0f);
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = Unit();
    unit.SetBrigade(&brigade);
    unit.SetPosition(VX5Vector(1.0f, 1.0f));
    unit.goal = VX5Vector(4.0f, 4.0f);
    // The null argument stands for a path that was not found. The goal (4, 4) lies on the land
    // box, so the unit is put there at once.
    unit.CheckGoal(nullptr);
    EXPECT_EQ(VX5Vector(4.0f, 4.0f), unit.position);
    unit.goal = VX5Vector(40.0f, 4.0f);
    // The goal at x = 40 is outside the box that ends at 10, so the unit stays where the first
    // call left it.
    unit.CheckGoal(nullptr);
    EXPECT_EQ(VX5Vector(4.0f, 4.0f), unit.position);
}

TEST_F(RMEntityUnitTest, ShouldPlaceAHingedUnitBehindItsParent)
{
    Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 30.0f, 30.0f);
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& animals = Unit();
    RMEntityUnit& cart = Unit();
    animals.SetBrigade(&brigade);
    cart.SetBrigade(&brigade);
    RMUnitLink definition;
    definition.linktype = 1;
    // Along the facing (1, 0) the anchor is at 10 - 0.5 = 9.5, and the cart's middle sits 1.0
    // further back at 8.5.
    definition.parentoffset[1] = -0.5f;
    definition.childoffset[1] = 1.0f;
    // The link keeps the address of the definition and no copy. The definition must outlive the
    // link, and the later change of linktype works through this pointer.
    RMLinkedUnit link{cart.unitListLink, &definition};
    animals.SetPosition(VX5Vector(10.0f, 10.0f));
    animals.height = 0.25f;
    // With true the cart goes straight behind the parent at once, with no regard to where it was.
    animals.PlaceLinkedUnit(link, true);
    EXPECT_NEAR(8.5f, cart.position.x, 1e-5f);
    EXPECT_NEAR(10.0f, cart.position.y, 1e-5f);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), cart.facing);
    EXPECT_FLOAT_EQ(0.25f, cart.height);
    EXPECT_NE(nullptr, cart.region);

    // Exactly on its anchor with the parent standing: angle pi/2 on the -perp side.
    cart.position = VX5Vector(9.5f, 10.0f);
    animals.speed = 0.0f;
    animals.PlaceLinkedUnit(link, false);
    EXPECT_NEAR(9.5f, cart.position.x, 1e-5f);
    // The cart is 1.0 from its anchor (9.5, 10), the child offset, but at a right angle to the
    // parent's facing: y is 10 - 1.
    EXPECT_NEAR(9.0f, cart.position.y, 1e-5f);

    // Swinging over frames while the parent drives on: the cart comes round behind it.
    animals.speed = 10.0f;
    for (int frame = 0; frame < 100; ++frame)
    {
        // The clock has to move in every round, because the swing grows with the time passed and
        // the parent's speed.
        Game().GetGameTime().Advance(20.0f);
        animals.PlaceLinkedUnit(link, false);
    }
    // It keeps its bearing once the swing would come within 2 degrees of straight behind.
    EXPECT_NEAR(8.5f, cart.position.x, 0.01f);
    EXPECT_NEAR(10.0f, cart.position.y, 0.1f);
    // The cart comes from the side of smaller y and stops short of the line. At 2 degrees the gap
    // is about 1.0 x 0.035, well within the tolerance of 0.1 above, but never zero.
    EXPECT_LT(cart.position.y, 10.0f);

    // A closed target falls back to the parent's point; other link types are left alone.
    animals.SetPosition(VX5Vector(0.5f, 10.0f));
    // Straight behind would be x = 0.5 - 0.5 - 1.0 = -1.0, outside the land that begins at 0, so
    // the cart takes the parent's own point.
    animals.PlaceLinkedUnit(link, true);
    EXPECT_EQ(animals.position, cart.position);
    definition.linktype = 0;
    cart.position = VX5Vector(5.0f, 5.0f);
    animals.PlaceLinkedUnit(link, true);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), cart.position);
}

TEST_F(RMEntityUnitTest, ShouldWantTheDirectionOfTheFirstRuleThatApplies)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = Unit();
    unit.SetBrigade(&brigade);
    // Facing, slot facing and missile direction all differ, so the returned vector tells which
    // rule was used.
    unit.facing = VX5Vector(0.0f, 1.0f);
    unit.slotFacing = VX5Vector(1.0f, 0.0f);
    unit.missileHitDirection = VX5Vector(-1.0f, 0.0f);
    // The default is the slot's facing.
    EXPECT_EQ(unit.slotFacing, unit.GetWantedDirection());
    // Incoming missiles (rule 5) come before the slot.
    unit.sinceMissileHit = 0.1f;
    // The same missile hit counts at 0.3 since the last blow but not at 0.1, so the limit for
    // "just now" lies between the two.
    unit.sinceHit = 0.3f;
    EXPECT_EQ(unit.missileHitDirection, unit.GetWantedDirection());
    // ... unless the unit was struck in melee just now.
    unit.sinceHit = 0.1f;
    EXPECT_EQ(unit.slotFacing, unit.GetWantedDirection());
    // A pending synchronised action (rule 3) comes first.
    unit.actionSync = std::make_unique<RMUnitActionSync>();
    // Both parts are set, and 0.6 and 0.8 give a vector of length one.
    unit.actionSync->facing[0] = 0.6f;
    unit.actionSync->facing[1] = 0.8f;
    EXPECT_EQ(VX5Vector(0.6f, 0.8f), unit.GetWantedDirection());
    // Sheep keep their own heading (rule 1) before everything.
    brigade.OwnType().subclass = RMBrigadeType::SubclassSheep;
    EXPECT_EQ(unit.facing, unit.GetWantedDirection());
    brigade.OwnType().subclass = RMBrigadeType::SubclassNone;
    // The earlier rules must be out of the way before the enemy rule can be reached. The missile
    // rule stays off because sinceHit is still 0.1.
    unit.actionSync.reset();
    // In combat stance the unit faces its brigade's enemy when it is armed and not too near.
    RMSelfTypedBrigade& enemy = Brigade(1);
    enemy.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    brigade.enemy = enemy.gameListLink;
    brigade.enemyDir = VX5Vector(0.0f, -1.0f);
    // The unit stands at (0, 0), so the enemy is 3 away and is faced. At 1 away, in the next step,
    // the unit falls back to its slot's facing.
    enemy.centre = VX5Vector(0.0f, 3.0f);
    unit.combatStance = 1;
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), unit.GetWantedDirection());
    enemy.centre = VX5Vector(0.0f, 1.0f);
    EXPECT_EQ(unit.slotFacing, unit.GetWantedDirection());
    // A melee target turns it towards that target.
    RMEntityUnit& foe = Unit();
    unit.meleeTarget = foe.unitListLink;
    // The direction is written by hand, since GetWantedDirection uses the stored value and does
    // not work it out from the foe's position.
    unit.meleeDirection = VX5Vector(0.0f, 1.0f);
    EXPECT_EQ(unit.meleeDirection, unit.GetWantedDirection());
}

TEST_F(RMEntityUnitTest, ShouldReadItsSlotOffsetAndWrapTheFormationsError)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = Unit();
    // Without a brigade there is no formation to ask: the offset is zero and the slot is the
    // unit's own position, with no error raised.
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), unit.GetSlotOffset());
    EXPECT_EQ(unit.position, unit.GetFormationSlotWorldPos());
    unit.SetBrigade(&brigade);
    const std::wstring error = ErrorOf([&] { unit.GetSlotOffset(); });
    // The text has to begin with the ids of the unit and its brigade. What follows them comes from
    // the cause underneath and is not compared, apart from the line break that the last check
    // looks for.
    EXPECT_EQ(0u, error.find(VX5FormatWString(L"Error getting current formation offset. Unit: %d, soldier Brigade: %d, ",
                                              static_cast<int32_t>(unit.GetID()), static_cast<int32_t>(brigade.GetID()))))
        << error;
    EXPECT_NE(std::wstring::npos, error.find(L"\n")) << error;
}
} // namespace
