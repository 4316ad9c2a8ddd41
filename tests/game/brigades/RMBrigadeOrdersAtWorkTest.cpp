// Tests of a brigade carrying out orders on its men and its ground: the "execute" order, crowding among the player's groups, the death a unit starts, what an attacker aims at, the plates it stands on, and caching with a merged general.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMPressurePlate.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives brigades through orders and merges, then checks the men, cargo, buffs and links that
// result. The fixture defines one command, a few unit types and a general's brigade type on top of
// the ground its base class lays out. Orders are planted as pending commands and carried out by a
// think step given a number of days. The merging tests add a general to a holder, cache either
// side, and let the general go again, checking each time who owns the shared man. Brigades live in
// the base fixture's list, so cases in a loop share one game unless a test clears it.
class RMBrigadeOrdersAtWorkTest : public RMBrigadeLeavingFixture
{
protected:
    // Everything the tests look up by name has to exist before the first brigade is made. The two
    // death types differ in one point: "fallen" offers both a Dying and a Dead action, "felled"
    // just Dead, which is what lets the death test tell a chosen quick death from a forced one.
    RMBrigadeOrdersAtWorkTest()
    {
        RMDefineCommandType(*App(), RMCommandDefinition("execute", "Execute", "Wardens"));
        m_fallen = DefineUnitType("fallen", "<mode><id>foot</id><action actiontype=\"Idle\"/>"
                                            "<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/></mode>");
        m_felled = DefineUnitType("felled", "<mode><id>foot</id><action actiontype=\"Idle\"/>"
                                            "<action actiontype=\"Dead\"/></mode>");
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>crowded</type>");
        // The buff type is held by the fixture because brigades that become crowded refer to it
        // until the destructor clears them. The node it is read from is needed no longer than this
        // constructor.
        m_crowded = std::make_unique<RMEntityBuffType>(App(), node.get());
        m_captainUnit = DefineUnitType("captainunit", "<mode><id>foot</id><action actiontype=\"Idle\"/></mode>");
        // Both marks are set: the unit type is flagged as a general here and the brigade type gets
        // the general subclass below. AddGeneral refuses to merge a plain warband into a brigade,
        // as a later test shows.
        m_captainUnit->general = true;
        m_captain = &DefineBrigadeType("captain", m_captainUnit);
        m_captain->subclass = RMBrigadeType::SubclassGeneral;
        // The open ground goes into the region tree, as a map's regions do, for the near-region search.
        for (const std::unique_ptr<RMPathRegion>& region : Game().GetPathRegions())
            Game().GetOpenRegionTree().Insert(region->GetCenter(), region->GetRadius(), region.get());
    }
    // The brigades and their buffs go before the buff type does.
    ~RMBrigadeOrdersAtWorkTest() override { m_made.clear(); }
    // The buff mask holds one bit per buff, so crowding is read as bit 30 and other buffs on the
    // brigade do not disturb the answer.
    static bool IsCrowded(const RMBrigade& brigade) { return (brigade.buffMask & (1u << CrowdedBuff)) != 0; }

    // Gives the brigade an "execute" order to carry out.
    RMEntityCommand& Execute(RMBrigade& brigade)
    {
        // The order goes in as a pending command, the way ThinkCommand finds it, and not through
        // ExecuteCommand. release() gives up the test's ownership, so the reference returned here
        // is good for as long as the brigade keeps the order.
        brigade.SetPendingCommand(
            RMEntityCommand::CreateCommand(App(), "execute", nullptr, VX5Vector(), VX5Vector(), false).release());
        return *brigade.pendingCommand;
    }
    static float WorkDone(const RMEntityCommand& command)
    {
        return command.GetVariableValue(RMEntityCommandType::VariableWorkDone).GetFloat();
    }
    // A cached brigade of the player's side with radius 10 whose centre is at x on the land.
    RMBrigade& Crowder(float x)
    {
        // Centre and radius are set by hand, and the regions are refreshed after them, since a
        // refresh made earlier would work from the old circle.
        RMBrigade& brigade = Brigade(*m_warband, Red, 2, true, VX5Vector(x, 10.0f));
        brigade.centre = VX5Vector(x, 10.0f);
        brigade.radius = 10.0f;
        brigade.RefreshRegions();
        return brigade;
    }
    // The kind of the action the unit takes next, or of its current one when none is queued.
    static int32_t NextKind(const RMEntityUnit& unit)
    {
        // A queued action wins over the current one, because a death that has just been started
        // may still be waiting behind the idle action. With neither, -1 comes back, so the
        // comparison fails without a null being read.
        const RMUnitAction* action = unit.nextAction != nullptr ? unit.nextAction : unit.currentAction;
        return action != nullptr ? action->type : -1;
    }

    static constexpr uint32_t CrowdedBuff = 30;
    RMEntityUnitType* m_fallen = nullptr;
    RMEntityUnitType* m_felled = nullptr;
    RMEntityUnitType* m_captainUnit = nullptr;
    RMBrigadeType* m_captain = nullptr;
    std::unique_ptr<RMEntityBuffType> m_crowded;
};

// One budget of damage runs through the men in order, and what one man cannot absorb passes to the
// next. A man brought to zero or below is then expected to read -50, while a man who had no hit
// points at the start is skipped and keeps his 0.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldTakeTheExecutedMenHitPointsUnitByUnitIntoTheWorkDone)
{
    // Hit points 20 a man: "execute" takes 20 x t x 0.5 from the men in order.
    struct Case
    {
        float days;
        std::vector<float> before;
        std::vector<float> after;
        float workDone;
    };
    // First row: 3 days give 20 x 3 x 0.5 = 30. The first man absorbs 20 and falls to -50, the
    // second loses the other 10, and 30 is booked as work. Last row: 5 days give 50, but the men
    // hold 20 + 20 + 5 = 45, so the work done stops at 45.
    const Case cases[] = {
        {3.0f, {20.0f, 20.0f, 20.0f}, {-50.0f, 10.0f, 20.0f}, 30.0f},
        {1.0f, {20.0f, 20.0f, 20.0f}, {10.0f, 20.0f, 20.0f}, 10.0f},
        {2.0f, {0.0f, 20.0f, 20.0f}, {0.0f, -50.0f, 20.0f}, 20.0f},
        {5.0f, {20.0f, 20.0f, 5.0f}, {-50.0f, -50.0f, -50.0f}, 45.0f},
    };
    for (const Case& c : cases)
    {
        RMBrigade& brigade = Brigade(*m_warband, Blue, static_cast<uint32_t>(c.before.size()), true);
        for (size_t i = 0; i < c.before.size(); ++i)
            brigade.units[i].Live()->hitPoints = c.before[i];
        RMEntityCommand& order = Execute(brigade);

        brigade.ThinkCommand(c.days, nullptr);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_FLOAT_EQ(c.after[i], brigade.units[i].Live()->hitPoints) << c.days << " days, man " << i;
        EXPECT_FLOAT_EQ(c.workDone, WorkDone(order)) << c.days << " days";
    }
}

// A herd pays for the order out of its supplies, at 5 x days with a floor of zero. From 12, half a
// day takes 2.5 and leaves 9.5; from 3, a whole day would take 5 and leaves 0. The subclass
// decides this path, so it is set before any herd is made.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldLetAnExecutedHerdLoseFiveSuppliesADay)
{
    struct Case
    {
        float supplies;
        float days;
        float left;
    };
    RMBrigadeType& flock = DefineBrigadeType("flock", m_warrior);
    flock.subclass = RMBrigadeType::SubclassSheep;
    for (const Case& c : {Case{3.0f, 1.0f, 0.0f}, Case{12.0f, 1.0f, 7.0f}, Case{12.0f, 0.5f, 9.5f}})
    {
        RMBrigade& herd = Brigade(flock, Blue, 2, true);
        herd.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        Execute(herd);
        herd.ThinkCommand(c.days, nullptr);
        EXPECT_FLOAT_EQ(c.left, herd.cargo[RMCmdObject::CargoSupplies].amount) << c.supplies << " over " << c.days;
        for (const RMBrigade::UnitEntry& entry : herd.units)
            EXPECT_FLOAT_EQ(20.0f, entry.Live()->hitPoints) << "the sheep themselves are spared";
    }
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldCrowdABrigadeStandingInsideAnotherOfThePlayersGroups)
{
    // Radius 10: centres 2 apart overlap by 18 (3.24 of r squared), 19 apart by 1 (0.01).
    struct Case
    {
        float apart;
        int32_t otherSide;
        bool crowded;
    };
    const Case cases[] = {
        {2.0f, Red, true},
        {19.0f, Red, false},
        {2.0f, Blue, false},
    };
    for (const Case& c : cases)
    {
        // The brigade under test stands at x = 4 and the other at 6 or 23. Two radii of 10 less
        // the distance give the overlap: 20 - 2 = 18 and 20 - 19 = 1. Of these the first crowds
        // and the second does not, so the threshold lies between scores of 0.01 and 3.24.
        RMBrigade& brigade = Crowder(4.0f);
        RMBrigade& other = Brigade(*m_warband, c.otherSide, 2, true, VX5Vector(4.0f + c.apart, 10.0f));
        other.centre = VX5Vector(4.0f + c.apart, 10.0f);
        other.radius = 10.0f;

        brigade.UpdateCrowding();
        EXPECT_EQ(c.crowded, IsCrowded(brigade)) << c.apart << " apart, score " << brigade.crowdScore;
        // The other group moves off: the buff goes at the next test.
        other.centre = VX5Vector(34.0f, 10.0f);
        // At x = 34 the other is 30 away, more than the two radii together, so nothing overlaps.
        // The test has to be run again for the buff to go, as moving the other group does not
        // touch this brigade's mask.
        brigade.UpdateCrowding();
        EXPECT_FALSE(IsCrowded(brigade)) << c.apart << " apart, then alone";
        EXPECT_FLOAT_EQ(0.0f, brigade.crowdScore);
        // Both leave the player's side, so that the next case stands alone.
        brigade.faction = Blue;
        other.faction = Blue;
    }
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldStartTheQuickDeathUnlessTheDrawAllowsTheLongOne)
{
    RMBrigadeType& fallen = DefineBrigadeType("fallenband", m_fallen);
    RMBrigadeType& felled = DefineBrigadeType("felledband", m_felled);
    int32_t dyingSeen = 0;
    int32_t deadSeen = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
        for (RMBrigadeType* type : {&fallen, &felled})
        {
            RMBrigade& brigade = Brigade(*type, Blue, 1, true);
            RMEntityUnit& unit = *brigade.units.front().Live();
            // The same seed is set twice: once so the test can take the draw itself and predict
            // the outcome, and again so that StartDeathAction gets that same first draw. An extra
            // draw taken before the choice inside the death code would break the prediction.
            VX5SRand(seed);
            // Remainders 76 to 99 allow the long death, 24 values of the 100. For "felled" the
            // left side is already false, so no number is drawn, which does no harm because the
            // seed is set anew on the next line.
            const bool longDeath = type == &fallen && VX5Rand() % 100 >= 76;
            VX5SRand(seed);
            RMBrigade::StartDeathAction(unit);
            const int32_t expected = longDeath ? RMUnitAction::Dying : RMUnitAction::Dead;
            EXPECT_EQ(expected, NextKind(unit)) << type->GetSpec().typeName << " seed " << seed;
            (NextKind(unit) == RMUnitAction::Dying ? dyingSeen : deadSeen) += 1;
        }
    EXPECT_GT(dyingSeen, 0) << "some draws give the long death";
    // The 40 "felled" brigades each give a quick death, so a count above 40 proves that at least
    // one "fallen" took it too, although its mode has the long one.
    EXPECT_GT(deadSeen, 40) << "a mode without it always dies at once";
}

// A requester with missile range 12 gets the brigade itself as its target, while one with range
// 10, or no requester, gets a single man picked by the random draw. A brigade with no live man to
// offer answers with itself, whatever the requester's range.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldBeAimedAtWholeFromAfarOrWithoutItsMenElseThroughARandomMan)
{
    RMBrigadeType& slingers = DefineBrigadeType("slingers", m_warrior);
    slingers.consts[RMBrigadeType::ConstMissileRange] = 12.0f;
    RMBrigadeType& javelins = DefineBrigadeType("javelins", m_warrior);
    javelins.consts[RMBrigadeType::ConstMissileRange] = 10.0f;
    const RMEntityUnit* far = Brigade(slingers, Red, 1, true).units.front().Live();
    const RMEntityUnit* near = Brigade(javelins, Red, 1, true).units.front().Live();

    RMBrigade& target = Brigade(*m_warband, Blue, 4, true);
    EXPECT_EQ(&target, target.ResolveTarget(far)) << "range 12";
    for (const RMEntityUnit* requester : {near, static_cast<const RMEntityUnit*>(nullptr)})
        for (uint32_t seed : {3u, 7u, 11u})
        {
            VX5SRand(seed);
            // The expected man is the draw modulo the 4 men. Seeding again afterwards makes
            // ResolveTarget repeat that draw, so the test checks the exact man and not merely that
            // some man was chosen.
            const RMEntityUnit* expected = target.units[static_cast<size_t>(VX5Rand()) % 4].Live();
            VX5SRand(seed);
            EXPECT_EQ(static_cast<const RMWorldObject*>(expected), target.ResolveTarget(requester))
                << (requester == nullptr ? "no requester" : "range 10") << ", seed " << seed;
        }

    // The requester here has the short range that led to a single man above. What changes the
    // answer is the target: one brigade is not cached, the other has no entries, and for the empty
    // one a modulo by its count would divide by zero.
    RMBrigade& uncached = Brigade(*m_warband, Blue, 4, false);
    EXPECT_EQ(&uncached, uncached.ResolveTarget(near));
    RMBrigade& empty = Brigade(*m_warband, Blue, 0, true);
    EXPECT_EQ(&empty, empty.ResolveTarget(near));
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldKnowThePlatesItStandsOn)
{
    RMBrigade& brigade = Brigade(*m_warband, Blue, 1, false);
    RMPressurePlate stoodOn(L"ford");
    RMPressurePlate elsewhere(L"gate");
    brigade.AddPressurePlate(&stoodOn);
    EXPECT_TRUE(brigade.IsOnPlate(&stoodOn));
    EXPECT_FALSE(brigade.IsOnPlate(&elsewhere));
    // The plates are locals while the brigade belongs to the fixture, so forgetting the plate also
    // drops the brigade's pointer to it before it goes out of scope.
    brigade.ForgetPlate(&stoodOn);
    EXPECT_FALSE(brigade.IsOnPlate(&stoodOn));
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldShareTheMergedGeneralsManWhenCachingItsHolder)
{
    // Either may be cached when the general joins; the other follows.
    struct Case
    {
        bool holderCached;
        bool generalCached;
    };
    // The four rows cover each mix of cached and uncached. When just one side is cached, joining
    // caches the other, so the two agree before Cache is called on the holder.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        const std::string name = std::string(c.holderCached ? "cached" : "uncached") + " holder, " +
                                 (c.generalCached ? "cached" : "uncached") + " general";
        RMBrigade& holder = Brigade(*m_warband, Blue, 3, c.holderCached);
        RMBrigade& general = Brigade(*m_captain, Blue, 1, c.generalCached);
        holder.AddGeneral(&general);
        ASSERT_TRUE(general.IsAttachedGeneral()) << name;
        ASSERT_EQ(4u, holder.units.size()) << name << ": the general's man joins the holder's";
        EXPECT_EQ(m_captainUnit, holder.units.front().unitType) << name << ": in the front place";
        EXPECT_EQ(1u, general.units.size()) << name << ": the general keeps its own entry";
        EXPECT_EQ(c.holderCached || c.generalCached, holder.IsCached() && general.IsCached()) << name;

        // Cache is called even where the holder is cached already. It must then change nothing,
        // because the checks below want the same four entries in all four rows.
        holder.Cache();
        ASSERT_TRUE(holder.IsCached()) << name;
        EXPECT_TRUE(general.IsCached()) << name;
        RMEntityUnit* shared = general.units.front().Live();
        ASSERT_NE(nullptr, shared) << name;
        EXPECT_EQ(m_captainUnit, shared->GetType()) << name;
        // Both entry lists point at one live unit, and that unit names the holder as its brigade.
        // A second unit made for the general would leave two men standing where one is meant, and
        // moving or killing one would not reach the other.
        EXPECT_EQ(shared, holder.units.front().Live()) << name << ": one man for both";
        EXPECT_EQ(&holder, shared->GetBrigade()) << name;
        // Caching through the general caches nothing twice.
        general.Cache();
        EXPECT_EQ(shared, general.units.front().Live()) << name;
        EXPECT_EQ(4u, holder.units.size()) << name;
    }
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldRefuseToCacheAHolderThatLostItsGeneralsMan)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
    RMBrigade& general = Brigade(*m_captain, Blue, 1, false);
    holder.AddGeneral(&general);
    // The general's man sits in the front place, so erasing the first entry removes him and leaves
    // the three warriors. Cache then finds an attached general with no matching entry in the
    // holder, and throws instead of making a man up.
    holder.units.erase(holder.units.begin());
    EXPECT_EQ("Unable to cache merged general. Unit not found.", ErrorOf([&] { holder.Cache(); }));
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldGiveTheGeneralsManBackWhenItLeaves)
{
    for (const bool cached : {false, true})
    {
        const char* name = cached ? "cached" : "uncached";
        RMBrigade& holder = Brigade(*m_warband, Blue, 3, cached);
        RMBrigade& general = Brigade(*m_captain, Blue, 1, cached);
        holder.AddGeneral(&general);
        RMEntityUnit* man = general.units.front().Live();
        // The man is moved away from the holder, so the position check can tell whose place the
        // general took. A cached general comes out at (12, 11), where his man stands; an uncached
        // one takes the holder's position.
        if (cached)
            man->position = VX5Vector(12.0f, 11.0f);

        holder.RemoveGeneral(general.GetID());
        EXPECT_FALSE(general.IsAttachedGeneral()) << name;
        EXPECT_TRUE(holder.contents.empty()) << name;
        ASSERT_EQ(3u, holder.units.size()) << name;
        for (const RMBrigade::UnitEntry& entry : holder.units)
            EXPECT_EQ(m_warrior, entry.unitType) << name << ": only the holder's own men stay";
        ASSERT_EQ(1u, general.units.size()) << name;
        EXPECT_EQ(man, general.units.front().Live()) << name;
        const VX5Vector expected = cached ? VX5Vector(12.0f, 11.0f) : holder.pos;
        EXPECT_FLOAT_EQ(expected.x, general.pos.x) << name << ": it stands where its man or its holder stood";
        EXPECT_FLOAT_EQ(expected.y, general.pos.y) << name;
        if (cached)
        {
            EXPECT_EQ(&general, man->GetBrigade()) << name << ": the man is the general's again";
        }
    }
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldBeTakenInAgainByItsOwnHolderWhenAGeneralLeaves)
{
    // The same steps run for a city and for a ship as the outer holder, reached through their
    // common base. They differ in the supplies: the city's stock rises by the holder's 3, the
    // ship's stays as it was.
    for (const bool inCity : {true, false})
    {
        const char* name = inCity ? "city" : "ship";
        RMCity& city = City(Blue, VX5Vector(5.0f, 6.0f));
        RMBrigade& ship = Brigade(*m_fleet, Blue, 2, false, VX5Vector(25.0f, 10.0f));
        RMCmdObject& outer = inCity ? static_cast<RMCmdObject&>(city) : static_cast<RMCmdObject&>(ship);
        RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
        RMBrigade& other = Brigade(*m_warband, Blue, 2, false);
        RMBrigade& general = Brigade(*m_captain, Blue, 1, false);
        holder.AddGeneral(&general);
        // The holder enters first and the other brigade second. Since a brigade taken in goes to
        // the end of the contents, finding the holder last afterwards shows that it was let out
        // and taken in anew, and a count of two shows that the old entry went.
        outer.AddGeneral(&holder);
        outer.AddGeneral(&other);
        // The supplies are given after the holder has entered, and the outer stock is read after
        // that, so the 3 in the city's total can come from nothing but the second taking in.
        holder.cargo[RMCmdObject::CargoSupplies].amount = 3.0f;
        const float before = outer.cargo[RMCmdObject::CargoSupplies].amount;

        holder.RemoveGeneral(general.GetID());
        EXPECT_EQ(&outer, holder.containerLink.Get()) << name;
        ASSERT_EQ(2u, outer.contents.size()) << name << ": held once, not twice";
        EXPECT_EQ(&holder, outer.contents.back().Get()) << name << ": taken in again, so last";
        EXPECT_EQ(nullptr, general.containerLink.Get()) << name << ": the general is not handed on";
        // A city keeps the supplies of what it takes in; a ship only carries.
        EXPECT_FLOAT_EQ(before + (inCity ? 3.0f : 0.0f), outer.cargo[RMCmdObject::CargoSupplies].amount) << name;
        EXPECT_EQ(3u, holder.units.size()) << name;
    }
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldRefuseToLetAGeneralGoWhoseCacheDiffersFromTheHolders)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
    RMBrigade& general = Brigade(*m_captain, Blue, 1, false);
    holder.AddGeneral(&general);
    // The flag is set directly, without caching, to bring about a mismatch that AddGeneral and
    // Cache would not leave. RemoveGeneral has to notice it before it touches anything: the four
    // entries and the attachment must survive the error.
    general.SetFlag(RMBrigade::FlagCached, true);
    EXPECT_EQ("Error removing general from brigade. General and brigade cache status doesn't match.",
              ErrorOf([&] { holder.RemoveGeneral(general.GetID()); }));
    EXPECT_EQ(4u, holder.units.size()) << "nothing taken";
    EXPECT_TRUE(general.IsAttachedGeneral());
    // The flag goes back to the truth, so that the fixture does not take down a general marked as
    // cached that has no live man.
    general.SetFlag(RMBrigade::FlagCached, false);
}

// The holder is cached and the generals are not, so joining caches both and the entries grow from
// 3 to 5. Detaching has to sort each man back to his own general, as two entries of the same unit
// type cannot be told apart by type alone.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldTakeEveryGeneralsManBackWhenDetachingThem)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, true);
    RMBrigade& first = Brigade(*m_captain, Blue, 1, false);
    RMBrigade& second = Brigade(*m_captain, Blue, 1, false);
    holder.AddGeneral(&first);
    holder.AddGeneral(&second);
    ASSERT_EQ(5u, holder.units.size());

    const std::list<RMCmdObject::Link> released = holder.DetachGenerals();
    EXPECT_EQ(2u, released.size());
    ASSERT_EQ(3u, holder.units.size());
    for (const RMBrigade::UnitEntry& entry : holder.units)
        EXPECT_EQ(m_warrior, entry.unitType);
    for (const RMBrigade* general : {&first, &second})
    {
        ASSERT_NE(nullptr, general->units.front().Live());
        EXPECT_EQ(general, general->units.front().Live()->GetBrigade());
    }
}

// A ship holds the general as a passenger: the container link is set and cleared as in a merge,
// but the ship's two entries stay two. That is the difference from a warband, whose entry list
// takes the man in.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldCarryAGeneralAboardAShipWithoutTakingItsMan)
{
    RMBrigade& ship = Brigade(*m_fleet, Blue, 2, false, VX5Vector(25.0f, 10.0f));
    RMBrigade& general = Brigade(*m_captain, Blue, 1, false);
    ship.AddGeneral(&general);
    EXPECT_EQ(&ship, general.containerLink.Get());
    EXPECT_EQ(2u, ship.units.size());
    ship.RemoveGeneral(general.GetID());
    EXPECT_EQ(nullptr, general.containerLink.Get());
    EXPECT_EQ(2u, ship.units.size());
}
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldTakeAMergedGeneralOutOfItsGroupAndPutItsManFirst)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, true);
    RMBrigade& general = Brigade(*m_captain, Blue, 1, true);
    RMBrigade& leader = Brigade(*m_warband, Blue, 0, false);
    leader.dummy = true;
    RMBrigade& other = Brigade(*m_warband, Blue, 2, false);
    // The group is a chain: the leader, the general behind it, and the other brigade to the
    // general's right. The other one reaches its leader through the general, so taking the general
    // out has to join the remaining ends or the other would lose its group.
    leader.formationManager.Link(RMFormationManager::behind, 0, general.GetAnchorLink());
    general.formationManager.Link(RMFormationManager::right, 0, other.GetAnchorLink());
    // Each member's present local formation is copied as its group target, so both have a
    // formation for their place before the merge changes the group.
    for (RMBrigade* member : {&general, &other})
        member->formationManager.CopyFormation(RMFormationManager::GroupTarget,
                                               member->GetActualPosType(RMFormationManager::LocalTarget));

    holder.AddGeneral(&general);
    EXPECT_FALSE(general.IsInGroup(0));
    EXPECT_EQ(&leader, other.GetGroupLeader(0)) << "the rest of the group stays";
    RMEntityUnit* man = general.units.front().Live();
    ASSERT_NE(nullptr, man);
    EXPECT_EQ(man, holder.units.front().Live());
    EXPECT_EQ(0u, man->formationSlot) << "the general's man takes the first place";
    // Slot 0 belongs to one man. If a warrior kept it after the general's man took it, two men
    // would be sent to the same place in the formation.
    for (auto entry = std::next(holder.units.begin()); entry != holder.units.end(); ++entry)
        EXPECT_NE(0u, entry->Live()->formationSlot);
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldRefuseToMergeABrigadeThatIsNoGeneral)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
    RMBrigade& other = Brigade(*m_warband, Blue, 2, false);
    EXPECT_EQ("Error trying to add non-general (" + std::to_string(other.GetID()) + ", warband) to a brigade (" +
                  std::to_string(holder.GetID()) + ", warband).",
              ErrorOf([&] { holder.AddGeneral(&other); }));
    // The refusal comes before any link is made, so the rejected brigade is still free to be used
    // elsewhere.
    EXPECT_EQ(nullptr, other.containerLink.Get());
}

// The three values are all different, so a mix-up would show: the general leaves with the holder's
// stamina of 0.4 but keeps its own morale of 0.9, not the holder's 0.3.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldHandTheHoldersStaminaToDetachedGeneralsButNotItsMorale)
{
    RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
    RMBrigade& general = Brigade(*m_captain, Blue, 1, false);
    holder.AddGeneral(&general);
    holder.stamina = 0.4f;
    holder.morale = 0.3f;
    general.morale = 0.9f;
    const std::list<RMCmdObject::Link> released = holder.DetachGenerals();
    ASSERT_EQ(1u, released.size());
    EXPECT_FLOAT_EQ(0.4f, general.stamina);
    EXPECT_FLOAT_EQ(0.9f, general.morale);
    EXPECT_EQ(3u, holder.units.size());
    EXPECT_TRUE(holder.DetachGenerals().empty()) << "nothing more to let go";
}

} // namespace

// Slaves left unguarded grow restless a day's share of the rebel days at a time; a guard of their
// captors in reach calms them. Captives, flocks, beaten brigades and other sides guard nobody.
TEST_F(RMBrigadeOrdersAtWorkTest, ShouldGrowRestlessWithoutAGuardOfItsCaptorsInReach)
{
    const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>rebellion</type>");
    const RMEntityBuffType rebellion(App(), node.get());
    const auto rebelDays = static_cast<size_t>(RMRuleConstantIndex("constbrigaderebeldays"));
    // The rule constants are global to the test program, so the old value is kept and put back at
    // the end. The checks in the loop are EXPECTs, which do not leave the test when they fail, so
    // the restoring line is still reached.
    const float savedDays = g_ruleConstants[rebelDays];
    g_ruleConstants[rebelDays] = 20.0f;
    m_warband->consts[RMBrigadeType::ConstViewRange] = 10.0f;
    enum class Guard
    {
        None,
        Captors,
        OtherSide,
        Routing,
        Captive,
    };
    struct Case
    {
        const char* name;
        Guard guard;
        float morale;
        bool restless;
    };
    // Two days of twenty are a tenth. From 0.2, slaves without a proper guard rise to 0.3 and
    // guarded ones sink to 0.1, so for them a rising morale means growing unrest. A guard counts
    // when it is of the slaves' own faction here and is neither routing nor captive itself.
    for (const Case& c : {Case{"alone", Guard::None, 0.3f, true}, Case{"guarded", Guard::Captors, 0.1f, false},
                          Case{"another side near", Guard::OtherSide, 0.3f, true},
                          Case{"a routed guard", Guard::Routing, 0.3f, true},
                          Case{"other captives near", Guard::Captive, 0.3f, true}})
    {
        RMBrigade& slaves = Brigade(*m_warband, Red, 3, false, VX5Vector(10.0f, 10.0f));
        slaves.captiveState = RMBrigade::CaptiveSlave;
        slaves.morale = 0.2f;
        // The threshold is far above the 0.3 the slaves can reach, so they grow restless without
        // rising in revolt, and the state check at the end still finds them slaves.
        slaves.rebelThreshold = 0.9f;
        slaves.centre = slaves.pos;
        slaves.UpdateTerrainCell();
        if (c.guard != Guard::None)
        {
            RMBrigade& guard = Brigade(*m_warband, c.guard == Guard::OtherSide ? Blue : Red, 2, false,
                                       VX5Vector(12.0f, 10.0f));
            if (c.guard == Guard::Routing)
                guard.captiveState = RMBrigade::CaptiveRouting;
            if (c.guard == Guard::Captive)
                guard.captiveState = RMBrigade::CaptiveSlave;
            // The guard is entered in the world's patches at its position, 2 away from the slaves
            // and within their view range of 10. In the rows that expect unrest, then, distance is
            // not the reason that it fails to count.
            guard.UpdateWorldPatches(guard.pos.x, guard.pos.y, false);
        }
        // The stamp marks the start of the span that the morale update measures. It has to come
        // before the clock moves on, so that the update sees just the two days added next.
        slaves.StampUpdateTime();
        AdvanceDays(2.0f);
        slaves.UpdateSlaveMorale();
        EXPECT_NEAR(c.morale, slaves.morale, 1e-5f) << c.name << ": two days of twenty";
        EXPECT_EQ(c.restless, (slaves.buffMask & (1u << 24)) != 0) << c.name;
        EXPECT_FLOAT_EQ(0.0f, slaves.moraleTimer) << c.name;
        EXPECT_EQ(RMBrigade::CaptiveSlave, slaves.captiveState) << c.name << ": below its threshold";
        // The brigades go at the end of each case, so a guard cannot calm the slaves of the next
        // one. It also removes them before the local rebellion buff type, which restless slaves
        // may refer to, is destroyed.
        m_made.clear();
    }
    g_ruleConstants[rebelDays] = savedDays;
}
