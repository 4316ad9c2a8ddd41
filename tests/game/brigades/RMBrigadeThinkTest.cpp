// Tests of a brigade's think: the paused rule, stamina and camp rates, the rout rule, sheep and caravan culls, a held brigade, a dummy leader's group state, the unit step's flags, deaths and losses, field recruitment and the free units' decay.
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/sound/RMObjectSound.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/*
 Land covers x 0 to 20 of the 3 x 3 patch grid, water beyond. Brigades are of types of their own
 whose units (one foot mode with Idle, Dying, Dead and the walking actions) stand in a line formation (kind 1)
 of box slots. Faction 0 is the player's.
*/
class RMBrigadeThinkTest : public RMUnitFixture
{
protected:
    // The constructor builds what the helpers below rely on: terrain, a unit type, a line
    // formation and one scheduler bin for each of the levels 0 to 4. The terrain and unit type
    // come first because LineBrigade hands out pointers to the type and places its brigades on the
    // land box.
    RMBrigadeThinkTest()
    {
        // A fixed seed makes the random draws the same from run to run, so the exact values
        // expected below do not depend on chance.
        VX5SRand(7);
        // The two boxes meet at x = 20 and share the same y range, so no strip between land and
        // water is left out. Brigades placed at (10, 10) stand well inside the land box.
        Box(1, 0x1, 0.0f, 0.0f, 20.0f, 34.56f);
        Box(2, 0x2, 20.0f, 0.0f, 34.56f, 34.56f);
        // Units that leave their places walk back to them, in either stance.
        m_unitType = &Type("<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/><action actiontype=\"IdleCombat\"/>"
                           "<action actiontype=\"Walk\"/><action actiontype=\"WalkCombat\"/>"
                           "<action actiontype=\"Shuffle\"/><action actiontype=\"ShuffleCombat\"/>");
        // The parsed definition is kept in a member, not in a local like the buff's node below, so
        // it stays alive as long as the formation type made from it.
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        // Unguarded slaves grow restless under this buff.
        const std::unique_ptr<VX5ConfigNode> rebellion =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>rebellion</type>");
        m_rebellion = std::make_unique<RMEntityBuffType>(App(), rebellion.get());
        // The GUI flags and the stance override are globals of the process. Both are cleared here
        // so that bits left by an earlier test cannot satisfy or spoil a check in this one.
        g_GUIUpdateFlags = 0;
        g_debugUnitStance = 0;
        // Each update ends in the bin of the brigade's level.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
    }
    // The brigades go first, by hand. Their types hold raw pointers to m_line, and the members of
    // this class are destroyed before those of the base fixture, so without the clear the brigades
    // would outlive the formation type they point to.
    ~RMBrigadeThinkTest() override
    {
        g_debugUnitStance = 0;
        m_brigades.clear();
    }

    // A brigade of the faction with an id of its own, as the scheduler's bins need.
    RMSelfTypedBrigade& Listed(int32_t faction)
    {
        // The id is assigned before the brigade is returned, so no helper or test can let it think
        // without one. Leader and LineBrigade both go through here for that reason.
        RMSelfTypedBrigade& brigade = Brigade(faction);
        brigade.AssignID(0xFFFF, 0x20000);
        return brigade;
    }
    // A dummy leader of the faction.
    RMSelfTypedBrigade& Leader(int32_t faction = 0)
    {
        // A leader has no units and no formation of its own. It stands at (10, 10), the same point
        // as LineBrigade's brigades, so a member linked to it starts out together with its group.
        RMSelfTypedBrigade& leader = Listed(faction);
        leader.dummy = true;
        leader.SetPosition(VX5Vector(10.0f, 10.0f));
        return leader;
    }
    // A brigade of the faction at (10, 10) facing +y that can fight, with count uncached units.
    RMSelfTypedBrigade& LineBrigade(uint32_t count = 0, int32_t faction = 0)
    {
        // The type is filled in before InitUnits and RecruitUnits run, since those work from its
        // unit list and formation. A test that needs another unit type passes a count of 0,
        // changes the type and then recruits by itself.
        RMSelfTypedBrigade& brigade = Listed(faction);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unitType, 0, 0, 1.0f}};
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        // Ten is the full strength that the tests measure against: 5 units are a half-full brigade
        // with room to recruit, and 10 a complete one.
        type.basenumunits = 10;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.SetPosition(VX5Vector(10.0f, 10.0f));
        brigade.dir = VX5Vector(0.0f, 1.0f);
        // The goal direction equals the facing, so the brigade has no turn to make and a think
        // leaves it standing unless the test gives it something to do.
        brigade.goalDir = brigade.dir;
        brigade.InitUnits();
        if (count > 0)
            brigade.RecruitUnits(count);
        return brigade;
    }
    RMSelfTypedBrigade& CachedBrigade(uint32_t count, int32_t faction = 0)
    {
        // Caching comes after recruiting, so the recruited entries have live units that LiveUnits
        // can return. Tests that set a unit's action, opacity, height or position need this
        // helper, not LineBrigade.
        RMSelfTypedBrigade& brigade = LineBrigade(count, faction);
        brigade.Cache();
        return brigade;
    }
    // Lets days of game time pass, then the brigade thinks once and is stamped, as the scheduler
    // does.
    void Think(RMBrigade& brigade, float days, bool paused = false)
    {
        // The clock moves before the pause is set, so a paused think still sees the elapsed days
        // and must itself decide to ignore them. The stamp comes after Update: it closes the
        // interval, and the next think counts from here. If Update throws, the stamp and the
        // lifting of the pause are skipped, which matters to a test that goes on after catching an
        // error.
        AdvanceDays(days);
        Game().GetGameTime().SetPaused(paused);
        brigade.Update();
        brigade.StampUpdateTime();
        Game().GetGameTime().SetPaused(false);
    }
    // Entries without a live unit are skipped, so an index into the result need not match one into
    // brigade.units. The pointers are plain and not owning: a unit that a think removes leaves a
    // dangling one behind, so take the list again after such a think.
    std::vector<RMEntityUnit*> LiveUnits(const RMBrigade& brigade) const
    {
        std::vector<RMEntityUnit*> live;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                live.push_back(unit);
        return live;
    }
    // Runs the action and gives back the error's text as a narrow string. Other kinds of exception
    // pass through and fail the test. The text for the case without an error is a fixed phrase, so
    // a test can also expect that nothing was thrown.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "(nothing thrown)";
    }

    // A plain pointer to the type that the fixture's Type() returned by reference; this class does
    // not delete it.
    RMEntityUnitType* m_unitType = nullptr;
    // Declared before m_line on purpose: members are destroyed in reverse order, so the formation
    // type goes before the definition it was built from.
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::unique_ptr<RMEntityBuffType> m_rebellion;
};

// The thinks are started directly and not through a scene, so the counter must rise by exactly
// two. The test compares with the value read beforehand because earlier tests have already raised
// the count.
TEST_F(RMBrigadeThinkTest, ShouldCountItsUpdateAndStandStillAtItsGoalWithoutACommand)
{
    const RMEntityGameScene scene(App());
    RMSelfTypedBrigade& brigade = LineBrigade(3);
    // The count is the process's and only a scene's think starts it again, which this test does not run.
    const uint32_t before = scene.GetBrigadeUpdateCount();
    Think(brigade, 0.1f);
    Think(brigade, 0.1f);
    EXPECT_EQ(before + 2u, scene.GetBrigadeUpdateCount());
    EXPECT_TRUE(brigade.followGroupCurrent) << "in place at its goal";
    EXPECT_FLOAT_EQ(10.0f, brigade.pos.x);
    EXPECT_FLOAT_EQ(10.0f, brigade.pos.y);
    EXPECT_FALSE(brigade.deleted);
}

// Stamina recovers at 0.5 a day at rest and 0.1 while fighting; nothing while paused.
struct StaminaCase
{
    const char* name;
    // Days since the brigade last fought. 0 means it is fighting now, and 10 stands for a long
    // quiet.
    float meleeTimer;
    bool paused;
    float days;
    // Starting from 0.5, a rest of 0.2 days gives 0.5 + 0.2 * 0.5 = 0.6, and melee gives 0.5 + 0.2
    // * 0.1 = 0.52. Two days of rest would give 1.5 and stop at 1.0.
    float expected;
};

class RMBrigadeStaminaTest : public RMBrigadeThinkTest, public testing::WithParamInterface<StaminaCase>
{
};

TEST_P(RMBrigadeStaminaTest, ShouldRecoverStaminaAtItsRate)
{
    // Stamina and timer are set after the brigade is built and just before the one think, so the
    // change measured is that of a single step of c.days.
    const StaminaCase& c = GetParam();
    RMSelfTypedBrigade& brigade = LineBrigade(2);
    brigade.stamina = 0.5f;
    brigade.meleeTimer = c.meleeTimer;
    Think(brigade, c.days, c.paused);
    EXPECT_NEAR(c.expected, brigade.stamina, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rates, RMBrigadeStaminaTest,
                         testing::Values(StaminaCase{"at rest", 10.0f, false, 0.2f, 0.6f},
                                         StaminaCase{"at rest, capped at full", 10.0f, false, 2.0f, 1.0f},
                                         StaminaCase{"in melee", 0.0f, false, 0.2f, 0.52f},
                                         StaminaCase{"paused", 10.0f, true, 0.2f, 0.5f}));

TEST_F(RMBrigadeThinkTest, ShouldStrikeItsCampOverTwoDaysAndLetThePropGo)
{
    // The camp comes down at 0.5 a day: one day takes 1.0 to 0.5. The next 1.5 days would take
    // 0.75 more, so the second check also shows that progress stops at 0 and does not turn
    // negative.
    RMSelfTypedBrigade& brigade = LineBrigade(2);
    brigade.campProgress = 1.0f;
    Think(brigade, 1.0f);
    EXPECT_NEAR(0.5f, brigade.campProgress, 1e-5f);
    Think(brigade, 1.5f);
    EXPECT_FLOAT_EQ(0.0f, brigade.campProgress);
}

// The rout rule.
struct RoutCase
{
    const char* name;
    int32_t subclass;
    float morale;
    float meleeTimer;
    RMBrigade::BrigadeCaptiveState state;
    // Extra state flags for the case. With 0 the SetFlag call below has no bit to set, so the
    // brigade keeps the flags it was built with.
    uint32_t flags;
    bool expected;
};

class RMBrigadeRoutTest : public RMBrigadeThinkTest, public testing::WithParamInterface<RoutCase>
{
};

TEST_P(RMBrigadeRoutTest, ShouldRoutByTheRule)
{
    // ShouldRout is asked directly, without a think, so the answer depends on just the state set
    // here and the brigade does not start to rout.
    const RoutCase& c = GetParam();
    RMSelfTypedBrigade& brigade = LineBrigade(3);
    brigade.OwnType().subclass = c.subclass;
    brigade.morale = c.morale;
    brigade.meleeTimer = c.meleeTimer;
    brigade.captiveState = c.state;
    brigade.SetFlag(c.flags, true);
    EXPECT_EQ(c.expected, brigade.ShouldRout()) << c.name;
}

// The cases that must hold although they look lost keep morale and timer at 0, where an ordinary
// brigade would break, so the single thing that differs is what stops the rout. The worker and the
// slave have full morale instead, to show that they break without losing it.
INSTANTIATE_TEST_SUITE_P(
    Rule, RMBrigadeRoutTest,
    testing::Values(RoutCase{"soldiers at full morale hold", 0, 1.0f, 0.0f, RMBrigade::CaptiveNormal, 0, false},
                    RoutCase{"soldiers without morale break", 0, 0.0f, 0.0f, RMBrigade::CaptiveNormal, 0, true},
                    RoutCase{"without morale but out of the fight", 0, 0.0f, 1.0f, RMBrigade::CaptiveNormal, 0, false},
                    RoutCase{"workers in melee break at full morale", RMBrigadeType::SubclassWorker, 1.0f, 0.0f,
                             RMBrigade::CaptiveNormal, 0, true},
                    RoutCase{"a sheep flock never", RMBrigadeType::SubclassSheep, 0.0f, 0.0f, RMBrigade::CaptiveNormal,
                             0, false},
                    RoutCase{"a slave breaks", 0, 1.0f, 0.0f, RMBrigade::CaptiveSlave, 0, true},
                    RoutCase{"a rebel never", 0, 0.0f, 0.0f, RMBrigade::CaptiveRebel, 0, false},
                    RoutCase{"a routing brigade no more", 0, 0.0f, 0.0f, RMBrigade::CaptiveRouting, 0, false},
                    RoutCase{"entering a container", 0, 0.0f, 0.0f, RMBrigade::CaptiveNormal, RMBrigade::FlagEntering,
                             false},
                    RoutCase{"flag 0x40", 0, 0.0f, 0.0f, RMBrigade::CaptiveNormal, RMBrigade::FlagNoRout, false}));

// The flock keeps as many sheep as its supplies feed, rounded up: 2.5 supplies at 1.0 a sheep feed
// 3 of 5. With nothing to eat none is kept and the flock is deleted. A need of 0 per sheep
// switches the cull off, so all 5 stay even without supplies and no division by zero decides their
// fate. These flocks are not cached, so the culled entries leave within the same think.
TEST_F(RMBrigadeThinkTest, ShouldKeepTheSheepItsSuppliesFeedAndDeleteAFlockWithoutAny)
{
    struct Case
    {
        float supplies;
        float perUnit;
        size_t kept;
        bool deleted;
    } cases[] = {{2.5f, 1.0f, 3, false}, {5.0f, 1.0f, 5, false}, {0.0f, 1.0f, 0, true}, {0.0f, 0.0f, 5, false}};
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& flock = LineBrigade(5);
        flock.OwnType().subclass = RMBrigadeType::SubclassSheep;
        flock.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = c.perUnit;
        flock.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        Think(flock, 0.1f);
        EXPECT_EQ(c.kept, flock.units.size()) << c.supplies << " supplies, " << c.perUnit << " per sheep";
        EXPECT_EQ(c.deleted, flock.deleted) << c.supplies << " supplies";
    }
}

// One supply feeds one of three sheep, so two are to go. Because the flock is cached, the first
// think only starts their fading and the count stays at 3.
TEST_F(RMBrigadeThinkTest, ShouldFadeCachedSheepOutBeforeTheyLeave)
{
    RMSelfTypedBrigade& flock = CachedBrigade(3);
    flock.OwnType().subclass = RMBrigadeType::SubclassSheep;
    flock.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 1.0f;
    flock.cargo[RMCmdObject::CargoSupplies].amount = 1.0f;
    Think(flock, 0.1f);
    ASSERT_EQ(3u, flock.units.size()) << "the two culled sheep fade out first";
    // The opacity is set to 0 on all three sheep, the fed one included. The next think still
    // leaves one standing, so being invisible alone does not remove a unit; it must also have been
    // culled.
    for (RMEntityUnit* unit : LiveUnits(flock))
        unit->opacity = 0.0f;
    Think(flock, 0.1f);
    EXPECT_EQ(1u, flock.units.size());
    EXPECT_EQ(1u, Game().GetUnits().size()) << "the culled sheep left the game's unit list";
}

// LineBrigade sets no home, and that is enough for a caravan to lose its four units and be deleted
// in one think. It is not cached, so there is no fading to wait for.
TEST_F(RMBrigadeThinkTest, ShouldCullAndDeleteACaravanWithoutAHome)
{
    RMSelfTypedBrigade& caravan = LineBrigade(4);
    caravan.OwnType().subclass = RMBrigadeType::SubclassCaravan;
    Think(caravan, 0.1f);
    EXPECT_TRUE(caravan.units.empty());
    EXPECT_TRUE(caravan.deleted);
}

// The held brigade starts at (10, 10), facing +y, in melee and with sound, so each value checked
// afterwards has to be changed by the think and cannot just have been left over.
TEST_F(RMBrigadeThinkTest, ShouldPinAHeldBrigadeToItsHolderSilencedWithQuietTimers)
{
    RMSelfTypedBrigade& holder = LineBrigade(1);
    holder.SetPosition(VX5Vector(5.0f, 6.0f));
    RMSelfTypedBrigade& held = LineBrigade(3);
    // The link on the held brigade is what makes it held here; the holder's contents list is left
    // alone. The test for removing units from subgroups sets up the opposite side.
    held.containerLink = holder.GetGameListLink();
    held.goalDir = VX5Vector(1.0f, 0.0f);
    held.meleeTimer = 0.0f;
    held.soundLayers.fill(2.0f);
    held.SetFlag(RMBrigade::FlagInMelee | RMBrigade::FlagUnitsBacking, true);
    held.containerExit = std::make_unique<RMBrigade::ContainerExit>();
    Think(held, 0.1f);
    EXPECT_FLOAT_EQ(5.0f, held.pos.x);
    EXPECT_FLOAT_EQ(6.0f, held.pos.y);
    EXPECT_EQ(held.goalDir, held.dir) << "it faces goalDir, which keeps its facing while it idles";
    EXPECT_FLOAT_EQ(5.0f, held.centre.x);
    EXPECT_FLOAT_EQ(10.0f, held.meleeTimer);
    EXPECT_FLOAT_EQ(10.0f, held.missileTimer);
    EXPECT_FALSE(held.HasFlag(RMBrigade::FlagInMelee | RMBrigade::FlagUnitsBacking));
    EXPECT_EQ(nullptr, held.containerExit) << "no command: the exit record goes";
    for (float level : held.soundLayers)
        EXPECT_FLOAT_EQ(0.0f, level);
}

// The leader's think reads its members' state as it stands. The member does not think itself, so
// its timer is still 0.3 after 0.1 days and the leader must take over exactly that. The backing
// flag, which the member lacks, must stay off on the leader.
TEST_F(RMBrigadeThinkTest, ShouldGatherADummyLeadersTimersAndFlagsAndRefuseAMemberOfAnotherFaction)
{
    RMSelfTypedBrigade& leader = Leader();
    RMSelfTypedBrigade& member = LineBrigade(2);
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    // In the group it stands in its group's formation.
    member.ChangeFormation(1);
    member.meleeTimer = 0.3f;
    member.SetFlag(RMBrigade::FlagInMelee, true);
    Think(leader, 0.1f);
    EXPECT_FLOAT_EQ(0.3f, leader.meleeTimer);
    EXPECT_TRUE(leader.HasFlag(RMBrigade::FlagInMelee));
    EXPECT_FALSE(leader.HasFlag(RMBrigade::FlagUnitsBacking));

    // The faction is changed after linking, so the group already exists when the mismatch appears
    // and the leader's think is what finds it. The error names the ids and factions of both
    // brigades, the member first.
    member.faction = 1;
    EXPECT_EQ(VX5FormatString("Group member (%u, 1, ) is not controlled by the same faction as leader (%u, 0).",
                              member.GetID(), leader.GetID()),
              ErrorOf([&] { Think(leader, 0.1f); }));
}

// The leader does not tire on its own account here: it has to look at its members' stamina. The
// think passes 0 days, so the exhausted member recovers nothing before the leader looks at it.
TEST_F(RMBrigadeThinkTest, ShouldStopTheGroupsRunWhenAMemberIsOutOfBreath)
{
    RMSelfTypedBrigade& leader = Leader();
    RMSelfTypedBrigade& member = LineBrigade(2);
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    member.ChangeFormation(1);
    // The group runs on its way to a point of open ground.
    std::unique_ptr<RMEntityCommandType> walk;
    {
        // The sample strings are in place just while the command type is being built from its
        // node; walk itself is declared outside the block because the command uses it until the
        // end of the test.
        const ScopedSampleGameStrings strings;
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<article>Command_Move</article><command>walk</command>");
        walk = std::make_unique<RMEntityCommandType>(App(), node.get());
    }
    auto* command = new RMEntityCommand(walk.get());
    // The target lies 5 to the side of the leader and still on land, so the group has a way to go
    // and the run does not end simply because it has arrived.
    command->SetTargetOffset(VX5Vector(15.0f, 10.0f));
    leader.SetCurrentCommand(command);
    leader.running = true;
    member.stamina = 0.0f;
    Think(leader, 0.0f);
    EXPECT_FALSE(leader.running);
    // Both bits of 9, that is 1 and 8, must be set. The mask ignores other bits that the think may
    // raise.
    EXPECT_EQ(9u, g_GUIUpdateFlags & 9u);
    // The command was made from walk, a local of this test, while the leader lives on in the
    // fixture. It is taken off the leader here so that no command refers to a type that is already
    // gone.
    leader.SetCurrentCommand(nullptr);
}

// Flag 0x4: more than a fifth of the units in melee.
TEST_F(RMBrigadeThinkTest, ShouldSetTheMeleeFlagAboveAFifthOfItsUnitsInMelee)
{
    // The limit is strict: 3 of 10 is 0.3 and sets the flag, 2 of 10 is exactly 0.2 and does not.
    // The timer and the stance follow in both cases, since one fighting unit is enough for them.
    for (uint32_t fighting : {3u, 2u})
    {
        RMSelfTypedBrigade& brigade = CachedBrigade(10);
        const std::vector<RMEntityUnit*> units = LiveUnits(brigade);
        ASSERT_EQ(10u, units.size());
        for (uint32_t i = 0; i < fighting; ++i)
            units[i]->sinceHit = 0.05f;
        // No days pass, so the units' 0.05 is not aged and can be compared as it was set.
        Think(brigade, 0.0f);
        EXPECT_EQ(fighting == 3, brigade.HasFlag(RMBrigade::FlagInMelee)) << fighting << " of 10 in melee";
        EXPECT_FLOAT_EQ(0.05f, brigade.meleeTimer) << "the least of its units' timers";
        EXPECT_TRUE(brigade.stance) << "fighting within half a day takes the combat stance";
        // The first brigade's units are released before the next pass builds another brigade on
        // the same spot, so the two do not mix.
        brigade.ReleaseCache();
    }
}

// A unit fighting in place an enemy its brigade was not sent against backs against a threat; once
// its enemy is gone it lets its target go and the brigade's flag falls.
TEST_F(RMBrigadeThinkTest, ShouldSetTheBackingFlagFromItsBackingUnits)
{
    // The test needs a real fight in place: two cached brigades of different factions that name
    // each other as enemy, a visible foe, and a unit with both a melee target and the matching
    // behaviour. If one of these is lacking, the unit may drop its target within the think and the
    // flag is not set.
    RMSelfTypedBrigade& brigade = CachedBrigade(4);
    RMSelfTypedBrigade& enemy = LineBrigade(1, 1);
    // Beside the line, so that the fighter turns to it on the spot.
    enemy.SetPosition(VX5Vector(13.0f, 10.0f));
    enemy.Cache();
    // In the player's sight: a brigade keeps no enemy hidden in the fog.
    enemy.fogHidden = 0;
    brigade.enemy = enemy.gameListLink;
    enemy.enemy = brigade.gameListLink;
    RMEntityUnit& fighter = *LiveUnits(brigade)[3];
    RMEntityUnit& foe = *LiveUnits(enemy).at(0);
    // Both fully faded in, as a fight needs.
    fighter.opacity = foe.opacity = 1.0f;
    // The target is given as a pair of links, to the unit and to its brigade. The behaviour is set
    // afterwards, so the unit already has someone to fight when it takes it up.
    fighter.SetMeleeTarget(foe.unitListLink, foe.brigadeLink);
    fighter.SetMoveBehaviour(RMEntityUnit::BehaviourFightInPlace);
    // The enemy search waits its period, so that the enemy set here stays for this think.
    brigade.enemySearchTimer = 0.0f;
    Think(brigade, 0.0f);
    EXPECT_TRUE(fighter.HasFlag(RMEntityUnit::FlagAgainstThreat))
        << "behaviour " << fighter.moveBehaviour << (fighter.meleeTarget.IsValid() ? ", engaged" : ", no target");
    EXPECT_TRUE(brigade.HasFlag(RMBrigade::FlagUnitsBacking));
    // With the brigade's enemy gone and a day since the last hit, nothing holds the fighter to its
    // target. The second think must clear the unit's flag and then the brigade's, because the
    // latter is gathered anew from the units and does not stick.
    brigade.enemy.Reset();
    fighter.sinceHit = 1.0f;
    Think(brigade, 0.0f);
    EXPECT_FALSE(fighter.HasFlag(RMEntityUnit::FlagAgainstThreat));
    EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagUnitsBacking));
    enemy.ReleaseCache();
}

// With override 0 the stance follows the fighting. 1 forces the combat stance and 2 forbids it,
// and each of these two is tried where the fighting alone would give the opposite result.
TEST_F(RMBrigadeThinkTest, ShouldFollowTheDebugStanceOverride)
{
    struct Case
    {
        int32_t override;
        bool fighting;
        bool expected;
    } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& brigade = LineBrigade(2);
        brigade.meleeTimer = c.fighting ? 0.0f : 10.0f;
        // The override is global and stays at 2 after the last case; the fixture's destructor puts
        // it back to 0.
        g_debugUnitStance = c.override;
        Think(brigade, 0.0f);
        EXPECT_EQ(c.expected, brigade.stance) << "override " << c.override << (c.fighting ? ", fighting" : "");
    }
}

// Without live units the centre is the brigade's own position, and the radius is half the diagonal
// of its formation, the root of half the width squared plus half the length squared. With live
// units the centre is their weighted mean.
TEST_F(RMBrigadeThinkTest, ShouldTakeItsCentreFromItsUnitsOrItsPositionAndFormation)
{
    RMSelfTypedBrigade& uncached = LineBrigade(4);
    Think(uncached, 0.0f);
    EXPECT_FLOAT_EQ(10.0f, uncached.centre.x);
    EXPECT_FLOAT_EQ(10.0f, uncached.centre.y);
    const RMEntityFormation* formation = uncached.GetFormation();
    ASSERT_NE(nullptr, formation);
    const float w = formation->GetWidth() / 2.0f;
    const float d = formation->GetLength() / 2.0f;
    EXPECT_NEAR(std::sqrt(w * w + d * d), uncached.radius, 1e-5f);

    // Each unit stands as far off its place as the others, so that all weigh the same.
    RMSelfTypedBrigade& cached = CachedBrigade(4);
    VX5Vector mean;
    for (RMEntityUnit* unit : LiveUnits(cached))
    {
        // Shifting each unit by the same (1, 1) keeps the weights equal, so the plain mean is the
        // right expectation: four units at 0.25 each. It also moves the centre about 1.41 from the
        // brigade's place, enough to tell the two apart.
        unit->SetPosition(unit->GetFormationSlotWorldPos() + VX5Vector(1.0f, 1.0f));
        mean = mean + unit->position * 0.25f;
    }
    Think(cached, 0.0f);
    EXPECT_NEAR(mean.x, cached.centre.x, 1e-3f);
    EXPECT_NEAR(mean.y, cached.centre.y, 1e-3f);
    EXPECT_GT(VX5Vector::Distance(cached.centre, cached.pos), 1.0f) << "the units' centre, not the brigade's place";
}

// A unit far from its place counts for little in the centre: the centre stays with the ranks.
TEST_F(RMBrigadeThinkTest, ShouldWeighItsUnitsInTheCentreByHowCloseTheyKeepToTheirPlaces)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(4);
    const std::vector<RMEntityUnit*> units = LiveUnits(brigade);
    VX5Vector ranks;
    // First the units are put exactly on their places, so the distances of the ranks are zero and
    // just the one moved below has a poor weight.
    for (RMEntityUnit* unit : units)
        unit->SetPosition(unit->GetFormationSlotWorldPos());
    // The expected centre is the mean of units 1 to 3, a third each. Unit 0 is left out entirely,
    // and the tolerance of 0.05 is all that its small weight may add.
    for (uint32_t i = 1; i < units.size(); ++i)
        ranks = ranks + units[i]->position * (1.0f / 3.0f);
    units[0]->SetPosition(units[0]->position + VX5Vector(8.0f, 0.0f));
    // No days pass, so the straggler has no time to walk back before it is weighed.
    Think(brigade, 0.0f);
    EXPECT_GT(units[0]->targetDistance[0], 3.0f) << "the straggler is far from its place";
    EXPECT_NEAR(ranks.x, brigade.centre.x, 0.05f) << "a mean of all four would lie 2.0 off";
    EXPECT_NEAR(ranks.y, brigade.centre.y, 0.05f);
}

// The units' heights give the centre's height; a brigade the player sees stands on the ground under its centre
// instead, whatever its units hold.
TEST_F(RMBrigadeThinkTest, ShouldStandOnTheGroundUnderItsCentreOnlyWhileInView)
{
    const RMEntityGameScene scene(App());
    RMSelfTypedBrigade& brigade = CachedBrigade(4);
    // The same height on all units makes their mean 3.0 whatever the weights, so the check does
    // not depend on where they stand.
    for (RMEntityUnit* unit : LiveUnits(brigade))
        unit->height = 3.0f;
    Think(brigade, 0.0f);
    EXPECT_FLOAT_EQ(3.0f, brigade.centreHeight) << "out of view: its units' height";

    brigade.viewLevel = 1;
    Think(brigade, 0.0f);
    // The ground is read after the think, because the height must belong to the centre that this
    // think worked out. The assertion below keeps the test from passing when both sources happen
    // to give the same height.
    const float ground = Game().GetTerrainHeight(brigade.centre.x, brigade.centre.y, false);
    ASSERT_GT(std::fabs(ground - 3.0f), 1.0f) << "the fixture's ground must differ from the units' height";
    EXPECT_FLOAT_EQ(ground, brigade.centreHeight) << "in view: the ground under its centre";
}

// The kinds of sound the units' mode makes (heavy infantry, shields) go into the brigade's sound
// flags.
TEST_F(RMBrigadeThinkTest, ShouldCarryItsUnitsSoundKindsInItsStateFlags)
{
    // This type differs from the fixture's in its list of sound layers, given by name in the
    // definition. The expected bits are looked up from the same two names, so the test does not
    // fix their values.
    RMEntityUnitType& shielded =
        Type("<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/><action actiontype=\"IdleCombat\"/>"
             "<soundlayerflags type=\"stringlist\">infantryheavy, shield</soundlayerflags>");
    const uint32_t kinds = RMObjectSound::LayerTypeFromName("infantryheavy") | RMObjectSound::LayerTypeFromName("shield");
    for (const bool withShields : {true, false})
    {
        // The brigade starts empty because the unit type has to be replaced before recruiting;
        // units already recruited would have kept the plain type. In the second pass the plain
        // type stays and neither bit may appear.
        RMSelfTypedBrigade& brigade = LineBrigade(0);
        if (withShields)
            brigade.OwnType().unit = {{&shielded, 0, 0, 1.0f}};
        brigade.RecruitUnits(3);
        brigade.Cache();
        Think(brigade, 0.0f);
        EXPECT_EQ(withShields ? kinds : 0u, brigade.stateFlags & kinds) << withShields;
        brigade.ReleaseCache();
    }
}

// The crowding is weighed again only when something changed in the brigade's region since it was
// last weighed.
TEST_F(RMBrigadeThinkTest, ShouldWeighItsCrowdingAgainWhenItsRegionChanged)
{
    for (const bool changed : {true, false})
    {
        RMSelfTypedBrigade& brigade = LineBrigade(3);
        // Its first think finds its region.
        Think(brigade, 0.0f);
        ASSERT_NE(nullptr, brigade.region);
        // The stamp is set to the present day by hand, then the clock moves 0.2 days before the
        // region is touched, so the change is later than the stamp. A think that weighs again
        // stamps the new day; one that finds no change leaves the old value, which the second pass
        // expects.
        const float weighed = Game().GetGameTime().GetDay();
        brigade.crowdStamp = weighed;
        AdvanceDays(0.2f);
        if (changed)
            brigade.region->TouchOccupancy();
        Think(brigade, 0.0f);
        EXPECT_FLOAT_EQ(changed ? Game().GetGameTime().GetDay() : weighed, brigade.crowdStamp) << changed;
    }
}

// Distance is measured on the ground. The first listener is 50 up, further than the limit of 30,
// and still hears the brigade, as it is just 29 away on the plane. 31 is too far along either
// axis. Swapping the axes in the code would not show at (10, 10) itself, so keep the comment's
// mapping in mind when moving the brigade.
TEST_F(RMBrigadeThinkTest, ShouldBeHeardByAListenerWithin30)
{
    RMSelfTypedBrigade& brigade = LineBrigade(2);
    // World x is the brigade's y, world z its x.
    EXPECT_TRUE(brigade.IsWithinHearing(VX5Vector3D(10.0f, 50.0f, 10.0f + 29.0f)));
    EXPECT_FALSE(brigade.IsWithinHearing(VX5Vector3D(10.0f, 0.0f, 10.0f + 31.0f)));
    EXPECT_TRUE(brigade.IsWithinHearing(VX5Vector3D(10.0f - 29.0f, 0.0f, 10.0f)));
    EXPECT_FALSE(brigade.IsWithinHearing(VX5Vector3D(10.0f - 31.0f, 0.0f, 10.0f)));
}

// The levels drop from 1 to 0 in a think of 0 days, so they are cleared outright and do not fade
// with time.
TEST_F(RMBrigadeThinkTest, ShouldNotPlaySoundsWithoutAnObjectSoundPlayer)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    brigade.soundLayers.fill(1.0f);
    Think(brigade, 0.0f);
    for (float level : brigade.soundLayers)
        EXPECT_FLOAT_EQ(0.0f, level);
}

// Each unit that falls costs its brigade morale by how full it stands: the fuller, the less; a nearly empty
// brigade loses twice what a full one does, so a line worn down breaks before its last man.
TEST_F(RMBrigadeThinkTest, ShouldLoseMoralePerFallenUnitByHowFullItStands)
{
    // The count includes the unit that falls, and the full strength is 10. From 10 or 6 units one
    // death costs 0.25, from 5 or 3 it costs 0.35, and from 2 it costs 0.5. The pairs 6 and 5, and
    // 3 and 2, lie on either side of a step.
    struct Case
    {
        uint32_t units;
        float loss;
    } cases[] = {{10, 2.5f / 10.0f}, {6, 2.5f / 10.0f}, {5, 3.5f / 10.0f}, {3, 3.5f / 10.0f}, {2, 5.0f / 10.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.units);
        RMSelfTypedBrigade& brigade = CachedBrigade(c.units);
        // Morale has to be switched on for the type, as LineBrigade leaves it alone. No days pass
        // in the think, so a recovery over time cannot blur the loss.
        brigade.OwnType().usemorale = true;
        brigade.morale = 1.0f;
        LiveUnits(brigade).front()->SetAction(RMUnitAction::Dead);
        Think(brigade, 0.0f);
        EXPECT_NEAR(1.0f - c.loss, brigade.morale, 1e-5f);
    }
}

// A brigade whose last units died in the step is lost with its reason.
TEST_F(RMBrigadeThinkTest, ShouldBeLostWithItsReasonWhenItsLastUnitsDie)
{
    // The reason follows the type and not the ground: both brigades stand on the same land at (10,
    // 10), yet the one whose type is a water unit is reported as lost in battle.
    struct Case
    {
        bool water;
        uint32_t reason;
    } cases[] = {{false, RMBrigade::LostOnLand}, {true, RMBrigade::LostInBattle}};
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& brigade = CachedBrigade(2);
        brigade.OwnType().waterunit = c.water;
        brigade.morale = 1.0f;
        for (RMEntityUnit* unit : LiveUnits(brigade))
            unit->SetAction(RMUnitAction::Dead);
        Think(brigade, 0.0f);
        EXPECT_TRUE(brigade.units.empty());
        EXPECT_TRUE(brigade.deleted);
        EXPECT_EQ(c.reason, brigade.GetRelocationReason()) << (c.water ? "ship" : "land");
        EXPECT_FLOAT_EQ(1.0f, brigade.morale) << "a lost brigade is reset for its return";
    }
}

// A dead unit changes hands and is not copied: it leaves the brigade's list, the same object turns
// up among the free units, and the game's own list still counts 3.
TEST_F(RMBrigadeThinkTest, ShouldHandItsDeadToTheFreeUnitsWhichDeleteThemOnceDecayed)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    RMEntityUnit* dead = LiveUnits(brigade)[1];
    ASSERT_NE(nullptr, dead->region);
    dead->SetAction(RMUnitAction::Dead);
    Think(brigade, 0.0f);
    EXPECT_EQ(2u, brigade.units.size());
    EXPECT_FALSE(brigade.deleted) << "two units stand";
    ASSERT_EQ(1u, Game().GetFreeUnits().size());
    EXPECT_EQ(dead, Game().GetFreeUnits().front().Get());
    EXPECT_EQ(3u, Game().GetUnits().size()) << "the body lies until it has decayed";

    // The body is brought to the edge of removal by hand: it may be removed, no action is running,
    // and the decay is just under 1. That leaves the decay as the one thing that decides between
    // the two updates.
    dead->SetFlag(RMEntityUnit::FlagRemovable, true);
    dead->decay = 0.99f;
    dead->currentAction = nullptr;
    Game().UpdateFreeUnits();
    EXPECT_EQ(3u, Game().GetUnits().size()) << "kept at 0.99";
    dead->decay = 1.0f;
    // This call deletes the body, so dead must not be used from here on; the checks look at the
    // lists alone.
    Game().UpdateFreeUnits();
    EXPECT_EQ(2u, Game().GetUnits().size()) << "deleted at 1.0";
    EXPECT_TRUE(Game().GetFreeUnits().empty());
}

// The exit record is new and names no holder, so the units waiting outside the world have no way
// back in. Ordinary units are dropped for good, while a general is brought back at the brigade's
// position.
TEST_F(RMBrigadeThinkTest, ShouldDropUnitsWaitingAtABlockedExitButPutItsGeneralAtItsPosition)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    brigade.containerExit = std::make_unique<RMBrigade::ContainerExit>();
    RMEntityUnitType& generalType = Type();
    generalType.general = true;
    // The list is taken before the general joins, so the loop marks the three ordinary units and
    // the general gets its flag separately.
    const std::vector<RMEntityUnit*> units = LiveUnits(brigade);
    for (RMEntityUnit* unit : units)
        unit->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    // The entry returned is a reference into the brigade's list. The think removes the entries
    // before it, so the test does not use the reference again and reads units.front() instead.
    RMBrigade::UnitEntry& general = brigade.AddUnit(RMBrigade::UnitEntry(&generalType), false);
    general.Live()->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    Think(brigade, 0.0f);
    ASSERT_EQ(1u, brigade.units.size()) << "the exit's holder is gone: only the general stays";
    EXPECT_FALSE(brigade.units.front().Live()->HasFlag(RMEntityUnit::FlagOutOfWorld));
    EXPECT_EQ(1u, Game().GetUnits().size()) << "the dropped units left the game's unit list";
    EXPECT_EQ(nullptr, brigade.containerExit);
}

TEST_F(RMBrigadeThinkTest, ShouldRefuseToTakeUnitsOutOfAHeldBrigadeThatIsNotCached)
{
    // The holder is cached because the call needs a live unit to ask about. The held brigade is
    // deliberately not, and the search through the contents has to stop at it with an error.
    RMSelfTypedBrigade& holder = CachedBrigade(1);
    RMSelfTypedBrigade& held = LineBrigade(1);
    holder.contents.push_back(held.GetGameListLink());
    EXPECT_EQ("Cannot remove unit from subgroup when the brigade is not cached.",
              ErrorOf([&] { holder.RemoveUnitFromSubgroups(*LiveUnits(holder)[0]); }));
}

// Field recruitment: the player always, a computer faction from phase 4.
struct RecruitCase
{
    const char* name;
    int32_t faction;
    RMGame::GamePhase phase;
    // Days since the last fight: 10 lets the brigade recruit, while 0.3 is too recent and holds
    // the progress where it was.
    float meleeTimer;
    size_t expectedUnits;
    float expectedProgress;
};

class RMBrigadeRecruitTest : public RMBrigadeThinkTest, public testing::WithParamInterface<RecruitCase>
{
};

// In 0.6 days at 2 a day the progress goes from 0.5 to 0.5 + 1.2 = 1.7. That raises one unit, and
// the progress starts again at 0: the 0.7 left over is not carried on. Where recruiting is barred
// it stays at 0.5 and the count at 5.
TEST_P(RMBrigadeRecruitTest, ShouldRaiseAUnitWhenItsProgressPassesOne)
{
    const RecruitCase& c = GetParam();
    Game().SetGamePhase(c.phase);
    RMSelfTypedBrigade& brigade = LineBrigade(5, c.faction);
    // Ten units in 0.5 days: two a day in the field without a camp.
    brigade.OwnType().consts[RMBrigadeType::ConstRecruitDays] = 0.5f;
    // The rate is asserted first, so that a change in how it is worked out fails here and not as a
    // puzzling progress below.
    ASSERT_NEAR(2.0f, brigade.GetRecruitRate(), 1e-5f);
    brigade.recruitProgress = 0.5f;
    brigade.meleeTimer = c.meleeTimer;
    Think(brigade, 0.6f);
    EXPECT_EQ(c.expectedUnits, brigade.units.size()) << c.name;
    EXPECT_NEAR(c.expectedProgress, brigade.recruitProgress, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Progress, RMBrigadeRecruitTest,
    testing::Values(RecruitCase{"the player's, 0.5 to 1.7", 0, RMGame::GamePhase::Intro, 10.0f, 6, 0.0f},
                    RecruitCase{"a computer faction's before phase 4", 1, static_cast<RMGame::GamePhase>(3), 10.0f, 5,
                                0.5f},
                    RecruitCase{"a computer faction's from phase 4", 1, static_cast<RMGame::GamePhase>(4), 10.0f, 6, 0.0f},
                    RecruitCase{"fighting lately", 0, RMGame::GamePhase::Intro, 0.3f, 5, 0.5f}));

// The numbers are those of the recruiting case that succeeds, so the captive state is the one
// thing that can keep the progress at 0.5. It is set after the brigade has its units, since
// building it must not be affected.
TEST_F(RMBrigadeThinkTest, ShouldNeverRecruitWhileRoutingSurrenderedEnslavedOrRebelling)
{
    for (RMBrigade::BrigadeCaptiveState state : {RMBrigade::CaptiveRouting, RMBrigade::CaptiveSurrendered,
                                                 RMBrigade::CaptiveSlave, RMBrigade::CaptiveRebel})
    {
        RMSelfTypedBrigade& brigade = LineBrigade(5);
        brigade.OwnType().consts[RMBrigadeType::ConstRecruitDays] = 0.5f;
        brigade.captiveState = state;
        brigade.recruitProgress = 0.5f;
        Think(brigade, 0.6f);
        EXPECT_FLOAT_EQ(0.5f, brigade.recruitProgress) << state;
    }
}

// The brigade is at its full ten and marked as new, so this think completes it. For a computer
// faction the mark is cleared and the formation taken, but neither the log nor the quest manager's
// list of created units gets an entry.
TEST_F(RMBrigadeThinkTest, ShouldCompleteAComputerFactionsNewRecruitsWithoutANotice)
{
    const RMEntityGameScene scene(App());
    RMSelfTypedBrigade& brigade = LineBrigade(10, 1);
    brigade.SetNewRecruit(true);
    Think(brigade, 0.1f);
    EXPECT_FALSE(brigade.GetNewRecruit());
    EXPECT_TRUE(scene.GetLogMessages().empty());
    EXPECT_TRUE(Game().GetQuestManager().GetUnitsCreated().empty());
    EXPECT_NE(nullptr, brigade.GetFormation(RMFormationManager::LocalTarget)) << "it takes its default formation";
}

TEST_F(RMBrigadeThinkTest, ShouldAnnounceThePlayersRebuiltBrigadeWithItsLinks)
{
    // A small stand-alone text for the notice. The think fills the elements by their ids, so the
    // test can look for the select script and the position in the written result without the
    // game's real wording.
    static constexpr const char* Notices =
        "%%LANGUAGE=en\n"
        "%%NAME=Num1045::Num1031\n"
        "%%STRING=<p><span id='title'></span> <span id='city'></span> <a id='selectanchor'>s</a> <a "
        "id='gotoanchor'>g</a></p>\n";
    // The text must be loaded before the think, which builds the notice from the table at once.
    VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("brigade notices.str", Notices, "en");
    const RMEntityGameScene scene(App());
    RMSelfTypedBrigade& brigade = LineBrigade(10);
    // A cost of 0 would make the brigade worth no points; the last check shows that the quest
    // manager is still told of 1.
    brigade.OwnType().unitpointcost = 0;
    // The defeated mark, not the new recruit mark, is what leads to a notice here: the brigade is
    // back at full strength, so the think clears the mark and announces it.
    brigade.SetDefeated(true);
    Think(brigade, 0.1f);
    EXPECT_FALSE(brigade.GetDefeated());
    ASSERT_EQ(1u, scene.GetLogMessages().size());
    const RMEntityGameScene::MessageLogItem& notice = scene.GetLogMessages().front();
    EXPECT_EQ(7u, notice.sound);
    std::ostringstream out;
    notice.message->WriteText(out, "");
    const std::string text = out.str();
    EXPECT_NE(std::string::npos, text.find(VX5FormatString("script='select -id %u'", brigade.GetID()))) << text;
    EXPECT_NE(std::string::npos, text.find("gotopos='10, 10'")) << text;
    EXPECT_NE(std::string::npos, text.find("<span id='city'></span>")) << "in the field: no holding; " << text;
    ASSERT_EQ(1u, Game().GetQuestManager().GetUnitsCreated().size());
    EXPECT_EQ(1, Game().GetQuestManager().GetUnitsCreated().front().points) << "at least one point";
}

// A local target is a formation the member is still to take up in its group. While one is set the
// new recruit mark stays on, and the first think after it is gone clears it.
TEST_F(RMBrigadeThinkTest, ShouldLetAGroupMemberWaitForItsLocalTargetBeforeItCompletes)
{
    RMSelfTypedBrigade& leader = Leader(1);
    RMSelfTypedBrigade& member = LineBrigade(10, 1);
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    member.ChangeFormation(1);
    // The clone gives the local target a formation of its own. The current one still belongs to
    // the manager, so wrapping that pointer in a second owner would delete it twice.
    member.formationManager.SetFormation(RMFormationManager::LocalTarget,
                                         std::unique_ptr<RMEntityFormation>(member.GetFormation()->Clone()));
    member.SetNewRecruit(true);
    EXPECT_EQ("(nothing thrown)", ErrorOf([&] { Think(member, 0.1f); }));
    EXPECT_TRUE(member.GetNewRecruit()) << "the completion waits";
    member.formationManager.SetFormation(RMFormationManager::LocalTarget, nullptr);
    Think(member, 0.1f);
    EXPECT_FALSE(member.GetNewRecruit());
}
} // namespace
