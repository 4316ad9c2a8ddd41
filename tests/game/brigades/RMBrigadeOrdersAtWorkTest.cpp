// Tests of a brigade carrying out orders on its men and its ground: the "execute" order, crowding among the player's groups, the death a unit starts, what an attacker aims at, the plates it stands on, and caching with a merged general.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMPressurePlate.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class RMBrigadeOrdersAtWorkTest : public RMBrigadeLeavingFixture
{
protected:
    RMBrigadeOrdersAtWorkTest()
    {
        RMDefineCommandType(*App(), RMCommandDefinition("execute", "Execute", "Wardens"));
        m_fallen = DefineUnitType("fallen", "<mode><id>foot</id><action actiontype=\"Idle\"/>"
                                            "<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/></mode>");
        m_felled = DefineUnitType("felled", "<mode><id>foot</id><action actiontype=\"Idle\"/>"
                                            "<action actiontype=\"Dead\"/></mode>");
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>crowded</type>");
        m_crowded = std::make_unique<RMEntityBuffType>(App(), node.get());
        // The open ground goes into the region tree, as a map's regions do, for the near-region search.
        for (const std::unique_ptr<RMPathRegion>& region : Game().GetPathRegions())
            Game().GetOpenRegionTree().Insert(region->GetCenter(), region->GetRadius(), region.get());
    }
    // The brigades and their buffs go before the buff type does.
    ~RMBrigadeOrdersAtWorkTest() override { m_made.clear(); }
    static bool IsCrowded(const RMBrigade& brigade) { return (brigade.buffMask & (1u << CrowdedBuff)) != 0; }

    // Gives the brigade an "execute" order to carry out.
    RMEntityCommand& Execute(RMBrigade& brigade)
    {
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
        RMBrigade& brigade = Brigade(*m_warband, Red, 2, true, VX5Vector(x, 10.0f));
        brigade.centre = VX5Vector(x, 10.0f);
        brigade.radius = 10.0f;
        brigade.RefreshRegions();
        return brigade;
    }
    // The kind of the action the unit takes next, or of its current one when none is queued.
    static int32_t NextKind(const RMEntityUnit& unit)
    {
        const RMUnitAction* action = unit.nextAction != nullptr ? unit.nextAction : unit.currentAction;
        return action != nullptr ? action->type : -1;
    }

    static constexpr uint32_t CrowdedBuff = 30;
    RMEntityUnitType* m_fallen = nullptr;
    RMEntityUnitType* m_felled = nullptr;
    std::unique_ptr<RMEntityBuffType> m_crowded;
};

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
        RMBrigade& brigade = Crowder(4.0f);
        RMBrigade& other = Brigade(*m_warband, c.otherSide, 2, true, VX5Vector(4.0f + c.apart, 10.0f));
        other.centre = VX5Vector(4.0f + c.apart, 10.0f);
        other.radius = 10.0f;

        brigade.UpdateCrowding();
        EXPECT_EQ(c.crowded, IsCrowded(brigade)) << c.apart << " apart, score " << brigade.crowdScore;
        // The other group moves off: the buff goes at the next test.
        other.centre = VX5Vector(34.0f, 10.0f);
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
            VX5SRand(seed);
            const bool longDeath = type == &fallen && VX5Rand() % 100 >= 76;
            VX5SRand(seed);
            RMBrigade::StartDeathAction(unit);
            const int32_t expected = longDeath ? RMUnitAction::Dying : RMUnitAction::Dead;
            EXPECT_EQ(expected, NextKind(unit)) << type->GetSpec().typeName << " seed " << seed;
            (NextKind(unit) == RMUnitAction::Dying ? dyingSeen : deadSeen) += 1;
        }
    EXPECT_GT(dyingSeen, 0) << "some draws give the long death";
    EXPECT_GT(deadSeen, 40) << "a mode without it always dies at once";
}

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
            const RMEntityUnit* expected = target.units[static_cast<size_t>(VX5Rand()) % 4].Live();
            VX5SRand(seed);
            EXPECT_EQ(static_cast<const RMWorldObject*>(expected), target.ResolveTarget(requester))
                << (requester == nullptr ? "no requester" : "range 10") << ", seed " << seed;
        }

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
    brigade.ForgetPlate(&stoodOn);
    EXPECT_FALSE(brigade.IsOnPlate(&stoodOn));
}

TEST_F(RMBrigadeOrdersAtWorkTest, ShouldShareTheMergedGeneralsManWhenCachingItsHolder)
{
    RMEntityUnitType* captainUnit = DefineUnitType("captainunit", "<mode><id>foot</id><action actiontype=\"Idle\"/></mode>");
    captainUnit->general = true;
    RMBrigadeType& captain = DefineBrigadeType("captain", captainUnit);
    captain.subclass = RMBrigadeType::SubclassGeneral;
    for (const bool merged : {true, false})
    {
        RMBrigade& holder = Brigade(*m_warband, Blue, 3, false);
        RMBrigade& general = Brigade(captain, Blue, 1, false);
        holder.AddGeneral(&general);
        ASSERT_TRUE(general.IsAttachedGeneral());
        // Merging leaves the general's man among the holder's.
        if (merged)
            holder.AddUnit(RMBrigade::UnitEntry(captainUnit), true);

        if (!merged)
        {
            EXPECT_EQ("Unable to cache merged general. Unit not found.", ErrorOf([&] { holder.Cache(); }));
            continue;
        }
        holder.Cache();
        EXPECT_TRUE(holder.IsCached());
        EXPECT_TRUE(general.IsCached());
        ASSERT_EQ(4u, holder.units.size());
        RMEntityUnit* shared = general.units.front().Live();
        ASSERT_NE(nullptr, shared);
        EXPECT_EQ(captainUnit, shared->GetType());
        EXPECT_EQ(shared, holder.units.front().Live()) << "one man for both";
        // Caching through the general caches nothing twice.
        general.Cache();
        EXPECT_EQ(shared, general.units.front().Live());
    }
}
} // namespace
