// Tests of a brigade leaving its container: the refusals, an attached general, a busy gate, the exit record's slots, the placing at the exit with the units healed, the supplies taken along and a leader leaving for its group.
#include "game/brigades/RMBrigadeFieldFixture.h"
#include "game/units/RMEntityUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Checks how a brigade leaves its container and what state remains when it cannot. A test makes
// its brigades with the fixture's Fighter or Leader, ties one to a holder with Hold, calls
// ExitContainer or one of its two variants, and reads the outcome from the brigade's place, facing
// and containerExit and from the holder's contents and exitLink. Other tests build a ContainerExit
// directly to look at its slots alone, or hand one to a brigade so that UpdateUnits lets the units
// out through it. Brigades start at (5, 5) facing (0, 1), so an exit to another point or facing
// shows up as a change.
class RMBrigadeExitTest : public RMBrigadeFieldFixture
{
protected:
    // The brigade held by the holder.
    static void Hold(RMBrigade& held, RMBrigade& holder)
    {
        // Both halves of the relation are needed: the held brigade's link to its holder and the
        // holder's list of contents. Nothing else is touched, so the held brigade keeps its
        // position, facing and goal, and the gate stays unclaimed.
        held.containerLink = holder.GetGameListLink();
        holder.contents.push_back(held.GetGameListLink());
    }
};

TEST_F(RMBrigadeExitTest, ShouldRefuseABrigadeThatIsNotHeld)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    EXPECT_EQ("Exit container called on brigade that is not in a container.",
              ErrorOf([&] { brigade.ExitContainer(VX5Vector(6.0f, 6.0f), VX5Vector(1.0f, 0.0f), 1.25f, 0u); }));
    EXPECT_EQ("Exit container called on brigade that is not in a container.",
              ErrorOf([&] { brigade.ExitContainerTowards(VX5Vector(6.0f, 6.0f)); }));
    // The brigade is not held here either, yet the message is about the command, so the command is
    // checked before the container.
    EXPECT_EQ("Exiting a container requires an active command.",
              ErrorOf([&] { brigade.ExitContainerByCommand(nullptr); }));
}

TEST_F(RMBrigadeExitTest, ShouldOnlyReleaseAnAttachedGeneral)
{
    RMSelfTypedBrigade& army = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& general = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Each brigade has a type of its own, so this makes a general of this brigade and leaves the
    // army as it was.
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    Hold(general, army);
    general.ExitContainer(VX5Vector(8.0f, 8.0f), VX5Vector(1.0f, 0.0f), 1.25f, 0u);
    EXPECT_FALSE(general.IsInContainer());
    EXPECT_TRUE(army.contents.empty());
    // Position and facing are still those set by Fighter, not the (8, 8) and (1, 0) passed in: a
    // general is let go where it stands, and no exit record is made for it.
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), general.pos);
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), general.dir);
    EXPECT_EQ(nullptr, general.containerExit);
}

TEST_F(RMBrigadeExitTest, ShouldChangeNothingWhileTheGateIsBusy)
{
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& first = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& second = Fighter(0, VX5Vector(5.0f, 5.0f));
    Hold(first, ship);
    Hold(second, ship);
    // The first exit succeeds and puts the brigade in the ship's exitLink. That claim is what
    // makes gate 0 busy for the second brigade.
    first.ExitContainer(VX5Vector(6.0f, 6.0f), VX5Vector(1.0f, 0.0f), 0.5f, 0u);
    ASSERT_NE(nullptr, first.containerExit);
    EXPECT_EQ(&first, ship.exitLink.Get()) << "the gate is claimed";
    // A successful exit clears this flag, so it is set beforehand to show that the refused exit
    // returns before changing anything. The refusal is silent: no exception is expected.
    second.followGroupCurrent = true;
    second.ExitContainer(VX5Vector(6.0f, 6.0f), VX5Vector(1.0f, 0.0f), 0.5f, 0u);
    EXPECT_TRUE(second.IsInContainer());
    EXPECT_EQ(nullptr, second.containerExit);
    EXPECT_TRUE(second.followGroupCurrent);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), second.pos);
}

TEST_F(RMBrigadeExitTest, ShouldLeaveEverythingAsItWasWhenNoRegionHoldsTheExit)
{
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    Hold(brigade, ship);
    // The names after the two ids are empty, and the point is printed with two decimals. The point
    // (-3, 4.5) lies left of the land, which starts at x 0, so neither region covers it.
    const std::string expected = "Error brigade (" + std::to_string(brigade.GetID()) + ", ) exiting container (" +
                                 std::to_string(ship.GetID()) + ", ). No region found at -3.00, 4.50.";
    EXPECT_EQ(expected,
              ErrorOf([&] { brigade.ExitContainer(VX5Vector(-3.0f, 4.5f), VX5Vector(1.0f, 0.0f), 0.5f, 0u); }));
    EXPECT_TRUE(brigade.IsInContainer());
    // The region has to be looked up before the gate is claimed. A claim left behind by a failed
    // exit would block the ship's gate for the next brigade.
    EXPECT_EQ(nullptr, ship.exitLink.Get()) << "the gate stays free";
    EXPECT_EQ(nullptr, brigade.containerExit);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), brigade.pos);
}

TEST_F(RMBrigadeExitTest, ShouldStandAtTheExitWithItsUnitsHealedAndStillInside)
{
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(5.0f, 5.0f));
    // The way from (5, 5) to (12, 5) also points along (1, 0), which differs from the facing (0,
    // 1) that Fighter gave the brigade.
    ship.goalDir = VX5Vector(1.0f, 0.0f);
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 3);
    // Fighter recruits its units uncached; they are cached here before the test reaches them
    // through Live().
    brigade.Cache();
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        entry.Live()->hitPoints = 4.0f;
    Hold(brigade, ship);
    brigade.hasGoal = true;
    brigade.followGroupCurrent = true;
    brigade.ExitContainerTowards(VX5Vector(12.0f, 5.0f));

    EXPECT_FALSE(brigade.IsInContainer());
    EXPECT_TRUE(ship.contents.empty());
    EXPECT_EQ(&brigade, ship.exitLink.Get());
    // The exit lies at the ship's own position. The point passed in, (12, 5), is not where the
    // brigade is put.
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), brigade.pos);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.dir);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.goalDir);
    EXPECT_FALSE(brigade.hasGoal);
    EXPECT_FALSE(brigade.followGroupCurrent);
    EXPECT_EQ(m_land, brigade.GetRegion());
    ASSERT_NE(nullptr, brigade.containerExit);
    const RMBrigade::ContainerExit& exit = *brigade.containerExit;
    EXPECT_EQ(&brigade, exit.brigade);
    EXPECT_EQ(&ship, exit.container.Get());
    EXPECT_FLOAT_EQ(0.5f, exit.exitWidth);
    ASSERT_EQ(1u, exit.slots.size()) << "a brigade's exit has its centre slot only";
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), exit.slots.front().position);
    for (const RMBrigade::UnitEntry& entry : brigade.units)
    {
        const RMEntityUnit* unit = entry.Live();
        ASSERT_NE(nullptr, unit);
        // Leaving moves the brigade but not yet its men: they keep the out-of-world flag until
        // UpdateUnits gives them slots.
        EXPECT_TRUE(unit->HasFlag(RMEntityUnit::FlagOutOfWorld));
        // Raised from 4 to the 20 hit points that Fighter sets in the brigade's type.
        EXPECT_FLOAT_EQ(20.0f, unit->hitPoints);
    }
    EXPECT_TRUE(ship.CheckExitStatus(0)) << "busy while the record names the ship";
}

TEST_F(RMBrigadeExitTest, ShouldLeaveThroughTheExitTheCommandNames)
{
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    Hold(brigade, ship);
    // Order hands over ownership of the command, while its type stays with the fixture, which
    // outlives this pointer.
    std::unique_ptr<RMEntityCommand> command(Order("exit", nullptr));
    using Data = RMEntityCommand::VariableData;
    command->SetVariable(RMEntityCommandType::VariableExitPt, Data::FromFloats(7.0f, 8.0f));
    command->SetVariable(RMEntityCommandType::VariableExitDir, Data::FromFloats(0.0f, -1.0f));
    command->SetVariable(RMEntityCommandType::VariableExitWidth, Data::FromFloats(1.25f));
    // The gate number has no default, unlike a value that could be left out. The brigade must
    // still be held after this failure, or the second call would be refused for not being in a
    // container.
    EXPECT_EQ("Command variable not found and no default value was given.",
              ErrorOf([&] { brigade.ExitContainerByCommand(command.get()); }));
    command->SetVariable(RMEntityCommandType::VariableExitGate, Data::FromInt(0));
    brigade.ExitContainerByCommand(command.get());
    EXPECT_EQ(VX5Vector(7.0f, 8.0f), brigade.pos);
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), brigade.dir);
    ASSERT_NE(nullptr, brigade.containerExit);
    // A width of 1.25 holds the centre and two pairs, and the side points, x 6.6 to 7.4, are on
    // land.
    EXPECT_EQ(5u, brigade.containerExit->slots.size());
}

// The slots across an exit facing +y (its side axis -x): the centre, then -i and +i spacings of
// 0.2 while they fit the width, each on land.
struct SlotCase
{
    const char* name;
    float x;
    float width;
    // The x of the slots in the order they are added. The order matters because units are given
    // the first free slot.
    std::vector<float> expected;
};

class RMBrigadeExitSlotTest : public RMBrigadeExitTest, public testing::WithParamInterface<SlotCase>
{
};

TEST_P(RMBrigadeExitSlotTest, ShouldLayItsSlotsAcrossTheExit)
{
    const SlotCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // The slots depend on the point, direction, width, spacing and the ground, so an empty
    // container link is enough here.
    const RMBrigade::ContainerExit exit(&brigade, RMCmdObject::Link(), VX5Vector(c.x, 5.0f), VX5Vector(0.0f, 1.0f),
                                        c.width, RMBrigade::ExitSlotSpacing);
    std::vector<float> xs;
    for (const RMBrigade::ExitSlot& slot : exit.slots)
    {
        xs.push_back(slot.position.x);
        EXPECT_FLOAT_EQ(5.0f, slot.position.y) << c.name;
        EXPECT_EQ(nullptr, slot.unit.Get()) << c.name;
    }
    // An assertion rather than an expectation, because the loop below uses the index of one list
    // to read the other.
    ASSERT_EQ(c.expected.size(), xs.size()) << c.name;
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(c.expected[i], xs[i], 1e-5f) << c.name << " slot " << i;
}

// The widths agree with pair i needing (2i + 1) x 0.2: 0.6 for the first pair, 1.0 for the second
// and 1.4 for a third, so 0.59 gives one slot, 0.65 three and 1.25 five. In the last case the
// points at 20.05 and 20.25 fall beyond the land's edge at 20, and the points on the other side
// are still added.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RMBrigadeExitSlotTest,
    testing::Values(SlotCase{"a city's gate", 10.0f, 1.25f, {10.0f, 10.2f, 9.8f, 10.4f, 9.6f}},
                    SlotCase{"a brigade's exit", 10.0f, 0.5f, {10.0f}},
                    SlotCase{"below 0.6", 10.0f, 0.59f, {10.0f}},
                    SlotCase{"one pair", 10.0f, 0.65f, {10.0f, 10.2f, 9.8f}},
                    SlotCase{"side points in the water are skipped", 19.85f, 1.25f, {19.85f, 19.65f, 19.45f}}));

TEST_F(RMBrigadeExitTest, ShouldBuildNoSlotsWithoutASpacingAndRefuseAnExitOffItsGround)
{
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // With a spacing of 0 the ground is not checked: the same point in the water is accepted here
    // and refused below with a spacing of 0.2.
    const RMBrigade::ContainerExit none(&brigade, ship.GetGameListLink(), VX5Vector(25.0f, 5.0f),
                                        VX5Vector(0.0f, 1.0f), 1.25f, 0.0f);
    EXPECT_TRUE(none.slots.empty());
    EXPECT_EQ("Error initializing container exit. Path region is not valid. (25.00, 5.00), Region: 2, 2, Container: ",
              ErrorOf([&] {
                  const RMBrigade::ContainerExit refused(&brigade, ship.GetGameListLink(), VX5Vector(25.0f, 5.0f),
                                                         VX5Vector(0.0f, 1.0f), 1.25f, 0.2f);
              }));
    Hold(brigade, ship);
    // Unlike a point outside both regions, (25, 5) does lie in one, the water, so this exit gets
    // past the region lookup and fails while its record is being built.
    EXPECT_EQ("Error initializing container exit. Path region is not valid. (25.00, 5.00), Region: 2, 2, Container: ",
              ErrorOf([&] { brigade.ExitContainer(VX5Vector(25.0f, 5.0f), VX5Vector(1.0f, 0.0f), 0.5f, 0u); }));
    EXPECT_EQ(nullptr, brigade.containerExit) << "no half-built record";
}

TEST_F(RMBrigadeExitTest, ShouldGiveEachUnitTheFirstFreeSlotUntilItStepsClearOrFalls)
{
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 4);
    brigade.Cache();
    // A width of 0.65 gives three slots, at x 10, 10.2 and 9.8, for four men, so one man has to
    // wait.
    RMBrigade::ContainerExit exit(&brigade, holder.GetGameListLink(), VX5Vector(10.0f, 5.0f), VX5Vector(0.0f, 1.0f),
                                  0.65f, RMBrigade::ExitSlotSpacing);
    ASSERT_EQ(3u, exit.slots.size());
    std::vector<RMEntityUnit*> men;
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        men.push_back(entry.Live());

    for (size_t i = 0; i < 3; ++i)
    {
        const RMBrigade::ExitSlot* slot = exit.TakeFreeSlot(*men[i]);
        ASSERT_NE(nullptr, slot) << "man " << i;
        EXPECT_EQ(&exit.slots[i], slot) << "man " << i << " takes the first free one";
        // FreeLeftSlots goes by where the man stands, so he has to be put on his slot to count as
        // still occupying it.
        men[i]->position = slot->position;
    }
    EXPECT_EQ(nullptr, exit.TakeFreeSlot(*men[3])) << "all three taken";

    // Standing within 0.05 keeps a slot; more than that, or falling, frees it.
    men[0]->position = exit.slots[0].position + VX5Vector(0.04f, 0.0f);
    men[1]->position = exit.slots[1].position + VX5Vector(0.0f, 0.06f);
    men[2]->hitPoints = 0.0f;
    exit.FreeLeftSlots();
    EXPECT_EQ(men[0], exit.slots[0].unit.Get());
    EXPECT_EQ(nullptr, exit.slots[1].unit.Get());
    EXPECT_EQ(nullptr, exit.slots[2].unit.Get());
    // Slots 1 and 2 are both free by now, and the one that comes first in the list is given out.
    EXPECT_EQ(&exit.slots[1], exit.TakeFreeSlot(*men[3]));
}

TEST_F(RMBrigadeExitTest, ShouldLetAsManyUnitsOutAtOnceAsTheExitHasFreeSlots)
{
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Men who can walk off the slots the update gives them.
    RMEntityUnitType& walker = Type("<action actiontype=\"Walk\"/><action actiontype=\"Run\"/>"
                                    "<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/>");
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Set before RecruitUnits, so that the five recruits are walkers. Fighter was called without a
    // count for this reason.
    brigade.OwnType().unit = {{&walker, 0, 0, 1.0f}};
    brigade.RecruitUnits(5);
    brigade.Cache();
    // The record is set directly, without ExitContainer, so the out-of-world flags that mark the
    // men as still inside are set by hand below.
    brigade.containerExit = std::make_unique<RMBrigade::ContainerExit>(
        &brigade, holder.GetGameListLink(), VX5Vector(10.0f, 5.0f), VX5Vector(0.0f, 1.0f), 0.65f,
        RMBrigade::ExitSlotSpacing);
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        entry.Live()->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    const auto inside = [&] {
        size_t count = 0;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            count += entry.Live()->HasFlag(RMEntityUnit::FlagOutOfWorld) ? 1 : 0;
        return count;
    };

    brigade.UpdateUnits();
    ASSERT_EQ(2u, inside()) << "three slots, three men out";
    for (size_t i = 0; i < 3; ++i)
    {
        const RMEntityUnit* man = brigade.units[i].Live();
        EXPECT_NEAR(brigade.containerExit->slots[i].position.x, man->position.x, 1e-5f) << "man " << i;
        EXPECT_NEAR(brigade.containerExit->slots[i].position.y, man->position.y, 1e-5f) << "man " << i;
        EXPECT_EQ(VX5Vector(0.0f, 1.0f), man->facing) << "man " << i << " faces out of the exit";
    }
    brigade.UpdateUnits();
    EXPECT_EQ(2u, inside()) << "nobody stepped clear yet";

    // One unit along y is well beyond the 0.05 that keeps a slot. A single UpdateUnits then both
    // frees slot 1 and fills it with the next man inside, units[3], leaving only units[4] behind.
    brigade.units[1].Live()->position += VX5Vector(0.0f, 1.0f);
    brigade.UpdateUnits();
    EXPECT_EQ(1u, inside()) << "one stepped clear, one more out";
    EXPECT_NEAR(brigade.containerExit->slots[1].position.x, brigade.units[3].Live()->position.x, 1e-5f);
}

// The supplies taken along: the deficits of the brigade and of its held brigades that eat, at
// most what the holder has and what the brigade can carry (10 units of 2.0 holding 5.0).
struct SupplyCase
{
    const char* name;
    float holderSupplies;
    bool consumes;
    bool withGeneral;
    float taken;
};

class RMBrigadeExitSupplyTest : public RMBrigadeExitTest, public testing::WithParamInterface<SupplyCase>
{
};

TEST_P(RMBrigadeExitSupplyTest, ShouldTakeSuppliesAlongFromTheHolder)
{
    const SupplyCase& c = GetParam();
    RMSelfTypedBrigade& city = Fighter(0, VX5Vector(5.0f, 5.0f));
    city.cargo[RMCmdObject::CargoSupplies].amount = c.holderSupplies;
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 10);
    // Ten units carry 20 in all; with 5 aboard there is room for 15, which is also the brigade's
    // own deficit when it eats.
    brigade.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 2.0f;
    brigade.OwnType().consumesupplies = c.consumes;
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    if (c.withGeneral)
    {
        RMSelfTypedBrigade& general = Fighter(0, VX5Vector(5.0f, 5.0f), 2);
        // Two units of 4.0 with nothing aboard give the general a deficit of 8.
        general.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 4.0f;
        // The general is found through the brigade's contents; its own containerLink is left
        // unset.
        brigade.contents.push_back(general.GetGameListLink());
    }
    Hold(brigade, city);
    brigade.ExitContainer(VX5Vector(8.0f, 8.0f), VX5Vector(1.0f, 0.0f), 0.5f, 0u);
    EXPECT_FLOAT_EQ(5.0f + c.taken, brigade.cargo[RMCmdObject::CargoSupplies].amount) << c.name;
    // What the brigade gains is taken from the holder, so supplies are moved and not created.
    EXPECT_FLOAT_EQ(c.holderSupplies - c.taken, city.cargo[RMCmdObject::CargoSupplies].amount) << c.name;
}

// For the brigade and its general together the deficits are 15 + 8 = 23, cut to the 15 the brigade
// has room for. With the brigade itself not eating, the general's 8 fits and is taken in full. A
// holder with 4 gives those 4 and ends at 0.
INSTANTIATE_TEST_SUITE_P(Supplies, RMBrigadeExitSupplyTest,
                         testing::Values(SupplyCase{"its deficit", 100.0f, true, false, 15.0f},
                                         SupplyCase{"all the holder has", 4.0f, true, false, 4.0f},
                                         SupplyCase{"nothing for a brigade that does not eat", 100.0f, false, false, 0.0f},
                                         SupplyCase{"for its general, at most what it carries", 100.0f, false, true, 8.0f},
                                         SupplyCase{"for itself and its general, at most what it carries", 100.0f, true,
                                                    true, 15.0f}));

TEST_F(RMBrigadeExitTest, ShouldLeadItsGroupOutWithoutAnExitRecord)
{
    RMSelfTypedBrigade& city = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& leader = Leader(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& member = Fighter(0, VX5Vector(5.0f, 5.0f), 2);
    Join(member, leader);
    // Only the leader is tied to the city; the member belongs to the leader's group and has no
    // container link of its own.
    Hold(leader, city);
    leader.hasGoal = true;
    leader.ExitContainer(VX5Vector(9.0f, 6.0f), VX5Vector(1.0f, 0.0f), 1.25f, 0u);
    EXPECT_EQ(nullptr, leader.containerExit);
    // A leader keeps its goal when it leaves, whereas an ordinary brigade loses it on the way out.
    // It is still moved to the exit and turned to face along it.
    EXPECT_TRUE(leader.hasGoal);
    EXPECT_EQ(VX5Vector(9.0f, 6.0f), leader.pos);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), leader.dir);
    EXPECT_FALSE(leader.IsInContainer());
    EXPECT_EQ(nullptr, city.exitLink.Get()) << "no gate is claimed for the group";
}
} // namespace
