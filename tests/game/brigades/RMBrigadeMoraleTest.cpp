// Tests of a brigade's morale: its target, its drift over time, the holding of its front and which enemies count as significant.
#include "game/brigades/RMBrigade.h"

#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace
{
// A holder of a kind (a city, a fort, another brigade's stand-in).
class KindHolder : public HoldingObject
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it itself; the
    // call inside HoldingObject's constructor is not used.
    KindHolder(RMApp* application, uint32_t kind) : RMWorldObject(application), HoldingObject(application), m_kind(kind)
    {
    }
    // Falls back to the command object's answer, so the holder still passes as the general kinds
    // beside its own.
    bool IsKindOf(uint32_t kind) const override { return kind == m_kind || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return m_kind; }

private:
    uint32_t m_kind;
};

/*
 Brigades of the type "soldiers" (melee damage, they eat and use morale, no "alwaysswarm"), one
 unit a point of strength. Morale heals 0.2 a day and starving costs 0.1 a day; a heroics bonus
 is worth 0.4 and a shrine's blessing 0.3. The brigade's update is one day ago.
*/
class RMBrigadeMorale : public RMCmdObjectHoldingFixture
{
protected:
    RMBrigadeMorale()
    {
        // The reset comes first, because it would wipe the four values set after it.
        RMResetGameRules();
        SetRule("constmoralehealrate", 0.2f);
        // Negative, since it is added to morale: a starving day takes 0.8 to 0.7.
        SetRule("constmoralelowsupplybuff", -0.1f);
        SetRule("constmoraleheroicsbuff", 0.4f);
        SetRule("constmoraleshrinebuff", 0.3f);
        // With a day of 1000 milliseconds, Advance(1000) in Soldiers is exactly one day, so the
        // daily rates can be read straight off the expected values.
        Game().GetGameTime().SetMsecInDay(1000.0f);
        soldierType = Define(AIEntities(*App()), "soldiers", RMBrigadeType::SubclassNone, true);
        // Starts off for the whole fixture; the test of the swarming type turns it on before it
        // makes its brigade.
        soldierType->alwaysswarm = false;
        soldierType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        // The same weight for each threat class makes strength follow the unit count: 5 units
        // against 10 is half as strong. The table is shared between tests, so the destructor sets
        // it back to zero.
        std::fill(RMAIGoal::GetGameThreatTable(), RMAIGoal::GetGameThreatTable() + RMAIGoal::ThreatClassCount, 1.0f);
        // The mask is static and collects bits, so whatever the setup raised is cleared before a
        // test looks at it.
        RMCmdObject::SetRefreshMask(0);
    }
    // The order matters: the brigades go first, while the holders they may stand in still exist.
    // Then the holders leave the game's pile list, and last they are destroyed.
    ~RMBrigadeMorale() override
    {
        std::fill(RMAIGoal::GetGameThreatTable(), RMAIGoal::GetGameThreatTable() + RMAIGoal::ThreatClassCount, 0.0f);
        RMCmdObject::SetRefreshMask(0);
        m_brigades.clear();
        // The list keeps plain addresses, so the entries must be out before the holders are freed,
        // or it would point at dead objects.
        for (const auto& entry : m_kindHolderEntries)
            Game().GetCargoPiles().erase(entry);
        m_kindHolders.clear();
        RMResetGameRules();
    }
    // Writes into the global constants by name. The value stays for later brigades and tests until
    // RMResetGameRules is called.
    static void SetRule(std::string_view name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // A soldier brigade of that many units and that morale, fed, its update a day ago.
    RMBrigade& Soldiers(uint32_t units, float morale)
    {
        RMBrigade& brigade = Free(*soldierType, units);
        brigade.morale = morale;
        // Standing where it is going.
        brigade.speed = 0.0f;
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 50.0f;
        // The stamp must come before the clock moves on, otherwise no time would have passed for
        // the update. A second call in the same test advances the clock again, leaving the first
        // brigade two days behind.
        brigade.StampUpdateTime();
        Game().GetGameTime().Advance(1000.0f);
        return brigade;
    }
    // The fixture owns the holder. The reference stays good when more are added, because the
    // vector moves its pointers and not the holders.
    KindHolder& HolderOf(uint32_t kind, float supplies)
    {
        m_kindHolders.push_back(std::make_unique<KindHolder>(App(), kind));
        KindHolder& holder = *m_kindHolders.back();
        holder.AssignID(0xFFFF, 0x10000);
        holder.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        // In the game's pile list, so that links find it.
        m_kindHolderEntries.push_back(Game().GetCargoPiles().push_back(&holder));
        return holder;
    }
    // Empties the brigade's own stock only; a holder with supplies, or a city or fort, can still
    // keep it from starving.
    void Starve(RMBrigade& brigade) { brigade.cargo[RMCmdObject::CargoSupplies].amount = 0.0f; }

    RMBrigadeType* soldierType = nullptr;
    std::vector<std::unique_ptr<KindHolder>> m_kindHolders;
    // Positions in the game's pile list, kept so that the destructor can erase exactly these
    // entries.
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_kindHolderEntries;
};

struct DriftCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    float morale;
    // Changes the fed, quiet brigade just before its update. It takes the base fixture because the
    // derived one is declared further down; AsDrift gets back to it.
    std::function<void(RMBrigadeMorale&, RMBrigade&)> arrange;
    // Morale after a single update that covers one day.
    float expected;
};

// Public forwarders to the protected helpers, since the case lambdas stand outside the class and
// could not call those.
class RMBrigadeMoraleDrift : public RMBrigadeMorale, public testing::WithParamInterface<DriftCase>
{
public:
    void Starving(RMBrigade& brigade) { Starve(brigade); }
    KindHolder& Holder(uint32_t kind, float supplies) { return HolderOf(kind, supplies); }
    void Put(RMCmdObject& holder, RMBrigade& brigade) { Hold(holder, brigade); }
    // Moves the brigade to faction 1 and gives its type a daily cost of 10 that the faction cannot
    // pay. The type is shared, so other soldiers made in the same test would cost as much.
    RMBrigade& Unpaid(RMBrigade& brigade)
    {
        RMEntityFaction& computer = *Game().GetFactions().at(1);
        brigade.faction = 1;
        soldierType->consts[RMBrigadeType::ConstCostPerDay] = 10.0f;
        computer.AddBrigade(brigade.gameListLink);
        computer.UpdateIncome();
        // Checks the premise of the unpaid cases: their quarter of the target, 0.25, is what a
        // wholly unpaid faction gives.
        EXPECT_FLOAT_EQ(1.0f, computer.GetUnpaidFraction());
        return brigade;
    }
};

TEST_P(RMBrigadeMoraleDrift, ShouldMoveMoraleOverTheDaysSinceTheLastUpdate)
{
    const DriftCase& c = GetParam();
    RMBrigade& brigade = Soldiers(10, c.morale);
    // Any value but zero will do, so that the check for zero below proves that the update reset
    // the timer.
    brigade.moraleTimer = 0.7f;
    // Has to follow Soldiers, which sets up supplies, morale and speed that a case may want to
    // overrule.
    c.arrange(*this, brigade);
    brigade.UpdateMorale();
    EXPECT_NEAR(c.expected, brigade.morale, 1e-5f);
    EXPECT_EQ(0.0f, brigade.moraleTimer);
}

using Fixture = RMBrigadeMorale;
// An unchecked downcast. It is valid because these lambdas are run by the drift test alone, which
// passes itself as the fixture.
auto AsDrift(RMBrigadeMorale& f) -> RMBrigadeMoraleDrift& { return static_cast<RMBrigadeMoraleDrift&>(f); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeMoraleDrift,
    testing::Values(
        DriftCase{"RebelJumpsToItsTarget", 0.2f,
                  [](Fixture&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRebel); }, 1.0f},
        DriftCase{"FlagJumpsToItsTarget", 0.2f, [](Fixture&, RMBrigade& b) { b.SetFlag(0x80, true); }, 1.0f},
        DriftCase{"HealsWhenQuiet", 0.5f, [](Fixture&, RMBrigade&) {}, 0.7f},
        DriftCase{"HealsNoFurtherThanItsTarget", 0.9f, [](Fixture&, RMBrigade&) {}, 1.0f},
        DriftCase{"AttackedInMeleeLatelyDoesNotHeal", 0.5f, [](Fixture&, RMBrigade& b) { b.meleeTimer = 0.3f; },
                  0.5f},
        DriftCase{"AttackedByMissilesLatelyDoesNotHeal", 0.5f, [](Fixture&, RMBrigade& b) { b.missileTimer = 0.3f; },
                  0.5f},
        DriftCase{"AttackedLongerAgoHeals", 0.5f, [](Fixture&, RMBrigade& b) { b.meleeTimer = 0.6f; }, 0.7f},
        DriftCase{"StarvingInTheField", 0.8f, [](Fixture& f, RMBrigade& b) { AsDrift(f).Starving(b); }, 0.7f},
        DriftCase{"StarvingDownToNothing", 0.05f, [](Fixture& f, RMBrigade& b) { AsDrift(f).Starving(b); }, 0.0f},
        DriftCase{"StarvingBelowItsTargetDoesNotHeal", 0.5f, [](Fixture& f, RMBrigade& b) { AsDrift(f).Starving(b); },
                  0.4f},
        DriftCase{"EmptyInAFedCityHeals", 0.5f,
                  [](Fixture& f, RMBrigade& b) {
                      AsDrift(f).Starving(b);
                      // The city has no supplies of its own, yet the brigade heals to 0.7: being
                      // in a city is enough.
                      AsDrift(f).Put(AsDrift(f).Holder(RMWorldObject::KindCity, 0.0f), b);
                  },
                  0.7f},
        DriftCase{"EmptyInAnEmptyFortHeals", 0.5f,
                  [](Fixture& f, RMBrigade& b) {
                      AsDrift(f).Starving(b);
                      // A fort counts like a city here, even with an empty store.
                      AsDrift(f).Put(AsDrift(f).Holder(RMWorldObject::KindFort, 0.0f), b);
                  },
                  0.7f},
        DriftCase{"EmptyInAFedCarrierHeals", 0.5f,
                  [](Fixture& f, RMBrigade& b) {
                      AsDrift(f).Starving(b);
                      // For other kinds of holder the stock decides; 5 is enough to feed the 10
                      // units.
                      AsDrift(f).Put(AsDrift(f).Holder(RMWorldObject::KindCargoPile, 5.0f), b);
                  },
                  0.7f},
        DriftCase{"EmptyInAnEmptyCarrierStarves", 0.5f,
                  [](Fixture& f, RMBrigade& b) {
                      AsDrift(f).Starving(b);
                      // A stock of 0.1 is too little for the 10 units, so the day costs 0.1 and
                      // morale falls to 0.4.
                      AsDrift(f).Put(AsDrift(f).Holder(RMWorldObject::KindCargoPile, 0.1f), b);
                  },
                  0.4f},
        DriftCase{"UnpaidFallsTowardsAQuarterOfItsTarget", 0.3f, [](Fixture& f, RMBrigade& b) { AsDrift(f).Unpaid(b); },
                  0.25f},
        DriftCase{"UnpaidAboveItsTargetFalls", 1.0f, [](Fixture& f, RMBrigade& b) { AsDrift(f).Unpaid(b); }, 0.9f},
        DriftCase{"CapturedFallsTowardsHalf", 1.0f, [](Fixture&, RMBrigade& b) { b.captorFaction = 1; }, 0.9f}),
    [](const testing::TestParamInfo<DriftCase>& info) { return info.param.name; });

// Starving must not matter either: one day of healing would reach 0.3 and one of starving 0, but
// the update goes straight to 1.
TEST_F(RMBrigadeMorale, ShouldJumpToItsTargetForATypeWithoutMorale)
{
    soldierType->usemorale = false;
    RMBrigade& brigade = Soldiers(10, 0.1f);
    Starve(brigade);
    brigade.UpdateMorale();
    EXPECT_EQ(1.0f, brigade.morale);
}

TEST_F(RMBrigadeMorale, ShouldTendToItsTargetByCaptorHeroicsAndBlessing)
{
    RMBrigade& brigade = Soldiers(10, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, brigade.GetTargetMorale());
    brigade.captorFaction = 1;
    EXPECT_FLOAT_EQ(0.5f, brigade.GetTargetMorale()) << "a captive's base";
    // The captor has to be cleared again, or the base for the next check would still be 0.5
    // instead of 1.
    brigade.captorFaction = RMCmdObject::NoFaction;
    brigade.skillLevels[2] = 4;
    // The heroics bonus is added on top of the full base, and the sum is not cut off at 1.
    EXPECT_FLOAT_EQ(1.0f + brigade.GetSkillBonus(2) * 0.4f, brigade.GetTargetMorale());
}

TEST_F(RMBrigadeMorale, ShouldRefreshTheStatusOfASelectedBrigadeOnlyWhenItsPercentChanges)
{
    RMBrigade& brigade = Soldiers(10, 0.5f);
    // The refresh is about what the player has selected, so the brigade must be selected for the
    // bit to be raised.
    brigade.selected = 1;
    brigade.UpdateMorale();
    // One day of healing takes morale from 0.5 to 0.7, so the percent changes from 50 to 70.
    EXPECT_EQ(RMCmdObject::RefreshStatus, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshStatus);
    // The bit stays set until it is cleared, and would otherwise hide the result of the second
    // update.
    RMCmdObject::SetRefreshMask(0);
    brigade.morale = 1.0f;
    brigade.UpdateMorale();
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshStatus) << "already at its target";
}

// At 30 of 40 units a casualty costs 2.5/40, or 0.0625; at 10 of 40 it costs 5/40, or 0.125. The
// emptier the brigade, the harder it takes the next loss.
TEST_F(RMBrigadeMorale, ShouldLoseMoraleByCasualtyAsItEmpties)
{
    for (const auto& [units, loss] : {std::pair{30u, 2.5f / 40.0f}, std::pair{10u, 5.0f / 40.0f}})
    {
        RMBrigade& brigade = Soldiers(units, 1.0f);
        soldierType->basenumunits = 40;
        EXPECT_FLOAT_EQ(loss, brigade.GetMoraleLossPerCasualty()) << units;
    }
}

// The holding of the front, for a brigade at the origin facing +y, in contact now.
struct FrontCase
{
    std::string name;
    // Runs after both brigades are placed and in contact, so a case changes only what sets it
    // apart.
    std::function<void(RMBrigade& own, RMBrigade& enemy)> arrange;
    bool holds;
};

class RMBrigadeHoldFront : public RMBrigadeMorale, public testing::WithParamInterface<FrontCase>
{
};

// The default arrangement loses the front: an equal enemy stands at the side. The cases that hold
// differ from it in the one thing that saves the front.
TEST_P(RMBrigadeHoldFront, ShouldHoldOrLoseItsFront)
{
    RMBrigade& own = Soldiers(10, 1.0f);
    own.SetFlag(RMBrigade::FlagCached, true);
    own.pos = VX5Vector(0.0f, 0.0f);
    own.dir = VX5Vector(0.0f, 1.0f);
    // Half a day ago is within the day that counts as contact, but too long ago to be close
    // contact.
    own.meleeTimer = 0.5f;
    RMBrigade& enemy = Soldiers(10, 1.0f);
    enemy.faction = 1;
    // At right angles to the facing (0, 1), so the enemy is neither ahead nor behind.
    enemy.centre = VX5Vector(5.0f, 0.0f);
    own.engagedBy[enemy.GetID()] = RMBrigade::Contact{enemy.gameListLink, 0.0f};
    GetParam().arrange(own, enemy);
    // Starts as held, so a lost front can only come from the update.
    own.holdsFront = true;
    own.UpdateHoldFront();
    EXPECT_EQ(GetParam().holds, own.holdsFront);
    // The day is stamped whether the front holds or not, which shows that the update also ran in
    // the cases that keep it.
    EXPECT_EQ(Game().GetGameTime().GetDay(), own.holdsFrontTime);
}

// An enemy to the side breaks the front from half the brigade's strength: 5 units against 10 do, 4
// do not. The point (1, 1.5) lies about 34 degrees off the facing and still counts as ahead.
// Without recent contact, uncached or routing, the brigade keeps its front although the equal
// enemy is still at its side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeHoldFront,
    testing::Values(
        FrontCase{"EqualEnemyAtRightAngles", [](RMBrigade&, RMBrigade&) {}, false},
        FrontCase{"EqualEnemyAhead", [](RMBrigade&, RMBrigade& e) { e.centre = VX5Vector(0.0f, 5.0f); }, true},
        FrontCase{"EnemyJustInsideTheFront", [](RMBrigade&, RMBrigade& e) { e.centre = VX5Vector(1.0f, 1.5f); }, true},
        FrontCase{"WeakEnemyAtRightAngles", [](RMBrigade&, RMBrigade& e) { e.SetUnitCount(4); }, true},
        FrontCase{"HalfAsStrongAtRightAngles", [](RMBrigade&, RMBrigade& e) { e.SetUnitCount(5); }, false},
        FrontCase{"NoContactWithinADay", [](RMBrigade& o, RMBrigade&) { o.meleeTimer = 2.0f; }, true},
        FrontCase{"NotCached", [](RMBrigade& o, RMBrigade&) { o.SetFlag(RMBrigade::FlagCached, false); }, true},
        FrontCase{"Routing", [](RMBrigade& o, RMBrigade&) { o.SetCaptiveState(RMBrigade::CaptiveRouting); }, true},
        FrontCase{"WaveringInCloseContact",
                  [](RMBrigade& o, RMBrigade& e) {
                      // Put ahead, where an enemy does not break the front, so that low morale is
                      // left as the cause.
                      e.centre = VX5Vector(0.0f, 5.0f);
                      o.meleeTimer = 0.01f;
                      o.morale = 0.2f;
                  },
                  false},
        FrontCase{"WaveringNotInCloseContact",
                  [](RMBrigade& o, RMBrigade& e) {
                      e.centre = VX5Vector(0.0f, 5.0f);
                      // The same low morale as in the case before, but with the last melee still
                      // at 0.5 days the front holds.
                      o.morale = 0.2f;
                  },
                  true}),
    [](const testing::TestParamInfo<FrontCase>& info) { return info.param.name; });

// No enemy is entered as engaged here; the swarming type and the fresh melee timer are enough to
// lose the front.
TEST_F(RMBrigadeMorale, ShouldLoseTheFrontOfASwarmingTypeInCloseContact)
{
    soldierType->alwaysswarm = true;
    RMBrigade& own = Soldiers(10, 1.0f);
    own.SetFlag(RMBrigade::FlagCached, true);
    own.meleeTimer = 0.01f;
    own.UpdateHoldFront();
    EXPECT_FALSE(own.holdsFront);
}

// Which brigades count as significant enemies of a brigade of 10 units.
struct EnemyCase
{
    std::string name;
    // Units of the other brigade; the one that asks has 10.
    uint32_t units;
    std::function<void(RMBrigade& other)> arrange;
    bool significant;
};

class RMBrigadeSignificantEnemy : public RMBrigadeMorale, public testing::WithParamInterface<EnemyCase>
{
};

TEST_P(RMBrigadeSignificantEnemy, ShouldWeighTheOtherBrigade)
{
    const EnemyCase& c = GetParam();
    RMBrigade& own = Soldiers(10, 1.0f);
    RMBrigade& other = Soldiers(c.units, 1.0f);
    other.faction = 1;
    // Comes after the faction is set, so that a case can put the other brigade back into faction
    // 0, the asking brigade's own.
    c.arrange(other);
    EXPECT_EQ(c.significant, own.IsSignificantEnemy(other));
}

// The limit is strict: 6 units against 10 count, 5 do not, whereas 5 are already enough to break a
// front. The cases from Moving on use 10 units, so strength would pass and the changed property
// alone rules them out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeSignificantEnemy,
    testing::Values(EnemyCase{"MoreThanHalfAsStrong", 6, [](RMBrigade&) {}, true},
                    EnemyCase{"HalfAsStrong", 5, [](RMBrigade&) {}, false},
                    EnemyCase{"WithoutUnits", 0, [](RMBrigade&) {}, false},
                    EnemyCase{"Moving", 10, [](RMBrigade& o) { o.speed = 2.0f; }, false},
                    EnemyCase{"OfTheSameFaction", 10, [](RMBrigade& o) { o.faction = 0; }, false},
                    EnemyCase{"ADummy", 10, [](RMBrigade& o) { o.dummy = true; }, false},
                    EnemyCase{"Routing", 10, [](RMBrigade& o) { o.SetCaptiveState(RMBrigade::CaptiveRouting); },
                              false},
                    EnemyCase{"Surrendered", 10,
                              [](RMBrigade& o) { o.SetCaptiveState(RMBrigade::CaptiveSurrendered); }, false}),
    [](const testing::TestParamInfo<EnemyCase>& info) { return info.param.name; });

TEST_F(RMBrigadeMorale, ShouldNotCountItselfItsContainerOrAHeldBrigade)
{
    RMBrigade& own = Soldiers(10, 1.0f);
    EXPECT_FALSE(own.IsSignificantEnemy(own));
    RMBrigade& carrier = Soldiers(20, 1.0f);
    carrier.faction = 1;
    // With 20 units of another faction the carrier would count; holding the asking brigade is what
    // excludes it.
    Hold(carrier, own);
    EXPECT_FALSE(own.IsSignificantEnemy(carrier)) << "its container";
    RMBrigade& free = Soldiers(10, 1.0f);
    RMBrigade& held = Soldiers(20, 1.0f);
    held.faction = 1;
    Hold(carrier, held);
    EXPECT_FALSE(free.IsSignificantEnemy(held));
    // The same carrier does count for a brigade that it does not hold.
    EXPECT_TRUE(free.IsSignificantEnemy(carrier));
}

// Half of no strength is zero, so a single unit is already more than that.
TEST_F(RMBrigadeMorale, ShouldCountAnyEnemyWithStrengthAgainstABrigadeWithout)
{
    RMBrigade& own = Soldiers(0, 1.0f);
    RMBrigade& other = Soldiers(1, 1.0f);
    other.faction = 1;
    EXPECT_TRUE(own.IsSignificantEnemy(other));
}
} // namespace
