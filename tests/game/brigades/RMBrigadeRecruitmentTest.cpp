// Tests of a brigade's recruitment rate, the join test, the notice variant, the casualty step and the side of a formation a point lies on.
#include "game/brigades/RMBrigade.h"

#include "RMBrigadeFieldFixture.h"
#include "RMBrigadeSiegeSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks what a brigade answers about recruiting, joining, special status, morale and the sides of
// a formation, by writing its fields directly and then calling one method on it. Tables that alter
// a brigade build a fresh one for each row, so no row inherits the state of the one before. Each
// of these brigades has a type of its own, reached through OwnType, so a case can change the type
// without touching other brigades. The base fixture supplies buff types, container links and saved
// rule constants; two fixtures derived from it add a fighting box and a pair of formations. Its
// teardown has a fixed order, because brigades, buffs and links refer to one another.
constexpr uint32_t HealingBuff = 11;

class RMBrigadeRecruitmentTest : public RMBrigadeFieldFixture
{
protected:
    RMBrigadeRecruitmentTest()
    {
        for (const char* kind : {"healingbuff", "moralebuff"})
        {
            // The node is freed at the end of each pass while the buff type made from it lives on
            // in m_buffTypes, so a buff type must not hold on to its node.
            const std::unique_ptr<VX5ConfigNode> node =
                VX5ConfigNode::FromXMLText(App(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), node.get()));
        }
    }
    // m_brigades is inherited, and the members of a derived class are destroyed before those of
    // its base. Left to the base, the brigades would outlive m_buffTypes, so they are cleared in
    // this body, which runs before any member goes.
    ~RMBrigadeRecruitmentTest() override
    {
        // The brigades let their buffs go before the buff types do.
        for (auto& brigade : m_brigades)
            if (brigade != nullptr)
                brigade->SetCurrentCommand(nullptr);
        Game().ClearUnits();
        m_brigades.clear();
        // The rule constants are global. Restoring them here, not at the end of a test body, also
        // covers a test that an ASSERT ends early.
        g_ruleConstants = m_savedRules;
        for (const auto& entry : m_entries)
            m_links.erase(entry);
    }

    // A brigade of faction 1 with room for 10 that takes 10 days to raise them all: one recruit
    // a day at the base rate.
    RMSelfTypedBrigade& Recruiting(uint32_t units = 5)
    {
        RMSelfTypedBrigade& brigade = Fighter(1, VX5Vector(5.0f, 5.0f), units);
        // Written to the brigade's own type, so a case may later change basenumunits or this value
        // for one brigade alone.
        brigade.OwnType().consts[RMBrigadeType::ConstRecruitDays] = 10.0f;
        return brigade;
    }
    // Gives a link to an object by entering it in the fixture's own list. The iterator is kept
    // because the destructor erases exactly these entries.
    RMCmdObject::Link LinkTo(RMCmdObject& object)
    {
        m_entries.push_back(m_links.push_back(&object));
        return RMCmdObject::Link(m_entries.back());
    }
    // Sets the held side only: nothing is recorded on the holder, which is enough for rules that
    // look from a brigade to its container.
    static void Hold(RMBrigade& held, RMBrigade& holder) { held.containerLink = holder.GetGameListLink(); }

    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
    // Copied while the fixture is constructed, before a test body can change a constant.
    decltype(g_ruleConstants) m_savedRules = g_ruleConstants;
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_links{nullptr};
    std::vector<VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>>::iterator> m_entries;
};
using Self = RMSelfTypedBrigade;
using Test = RMBrigadeRecruitmentTest;
} // namespace

// The rates are recruits a day against a base of 1.0: a tenth of it in the open, a quarter when
// camped and the whole of it with healing.
TEST_F(RMBrigadeRecruitmentTest, ShouldRecruitInTheFieldByCampHealingAndRecentAttack)
{
    struct Case
    {
        const char* name;
        std::function<void(Self&)> setUp;
        float rate;
    };
    // The values sit close to the limits. A campProgress of 0.99 still earns the open-field 0.1,
    // so only a finished camp counts. A meleeTimer of 0.1 stops recruiting and 0.2 no longer does.
    // With basenumunits at 0 the answer is a plain 0, not the result of a division by zero.
    for (const Case& c : {Case{"in the open", [](Self&) {}, 0.1f},
                          Case{"camped", [](Self& b) { b.campProgress = 1.0f; }, 0.25f},
                          Case{"half camped", [](Self& b) { b.campProgress = 0.99f; }, 0.1f},
                          Case{"healed", [](Self& b) { b.AddBuff(HealingBuff, 1.0f); }, 1.0f},
                          Case{"attacked 0.1 days ago", [](Self& b) { b.meleeTimer = 0.1f; }, 0.0f},
                          Case{"attacked 0.2 days ago", [](Self& b) { b.meleeTimer = 0.2f; }, 0.1f},
                          Case{"no room at all", [](Self& b) { b.OwnType().basenumunits = 0; }, 0.0f}})
    {
        RMSelfTypedBrigade& brigade = Recruiting();
        c.setUp(brigade);
        EXPECT_NEAR(c.rate, brigade.GetRecruitRate(), 1e-6f) << c.name;
    }
}

// Inside a holding the full base rate applies without camp or healer. Recent combat cuts it to a
// quarter and healing doubles what is left, so both together give 1.0 * 0.25 * 2 = 0.5.
TEST_F(RMBrigadeRecruitmentTest, ShouldRecruitInsideAHoldingByItsCombatAndHealing)
{
    struct Case
    {
        const char* name;
        float lastCombat;
        bool healing;
        float rate;
    };
    // The combat limit lies above 0.25 days and no higher than 0.5, where the full rate is back.
    for (const Case& c : {Case{"quiet", 10.0f, false, 1.0f}, Case{"in combat a quarter day ago", 0.25f, false, 0.25f},
                          Case{"in combat half a day ago", 0.5f, false, 1.0f},
                          Case{"quiet with a healer", 10.0f, true, 2.0f},
                          Case{"fighting with a healer", 0.25f, true, 0.5f}})
    {
        RMTestSiegeHolding city(App(), RMWorldObject::KindCity);
        city.lastCombat = c.lastCombat;
        // The buff goes on the holding, not on the brigade: a brigade inside profits from its
        // container's healing.
        if (c.healing)
            city.AddBuff(HealingBuff, 1.0f);
        RMSelfTypedBrigade& brigade = Recruiting();
        brigade.containerLink = LinkTo(city);
        EXPECT_NEAR(c.rate, brigade.GetRecruitRate(), 1e-6f) << c.name;
        // The holding is a local that dies at the end of this pass, while the brigade lives until
        // teardown. Clearing the link first keeps the brigade from pointing at a destroyed
        // container.
        brigade.containerLink = RMCmdObject::Link();
    }
}

TEST_F(RMBrigadeRecruitmentTest, ShouldRecruitNothingAboardAShipAndSlowerInOtherCarriers)
{
    RMSelfTypedBrigade& ship = Recruiting();
    // This flag on the carrier's type is all that separates the ship from the wagon below, which
    // is built the same way.
    ship.OwnType().waterunit = true;
    RMSelfTypedBrigade& aboard = Recruiting();
    Hold(aboard, ship);
    EXPECT_EQ(0.0f, aboard.GetRecruitRate());
    RMSelfTypedBrigade& wagon = Recruiting();
    RMSelfTypedBrigade& carried = Recruiting();
    Hold(carried, wagon);
    // A carrier on land stretches the time by half: 10 days become 15, so 10 recruits come at 10 /
    // 15 = 0.667 a day.
    EXPECT_NEAR(1.0f / 1.5f, carried.GetRecruitRate(), 1e-6f);
}

TEST_F(RMBrigadeRecruitmentTest, ShouldRecruitMoreSlowlyTheLessItsFactionPays)
{
    RMEntityFaction& computer = *Game().GetFactions().at(1);
    RMSelfTypedBrigade& brigade = Recruiting();
    // Measured before the brigade has a daily cost or stands in the faction's list, so it is the
    // open-field 0.1 that the unpaid rate of 0.025 is compared with.
    const float paid = brigade.GetRecruitRate();
    brigade.OwnType().consts[RMBrigadeType::ConstCostPerDay] = 10.0f;
    computer.AddBrigade(brigade.gameListLink);
    // Has to follow both the cost and AddBrigade, since the unpaid fraction checked next depends
    // on them.
    computer.UpdateIncome();
    // The premise of the test: with a fraction below 1 the divisor of 4 would not be the one to
    // expect.
    ASSERT_FLOAT_EQ(1.0f, computer.GetUnpaidFraction());
    EXPECT_NEAR(paid / 4.0f, brigade.GetRecruitRate(), 1e-6f) << "an army paid nothing takes four times as long";
    // Undoes AddBrigade, so that the faction does not still list the brigade when the fixture
    // destroys it.
    computer.RemoveBrigade(brigade.GetID());
}

// Pairs are tried in both orders where the two sides differ in kind, because CanJoin is asked of
// one brigade about the other and must not depend on which one asks.
TEST_F(RMBrigadeRecruitmentTest, ShouldJoinOnlyAGeneralWithAnArmedBrigadeOrTwoSmallSlaveBrigades)
{
    struct Side
    {
        uint32_t subclass;
        RMBrigade::BrigadeCaptiveState state;
        uint32_t units;
        int32_t faction;
    };
    struct Case
    {
        const char* name;
        Side a;
        Side b;
        bool joins;
    };
    const auto line = [](uint32_t units = 5) { return Side{RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, units, 1}; };
    const auto general = [] { return Side{RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, 1, 1}; };
    const auto slaves = [](uint32_t units) { return Side{RMBrigadeType::SubclassNone, RMBrigade::CaptiveSlave, units, 1}; };
    // The slave limit holds for each side and not for the sum: 39 and 39 make 78 and may join,
    // while 40 on either side is refused. For a general, the other brigade must be of the same
    // faction, in the normal state and not a catapult.
    for (const Case& c :
         {Case{"a general and a line", general(), line(), true}, Case{"a line and a general", line(), general(), true},
          Case{"two generals", general(), general(), false}, Case{"two lines", line(), line(), false},
          Case{"slaves of 39 and 39", slaves(39), slaves(39), true},
          Case{"slaves of 40 and 39", slaves(40), slaves(39), false},
          Case{"slaves of 39 and 40", slaves(39), slaves(40), false},
          Case{"a slave and a line", slaves(5), line(), false}, Case{"a line and a slave", line(), slaves(5), false},
          Case{"a general of another faction", general(), Side{RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, 5, 0},
               false},
          Case{"a general and a routing line", general(),
               Side{RMBrigadeType::SubclassNone, RMBrigade::CaptiveRouting, 5, 1}, false},
          Case{"a general and a catapult", general(), Side{RMBrigadeType::SubclassCatapult, RMBrigade::CaptiveNormal, 5, 1},
               false}})
    {
        std::vector<RMSelfTypedBrigade*> pair;
        for (const Side& side : {c.a, c.b})
        {
            RMSelfTypedBrigade& brigade = Fighter(side.faction, VX5Vector(5.0f, 5.0f));
            brigade.OwnType().subclass = side.subclass;
            brigade.captiveState = side.state;
            // Replaces whatever units the brigade was built with, so the count in the table is
            // exact. The entries carry only a unit type, as the test needs no live men.
            brigade.units.assign(side.units, RMBrigade::UnitEntry(m_unitType));
            pair.push_back(&brigade);
        }
        EXPECT_EQ(c.joins, pair[0]->CanJoin(*pair[1])) << c.name;
    }
    RMSelfTypedBrigade& alone = Fighter(1, VX5Vector(5.0f, 5.0f));
    EXPECT_FALSE(alone.CanJoin(alone));
    RMSelfTypedBrigade& fresh = Fighter(1, VX5Vector(5.0f, 5.0f));
    fresh.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    // A general beside a line is a pair the table above accepts, so it is this flag that brings
    // the refusal.
    fresh.SetFlag(RMWorldObject::FlagNewRecruit, true);
    EXPECT_FALSE(fresh.CanJoin(alone));
}

// The rules overlap, so their order shows in the cases that meet two of them: a name makes a line
// special, but not a general or a type of one man, and routing overrules being a captive.
TEST_F(RMBrigadeRecruitmentTest, ShouldTellASpecialBrigadeInTheOrderOfItsRules)
{
    struct Case
    {
        const char* name;
        std::function<void(Self&)> setUp;
        bool special;
    };
    // A captorFaction of 0 is a real captor, since faction 0 exists. Code that tests this field
    // for zero would miss that captive.
    for (const Case& c :
         {Case{"a plain line", [](Self&) {}, false}, Case{"a named line", [](Self& b) { b.name = 7; }, true},
          Case{"a named general",
               [](Self& b)
               {
                   b.name = 7;
                   b.OwnType().subclass = RMBrigadeType::SubclassGeneral;
               },
               false},
          Case{"a named line of one",
               [](Self& b)
               {
                   b.name = 7;
                   b.OwnType().basenumunits = 1;
               },
               false},
          Case{"slaves", [](Self& b) { b.captiveState = RMBrigade::CaptiveSlave; }, true},
          Case{"sheep", [](Self& b) { b.OwnType().subclass = RMBrigadeType::SubclassSheep; }, true},
          Case{"a captive", [](Self& b) { b.captorFaction = 0; }, true},
          Case{"a routing captive",
               [](Self& b)
               {
                   b.captorFaction = 0;
                   b.captiveState = RMBrigade::CaptiveRouting;
               },
               false}})
    {
        RMSelfTypedBrigade& brigade = Recruiting();
        c.setUp(brigade);
        EXPECT_EQ(c.special, brigade.IsSpecialBrigade()) << c.name;
    }
}

namespace
{
// A cached brigade of nine men in a 3 x 3 box that has lost a man of its front row, and its
// enemies.
class RMBrigadeCasualtyTest : public RMBrigadeRecruitmentTest
{
protected:
    RMBrigadeCasualtyTest()
    {
        // Set before any enemy is made, because Enemy counts its meeting times back from day 20.
        Game().GetGameTime().SetDay(20.0f);
        m_brigade = &Fighter(1, VX5Vector(5.0f, 5.0f), 9);
        m_brigade->Cache();
        StandInBox(*m_brigade, 9);
        // Three columns: three rows of three.
        m_brigade->formationManager.GetFormation(RMFormationManager::Current)->Resize(1.9f, 0);
        for (const RMBrigade::UnitEntry& entry : m_brigade->units)
            if (RMEntityUnit* unit = entry.Live())
                unit->sinceHit = 10.0f;
    }
    // An enemy of faction 0 at the morale that met the brigade that many days ago.
    RMSelfTypedBrigade& Enemy(float morale, float metAgo)
    {
        RMSelfTypedBrigade& enemy = Fighter(0, VX5Vector(5.0f, 8.0f), 5);
        enemy.morale = morale;
        // Entries are keyed by the enemy's id and store the day of the meeting, not its age: met
        // 0.05 days ago is stored as 19.95.
        m_brigade->engagedBy[enemy.GetID()] = {enemy.gameListLink, 20.0f - metAgo};
        return enemy;
    }
    // The live unit whose slot lies at the offset of the box, or null.
    RMEntityUnit* UnitAt(const VX5Vector& offset) const
    {
        const RMEntityFormation* box = m_brigade->formationManager.GetFormation(RMFormationManager::Current);
        for (const RMBrigade::UnitEntry& entry : m_brigade->units)
            if (RMEntityUnit* unit = entry.Live();
                unit != nullptr && VX5Vector::DistanceSquared(box->GetPos(unit->formationSlot).offset, offset) < 1e-6f)
                return unit;
        return nullptr;
    }
    RMSelfTypedBrigade* m_brigade = nullptr;
};
} // namespace

TEST_F(RMBrigadeCasualtyTest, ShouldLiftTheEnemiesMetLatelyAndRefillTheSlotEvenWithoutMoraleToLose)
{
    // Nine of ten: a loss costs 2.5 / 10; the enemies regain a third of it.
    m_brigade->morale = 0.0f;
    RMSelfTypedBrigade& lately = Enemy(0.5f, 0.05f);
    RMSelfTypedBrigade& long_ago = Enemy(0.5f, 0.1f);
    // A full gain would carry it to 0.95 + 0.083 = 1.033, past the target of 1.0.
    RMSelfTypedBrigade& content = Enemy(0.95f, 0.05f);
    RMSelfTypedBrigade& fleeing = Enemy(0.5f, 0.05f);
    fleeing.captiveState = RMBrigade::CaptiveRouting;

    const RMEntityFormation* box = m_brigade->formationManager.GetFormation(RMFormationManager::Current);
    // Finds the middle of the front row: the greatest y wins, and among equal y the x nearest the
    // centre. The tolerance of 1e-4 keeps rounding from splitting one row into several.
    VX5Vector front = box->GetPos(0).offset;
    for (uint32_t i = 0; i < box->GetNumPositions(); ++i)
        if (box->GetPos(i).offset.y > front.y + 1e-4f ||
            (std::fabs(box->GetPos(i).offset.y - front.y) < 1e-4f && std::fabs(box->GetPos(i).offset.x) < std::fabs(front.x)))
            front = box->GetPos(i).offset;
    RMEntityUnit* lost = UnitAt(front);
    ASSERT_NE(nullptr, lost);
    // Looks for the nearest man in the same column: equal x, a smaller y, and the greatest y among
    // those. Any other man stepping up would fail the last check.
    RMEntityUnit* behind = nullptr;
    for (const RMBrigade::UnitEntry& entry : m_brigade->units)
        if (RMEntityUnit* unit = entry.Live(); unit != nullptr && unit != lost)
        {
            const VX5Vector offset = box->GetPos(unit->formationSlot).offset;
            if (std::fabs(offset.x - front.x) < 1e-4f && offset.y < front.y &&
                (behind == nullptr || offset.y > box->GetPos(behind->formationSlot).offset.y))
                behind = unit;
        }
    ASSERT_NE(nullptr, behind) << "the box has a second row";
    // Remembered beforehand, since the call may change the slot of the fallen man.
    const uint32_t lostSlot = lost->formationSlot;
    // The man must already be dead when OnCasualty is called; the call deals with the consequences
    // of the loss.
    lost->hitPoints = 0.0f;

    m_brigade->OnCasualty(*lost);
    EXPECT_EQ(0.0f, m_brigade->morale);
    // The loss is 0.25 and a third of it 0.0833, so 0.5 rises to 0.5833. The enemy met 0.1 days
    // ago is already too late for it, and a routing enemy gains nothing however recent the
    // meeting.
    EXPECT_NEAR(0.5f + 0.25f / 3.0f, lately.morale, 1e-5f);
    EXPECT_FLOAT_EQ(0.5f, long_ago.morale);
    EXPECT_FLOAT_EQ(1.0f, content.morale) << "up to its target, no further";
    EXPECT_FLOAT_EQ(0.5f, fleeing.morale);
    EXPECT_EQ(lostSlot, behind->formationSlot) << "the man behind steps into the gap";
}

TEST_F(RMBrigadeCasualtyTest, ShouldLoseMoraleByHowFullTheBrigadeStands)
{
    struct Case
    {
        uint32_t units;
        float loss;
    };
    // Of ten: 6 and more stand at 2.5 / 10, 3 to 5 at 3.5 / 10, fewer at 5.0 / 10.
    for (const Case& c : {Case{9, 0.25f}, Case{6, 0.25f}, Case{5, 0.35f}, Case{3, 0.35f}, Case{2, 0.5f}})
    {
        RMSelfTypedBrigade& brigade = Recruiting(0);
        brigade.units.assign(c.units, RMBrigade::UnitEntry(m_unitType));
        EXPECT_NEAR(c.loss, brigade.GetMoraleLossPerCasualty(), 1e-6f) << c.units;
    }
    RMSelfTypedBrigade& empty = Recruiting(0);
    // With room for nobody there is no fullness to work out; the answer must be 0 and not a
    // division by zero.
    empty.OwnType().basenumunits = 0;
    EXPECT_EQ(0.0f, empty.GetMoraleLossPerCasualty());
}

TEST_F(RMBrigadeRecruitmentTest, ShouldTendToAHalfAsACaptiveAndHigherWithHeroicsAndAShrine)
{
    // Fixed values make the expected sums independent of the rules in force; the fixture's
    // destructor puts the old ones back.
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constmoraleheroicsbuff"))] = 0.4f;
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constmoraleshrinebuff"))] = 0.2f;
    RMSelfTypedBrigade& free = Recruiting();
    EXPECT_FLOAT_EQ(1.0f, free.GetTargetMorale());
    RMSelfTypedBrigade& captive = Recruiting();
    captive.captorFaction = 0;
    EXPECT_FLOAT_EQ(0.5f, captive.GetTargetMorale());
    RMSelfTypedBrigade& hero = Recruiting();
    hero.skillLevels[2] = 4;
    // The constant is scaled by the skill's bonus and added to the base: 1.0 + 0.4 * 1.0 = 1.4.
    // The target may thus exceed 1.
    EXPECT_FLOAT_EQ(1.4f, hero.GetTargetMorale()) << "heroics at the top: a bonus of 1.0";
    RMTestSiegeHolding shrine(App(), RMWorldObject::KindShrine);
    shrine.AddBuff(10, 1.0f);
    RMSelfTypedBrigade& pilgrims = Recruiting();
    pilgrims.containerLink = LinkTo(shrine);
    // The shrine's buff reaches the brigade through containerLink: 1.0 + 0.2 = 1.2.
    EXPECT_FLOAT_EQ(1.2f, pilgrims.GetTargetMorale());
    pilgrims.containerLink = RMCmdObject::Link();
}

namespace
{
// Two brigades standing apart, each in a box of nine (1.2 wide and deep, facing +x).
class RMBrigadeFormationSideTest : public RMBrigadeRecruitmentTest
{
protected:
    RMBrigadeFormationSideTest()
    {
        m_other = &Fighter(1, VX5Vector(5.0f, 5.0f));
        StandAt(*m_other, VX5Vector(5.0f, 5.0f), 9);
        // The tests ask about LocalTarget, so that formation needs the same box as the current
        // one.
        m_other->formationManager.CopyFormation(RMFormationManager::LocalTarget, RMFormationManager::Current);
        m_self = &Fighter(1, VX5Vector(15.0f, 15.0f));
    }
    // The point at (forward, across) of the middle of the other's formation, in its own frame.
    VX5Vector Around(float forward, float across) const
    {
        const RMEntityFormation* box = m_other->GetFinalTargetFormation();
        // Positions are measured from the front edge, so half the length backwards leads to the
        // middle. Facing and side come from the formation itself, which keeps the cases free of
        // world directions.
        VX5Vector middle;
        m_other->GetFormationPos(middle, RMFormationManager::LocalTarget, 0, -box->GetLength() / 2.0f, 0.0f, nullptr,
                                 nullptr);
        VX5Vector facing;
        m_other->GetFormationDir(facing, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr);
        VX5Vector side;
        m_other->GetFormationSide(side, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr);
        return middle + facing * forward + side * across;
    }
    RMSelfTypedBrigade* m_other = nullptr;
    RMSelfTypedBrigade* m_self = nullptr;
};
} // namespace

// FindFormationSide gives the side, the distance to that edge and the place along it. In front or
// behind, the place is the offset across; on a flank it runs backwards from the front edge and is
// negative.
TEST_F(RMBrigadeFormationSideTest, ShouldTellTheSideOfTheFormationAPointLiesOn)
{
    const RMEntityFormation* box = m_other->GetFinalTargetFormation();
    // A formation of no width gets no answer at all, so every case would fail for the wrong
    // reason.
    ASSERT_GT(box->GetWidth(), 0.0f);
    const float hw = box->GetWidth() / 2.0f;
    const float hd = box->GetLength() / 2.0f;
    struct Case
    {
        const char* name;
        float forward;
        float across;
        uint32_t side;
        float distance;
        float along;
    };
    // Along a flank is measured from the front edge: its middle lies half the depth behind it.
    for (const Case& c : {Case{"straight ahead", hd + 2.0f, 0.0f, RMFormationManager::front, 2.0f, 0.0f},
                          Case{"straight behind", -hd - 3.0f, 0.0f, RMFormationManager::behind, 3.0f, 0.0f},
                          Case{"ahead and off to the side", hd + 2.0f, 0.5f, RMFormationManager::front, 2.0f, 0.5f},
                          Case{"on the right", 0.0f, hw + 1.0f, RMFormationManager::right, 1.0f, -hd},
                          Case{"on the left", 0.0f, -hw - 1.0f, RMFormationManager::left, 1.0f, -hd}})
    {
        // Values that no case expects, so an output left unwritten is noticed.
        float distance = -1.0f;
        float along = -1.0f;
        uint32_t side = 99;
        ASSERT_TRUE(m_self->FindFormationSide(*m_other, RMFormationManager::LocalTarget, Around(c.forward, c.across),
                                              distance, along, side))
            << c.name;
        EXPECT_EQ(c.side, side) << c.name;
        EXPECT_NEAR(c.distance, distance, 1e-3f) << c.name;
        EXPECT_NEAR(c.along, along, 1e-3f) << c.name;
    }
    // A point on a diagonal of the rectangle goes to a flank.
    float distance = -1.0f;
    float along = -1.0f;
    uint32_t side = 99;
    // The point is one step past the corner along the extended diagonal: across over forward stays
    // hw / hd. In a square box of 1.2 that is (1.6, 1.6), with the corner at (0.6, 0.6).
    ASSERT_TRUE(m_self->FindFormationSide(*m_other, RMFormationManager::LocalTarget, Around(hd + 1.0f, hw + hw / hd),
                                          distance, along, side));
    EXPECT_TRUE(side == RMFormationManager::right || side == RMFormationManager::left) << side;
    // Beyond a corner the distance goes to the corner and not to an edge line: for the square box
    // sqrt(1 + 1) = 1.414.
    EXPECT_NEAR(std::sqrt(1.0f + (hw / hd) * (hw / hd)), distance, 1e-3f);
}

TEST_F(RMBrigadeFormationSideTest, ShouldAnswerNothingForAFormationOfNoWidth)
{
    auto* type = m_line.get();
    // Replaces the box the fixture prepared with a strip of zero size, for which no side can be
    // told.
    m_other->formationManager.SetFormation(RMFormationManager::LocalTarget,
                                           std::make_unique<RMStripFormation>(type, 0.0f, 0.0f));
    float distance = -1.0f;
    float along = -1.0f;
    uint32_t side = 99;
    // A false return is the only sign of failure, so callers must check it before they read the
    // outputs.
    EXPECT_FALSE(m_self->FindFormationSide(*m_other, RMFormationManager::LocalTarget, VX5Vector(5.0f, 9.0f), distance,
                                           along, side));
    EXPECT_EQ(99u, side) << "the outputs are left as they were";
    EXPECT_EQ(-1.0f, distance);
}
