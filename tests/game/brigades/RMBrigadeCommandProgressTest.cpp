// Tests of how a brigade's current command progresses each update: the checks of every update, the idle brigade, moves, splits and recruits, attacks, disabling, sieges, captures, executions and merges.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMRaidNode.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;

// A brigade that records the work other brigades give its pending command.
class WorkedBrigade : public RMSelfTypedBrigade
{
public:
    // RMWorldObject is not a direct base, so naming it here means it is a virtual base: the most
    // derived class must construct it itself, and the call inside RMSelfTypedBrigade's constructor
    // is skipped.
    explicit WorkedBrigade(RMApp* application) : RMWorldObject(application), RMSelfTypedBrigade(application) {}
    // The amount is recorded before the base class handles it, so the total includes work whose
    // handling goes on to change or end the pending command. The base call keeps the brigade
    // behaving as an ordinary one.
    void ThinkCommand(float amount, RMCmdObject* issuer) override
    {
        worked += amount;
        RMSelfTypedBrigade::ThinkCommand(amount, issuer);
    }
    // Sum of the amounts of all calls since construction. Nothing resets it, so the table tests
    // build a new brigade for each case.
    float worked = 0.0f;
};

// Land over the patch grid, the player's faction 0 and the computer's faction 1, and the command
// types the steps use; an update spans 0.1 game days.
class RMBrigadeCommandProgressTest : public RMUnitFixture
{
protected:
    // The expected work amounts in the capture and execution tests are daily rates times this
    // span, for example 10 a day gives 1.0 per update. Changing it means reworking those numbers.
    static constexpr float Days = 0.1f;

    // Without withMove the content lacks the command type "move".
    explicit RMBrigadeCommandProgressTest(bool withMove = true)
    {
        // This land region has id 1, the id under which the holder tests look it up again with
        // FindPathRegionById.
        Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 34.56f, 34.56f);
        static const char* const names[] = {"Command_Progress"};
        // All command types below share this one name, so it is registered before they are
        // defined.
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        // The prototype outlives every fixture: commands still held at the end reach it.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        // Types with this key count their target as reached at a distance of 1.0. The approach,
        // disable, capture, execute and merge tests place brigades on either side of that
        // distance.
        const std::string inReach = "<mintargetdist>1.0</mintargetdist>";
        // Pairs of a type name and its extra definition keys. Only "stop" is interruptable, which
        // is why the test of breaking off under fire orders that type.
        for (const auto& [type, keys] : std::vector<std::pair<std::string, std::string>>{
                 {"move", ""},
                 {"movenear", inReach},
                 {"campbreak", ""},
                 {"split", ""},
                 {"recruit", ""},
                 {"attack", ""},
                 {"attackrange", ""},
                 {"swarm", ""},
                 {"disableunit", inReach},
                 {"siege", ""},
                 {"capture", inReach},
                 {"execute", inReach},
                 {"merge", inReach},
                 {"surrender", ""},
                 {"stop", "<interruptable>true</interruptable>"}})
            if (withMove || type != "move")
                RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_Progress", keys));
        // The refresh mask is static and outlives a fixture, so it is cleared here and again in
        // the destructor. Otherwise bits set by one test could satisfy or break the mask checks of
        // the next.
        RMCmdObject::SetRefreshMask(0);
    }
    // This body runs before the base fixture is destroyed, so the game and its lists still exist
    // while the extra brigades and cities are taken out of them.
    ~RMBrigadeCommandProgressTest() override
    {
        m_worked.clear();
        // The game's list holds plain pointers to cities this fixture owns, so the entries must go
        // before m_cities is cleared. An entry that is no longer valid has already left the list
        // and is skipped.
        for (auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        m_cities.clear();
        RMCmdObject::SetRefreshMask(0);
    }

    // A brigade of the faction at the point with units entries (not cached).
    static void Equip(RMSelfTypedBrigade& brigade, uint32_t units, const VX5Vector& at)
    {
        // Forty is the full strength of these brigades. The recruiting test lowers it to 3 so that
        // a single added unit fills the brigade.
        brigade.OwnType().basenumunits = 40;
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        // Leaving a holder re-arranges the brigade, which asks its speeds.
        brigade.OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.SetPosition(at);
        // The entries are default-made and have no unit type. They are enough for the unit counts;
        // a test whose men must really stand in the field, such as the one that leaves a ship,
        // sets the type itself.
        for (uint32_t i = 0; i < units; ++i)
            brigade.units.emplace_back();
        // Stamping last starts the clock at the present moment, so the first Step covers only the
        // days it advances.
        brigade.StampUpdateTime();
    }
    // The default place (10, 10) is the origin for most distances in the tests: an enemy at x = 20
    // is 10 away, one at x = 11 is 1 away.
    RMSelfTypedBrigade& Army(int32_t faction, uint32_t units = 5, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        Equip(brigade, units, at);
        return brigade;
    }
    // Builds the brigade directly, as it needs the recording subclass. The fixture owns it through
    // a unique_ptr, so the returned reference stays good when the vector grows.
    WorkedBrigade& Worked(int32_t faction, uint32_t units, const VX5Vector& at)
    {
        m_worked.push_back(std::make_unique<WorkedBrigade>(App()));
        WorkedBrigade& brigade = *m_worked.back();
        brigade.faction = faction;
        Equip(brigade, units, at);
        return brigade;
    }
    // The city is owned by m_cities and also entered in the game's city list. The entry is kept so
    // that the destructor can take the city out of the list before freeing it.
    RMCity& City(int32_t faction, const VX5Vector& anchor)
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        // The city gets its id before it enters the game's list, so the list does not receive a
        // city without one.
        city.AssignID(0xFFFF, 0x40000);
        city.SetPosition(anchor);
        city.faction = faction;
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    // Gives the brigade a new current command of the type, aimed at the target (none for null) or
    // at the point.
    RMEntityCommand& Order(RMBrigade& brigade, const std::string& type, RMCmdObject* target,
                           const VX5Vector& point = VX5Vector(), bool chosen = false)
    {
        // The link is a local whose address goes to CreateCommand, so it has to live until that
        // call returns. An empty link serves only to give both branches one type; without a target
        // a null pointer is passed instead.
        const RMEntityCommand::TargetLink link =
            target != nullptr ? target->GetGameListLink() : RMEntityCommand::TargetLink();
        // release() hands the command to the brigade. The reference returned below is good only
        // while that command stays current: a Step that ends or replaces it leaves the reference
        // dangling, so tests check currentCommand before using it again.
        brigade.SetCurrentCommand(
            RMEntityCommand::CreateCommand(App(), type, target != nullptr ? &link : nullptr, point, VX5Vector(), chosen)
                .release());
        return *brigade.currentCommand;
    }
    // One update of the command after the days of game time.
    void Step(RMBrigade& brigade, float days = Days)
    {
        // The order matters: time advances first so that the update has a span to work on, and the
        // stamp comes last so that the next Step does not count this span again.
        AdvanceDays(days);
        brigade.UpdateCommandState();
        brigade.StampUpdateTime();
    }
    // An idle brigade yields CommandUnknown, so tables can name "no command" as an expected kind
    // and no caller has to test for null.
    static Cmd KindOf(const RMBrigade& brigade)
    {
        return brigade.currentCommand != nullptr ? brigade.currentCommand->GetCommand()
                                                 : RMEntityCommandType::CommandUnknown;
    }
    // The brigade ran its own surrender order: it surrendered, or it holds the order.
    static bool RanSurrender(const RMBrigade& brigade)
    {
        // Both outcomes are accepted because the surrender order may have completed already or may
        // still be the current command when the test looks.
        return brigade.captiveState == RMBrigade::CaptiveSurrendered ||
               KindOf(brigade) == RMEntityCommandType::CommandSurrender;
    }

    // Held by pointer because tests keep references to the brigades while adding more.
    std::vector<std::unique_ptr<WorkedBrigade>> m_worked;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    // The entries of m_cities in the game's list, one for each city in the same order.
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMCity>> m_cityEntries;
};

// The checks of every update.

TEST_F(RMBrigadeCommandProgressTest, ShouldDropTheCommandsOfABrigadeWithoutUnitsButNotOfADummy)
{
    // Neither brigade has units. The plain one must lose both its current and its queued command;
    // the dummy, which stands for a group leader in other tests, must keep both, so its queue
    // still counts 1.
    for (const bool dummy : {false, true})
    {
        RMSelfTypedBrigade& brigade = Army(0, 0);
        brigade.dummy = dummy;
        Order(brigade, "stop", nullptr);
        brigade.commandQueue.push_back(RMEntityCommand::CreateCommand(App(), "stop", nullptr, VX5Vector(), VX5Vector(), false).release());
        Step(brigade);
        EXPECT_EQ(dummy, brigade.currentCommand != nullptr) << dummy;
        EXPECT_EQ(dummy ? 1u : 0u, brigade.commandQueue.size()) << dummy;
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldBreakOffAnInterruptableCommandAtItsPlaceUnderFireOrInMelee)
{
    // One state of the brigade and whether its command survives the update. The field inPlace
    // feeds followGroupCurrent.
    struct Case
    {
        float underFire;
        float melee;
        bool inPlace;
        bool kept;
    };
    // At its place the brigade breaks off when the fire fraction is above 0.5 or the melee timer
    // is below 0.1. Case one passes the first limit with 0.6, case two sits exactly on both limits
    // and keeps the command, and case three passes the second with 0.09. The last case is under
    // the same fire as the first but not at its place, so it carries on.
    for (const Case& c : {Case{0.6f, 10.0f, true, false}, Case{0.5f, 0.1f, true, true}, Case{0.5f, 0.09f, true, false},
                          Case{0.6f, 0.0f, false, true}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        brigade.underFireFraction = c.underFire;
        brigade.meleeTimer = c.melee;
        brigade.followGroupCurrent = c.inPlace;
        Order(brigade, "stop", nullptr);
        Step(brigade);
        EXPECT_EQ(c.kept, KindOf(brigade) == RMEntityCommandType::CommandStop)
            << c.underFire << " " << c.melee << " " << c.inPlace;
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldSprintALockedBrigadeToAnUnengagedTargetOnlyWithStaminaAboveTheLeast)
{
    // The buff type is parsed from a minimal definition. It is needed only for the bit that GetBit
    // returns, which marks a brigade as locked in combat.
    const std::unique_ptr<VX5ConfigNode> node =
        VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>lockedincombat</type>");
    const RMEntityBuffType locked(App(), node.get());
    struct Case
    {
        float stamina;
        bool canSprint;
        bool engaged;
        bool kept;
        bool sprints;
    };
    // The limit lies between 0.05, which loses the attack, and 0.06, which keeps it and sprints.
    // With 0.06 but a type that cannot sprint the attack is lost as well. Against an enemy already
    // engaged no sprint is needed, so the attack stays even at stamina 0 and carries no sprint
    // variable.
    for (const Case& c : {Case{0.05f, true, false, false, false}, Case{0.06f, true, false, true, true},
                          Case{0.06f, false, false, false, false}, Case{0.0f, false, true, true, false}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        RMSelfTypedBrigade& enemy = Army(1, 5, VX5Vector(20.0f, 10.0f));
        // The bit is set directly in the mask, without applying a buff, and is cleared by hand at
        // the end of the case.
        brigade.buffMask |= locked.GetBit();
        brigade.stamina = c.stamina;
        brigade.OwnType().cansprint = c.canSprint;
        if (c.engaged)
            brigade.engagedBy[enemy.GetID()] = RMBrigade::Contact{enemy.gameListLink, 0.0f};
        Order(brigade, "attack", &enemy);
        Step(brigade);
        // An ASSERT, since the next block dereferences the current command when it is expected to
        // be kept.
        ASSERT_EQ(c.kept, brigade.currentCommand != nullptr) << c.stamina << " " << c.canSprint << " " << c.engaged;
        if (c.kept)
        {
            // FindVariable reports whether the variable is present. Its value does not matter
            // here.
            RMEntityCommandType::RMCommandVariableData unused;
            EXPECT_EQ(c.sprints, brigade.currentCommand->FindVariable(RMEntityCommandType::VariableSprint, unused));
        }
        brigade.buffMask = 0;
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldEndTheOwnCommandOfAGroupMemberButNotOfItsLeader)
{
    // The leader has no units, so only its dummy flag saves its command from the check for empty
    // brigades. That leaves group membership as the one difference under test.
    RMSelfTypedBrigade& leader = Army(0, 0);
    leader.dummy = true;
    RMSelfTypedBrigade& a = Army(0);
    RMSelfTypedBrigade& b = Army(0);
    a.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    // b is linked to a and not to the leader, so the test also covers a member that reaches its
    // leader through another member.
    b.formationManager.Link(RMFormationManager::left, 0, a.GetAnchorLink());
    for (RMBrigade* brigade : {static_cast<RMBrigade*>(&leader), static_cast<RMBrigade*>(&a), static_cast<RMBrigade*>(&b)})
    {
        Order(*brigade, "stop", nullptr);
        Step(*brigade);
    }
    EXPECT_EQ(RMEntityCommandType::CommandStop, KindOf(leader));
    EXPECT_EQ(nullptr, a.currentCommand) << "front link";
    EXPECT_EQ(nullptr, b.currentCommand) << "left link";
}

TEST_F(RMBrigadeCommandProgressTest, ShouldLeaveAHolderOnLandForACommandAimedOutsideButStayAboardAtSea)
{
    // The ship is an ordinary brigade used as a holder. Its place and goal direction differ from
    // those of the troops, so the checks at the end can tell that the troops took both from the
    // ship.
    RMSelfTypedBrigade& ship = Army(0, 1, VX5Vector(30.0f, 30.0f));
    ship.goalDir = VX5Vector(0.0f, 1.0f);
    RMSelfTypedBrigade& troops = Army(0, 3);
    // Stepping out, the troops take the field: their men are made and stood in a box.
    for (RMBrigade::UnitEntry& entry : troops.units)
        entry.unitType = &Type();
    StandInBox(troops, 3);
    // Holding is recorded on both sides, as a link in the troops and an entry in the ship's
    // contents. Leaving has to clear both, and both are checked.
    troops.containerLink = ship.GetGameListLink();
    ship.contents.push_back(troops.GetGameListLink());
    Order(troops, "move", nullptr, VX5Vector(5.0f, 5.0f));

    // Only the ship's region changes and its position stays at (30, 30), so the region alone
    // decides whether the troops stay aboard.
    ship.SetRegion(Box(2, RMPathRegion::FlagWater, 40.0f, 40.0f, 50.0f, 50.0f));
    Step(troops);
    EXPECT_TRUE(troops.IsInContainer()) << "aboard at sea";
    EXPECT_EQ(RMEntityCommandType::CommandMove, KindOf(troops));

    // Back in the land region, the same order now makes the troops step out. The command was not
    // issued again: it waited through the update at sea.
    ship.SetRegion(Game().FindPathRegionById(1));
    Step(troops);
    EXPECT_FALSE(troops.IsInContainer()) << "the ship lies by the land";
    EXPECT_TRUE(ship.contents.empty());
    // The troops were created at (10, 10), so this position comes from the ship.
    EXPECT_EQ(VX5Vector(30.0f, 30.0f), troops.pos);
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), troops.dir);
    // From (30, 30) the target (5, 5) is still far off, so stepping out must not end the move.
    EXPECT_EQ(RMEntityCommandType::CommandMove, KindOf(troops)) << "on its way";
}

TEST_F(RMBrigadeCommandProgressTest, ShouldNameTheBrigadeTheCommandAndTheHolderWhenLeavingFails)
{
    // A holder that has no exits.
    RMRaidNode node(App());
    // The node lies on land, so the update does try to take the troops out and reaches the error
    // instead of leaving them aboard as at sea.
    node.region = Game().FindPathRegionById(1);
    // The node is a local that the game's list points to, which is why the list is cleared before
    // the test returns.
    const RMCmdObject::Link nodeLink(Game().GetRaidNodes().push_back(&node));
    RMSelfTypedBrigade& troops = Army(0, 3);
    troops.containerLink = nodeLink;
    node.contents.push_back(troops.GetGameListLink());
    Order(troops, "move", nullptr, VX5Vector(5.0f, 5.0f));
    AdvanceDays(Days);
    // This text stays if no exception comes, so the comparison below then fails with a readable
    // message.
    std::string message = "(nothing thrown)";
    try
    {
        troops.UpdateCommandState();
    }
    catch (const VX5Exception& error)
    {
        message = VX5ToNarrow(error.GetMessage());
    }
    // The whole text is compared: first the context with both ids, then the reason on a new line.
    // The gap between the two commas after the unit's id holds an empty text for this brigade.
    EXPECT_EQ(VX5FormatString("Error exiting container. Unit: %d, , Command: move, Container: %d, \n"
                              "Can't calculate exit position for unknown container type.",
                              static_cast<int32_t>(troops.GetID()), static_cast<int32_t>(node.GetID())),
              message);
    // The link to the local node is dropped first, then the node leaves the game's list, so
    // neither refers to it once it is destroyed.
    troops.containerLink = RMCmdObject::Link();
    Game().GetRaidNodes().clear();
}

// The idle brigade.

TEST_F(RMBrigadeCommandProgressTest, ShouldStartTheNextQueuedCommandOnlyOnceTheBrigadeStandsStill)
{
    RMSelfTypedBrigade& brigade = Army(0);
    // Selecting the brigade makes the start of a command visible in the refresh mask: 0 while the
    // queue waits, 0xFF once the command starts.
    brigade.selected = 1;
    brigade.commandQueue.push_back(
        RMEntityCommand::CreateCommand(App(), "campbreak", nullptr, VX5Vector(), VX5Vector(), false).release());
    // Any current command is absent here, so the speed alone holds the queue back.
    brigade.speed = 1.0f;
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "still moving";
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());
    brigade.speed = 0.0f;
    Step(brigade);
    EXPECT_EQ(RMEntityCommandType::CommandCampBreak, KindOf(brigade));
    EXPECT_TRUE(brigade.commandQueue.empty());
    EXPECT_EQ(0xFFu, RMCmdObject::GetRefreshMask());
    // The command started in the previous update and is carried out in this one. With the queue
    // now empty the brigade goes idle.
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "breaking camp ends at once";
    brigade.selected = 0;
}

// Moves.

TEST_F(RMBrigadeCommandProgressTest, ShouldEndAMoveOnlyWithinTheArrivalDistanceAndTakeItsFacing)
{
    struct Case
    {
        float off;
        bool arrived;
    };
    // The arrival distance lies between the two offsets: 0.0317 away the move goes on, 0.03 away
    // it ends.
    for (const Case& c : {Case{0.0317f, false}, Case{0.03f, true}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        // Arrival also stops the run, so the flag must fall together with the command and stay set
        // when the brigade has not arrived.
        brigade.running = true;
        RMEntityCommand& move = Order(brigade, "move", nullptr, VX5Vector(10.0f, 10.0f + c.off));
        // The target facing differs from the (0, -1) a new brigade starts with, so a turn can only
        // come from the order. It must happen on arrival and not before.
        move.SetTargetDir(VX5Vector(1.0f, 0.0f));
        Step(brigade);
        EXPECT_EQ(!c.arrived, brigade.currentCommand != nullptr) << c.off;
        EXPECT_EQ(!c.arrived, brigade.running) << c.off;
        EXPECT_EQ(c.arrived ? VX5Vector(1.0f, 0.0f) : VX5Vector(0.0f, -1.0f), brigade.dir) << c.off;
        if (c.arrived)
        {
            EXPECT_EQ(brigade.dir, brigade.goalDir);
        }
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldEndAnApproachOnAHeldTargetOrInReachAndWaitOtherwise)
{
    RMSelfTypedBrigade& brigade = Army(0);
    RMSelfTypedBrigade& other = Army(0, 5, VX5Vector(13.0f, 10.0f));
    Order(brigade, "movenear", &other);
    Step(brigade);
    EXPECT_EQ(RMEntityCommandType::CommandMoveNear, KindOf(brigade)) << "3.0 away";
    // The test closes the distance itself by moving the target from 3.0 to 1.0 away. Exactly 1.0,
    // the type's reach, already counts as near.
    other.SetPosition(VX5Vector(11.0f, 10.0f));
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "1.0 away";

    RMSelfTypedBrigade& holder = Army(0, 5, VX5Vector(30.0f, 30.0f));
    other.containerLink = holder.GetGameListLink();
    Order(brigade, "movenear", &other);
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "held";
    // The holding was set up by hand on this side only, so it is undone by hand as well.
    other.containerLink = RMCmdObject::Link();
}

// Splits and recruits.

TEST_F(RMBrigadeCommandProgressTest, ShouldSplitOffAndMoveToTheChosenPointOrEndWithoutOne)
{
    // The field offset is the absolute point given to the order, not a distance from the brigade.
    struct Case
    {
        bool held;
        VX5Vector offset;
        bool moves;
    };
    // All three orders are marked as chosen, so it is the zero point that means "no point" in the
    // second case. In the third the part is not held by anyone, so there is nothing to split from
    // and the order ends without a move.
    for (const Case& c : {Case{true, VX5Vector(14.0f, 12.0f), true}, Case{true, VX5Vector(), false},
                          Case{false, VX5Vector(14.0f, 12.0f), false}})
    {
        RMSelfTypedBrigade& holder = Army(0);
        RMSelfTypedBrigade& part = Army(0, 2);
        if (c.held)
        {
            part.containerLink = holder.GetGameListLink();
            holder.contents.push_back(part.GetGameListLink());
        }
        Order(part, "split", nullptr, c.offset, true);
        // One update does both things: the part leaves its holder and the split gives way to a
        // move, with no idle update between them.
        Step(part);
        EXPECT_FALSE(part.IsInContainer());
        EXPECT_TRUE(holder.contents.empty());
        ASSERT_EQ(c.moves, KindOf(part) == RMEntityCommandType::CommandMove) << c.held << " " << c.offset.x;
        if (c.moves)
        {
            // The new move takes over the point and the chosen mark of the split. Its facing is
            // (0, -1), the same that a new brigade has in the move test.
            EXPECT_EQ(c.offset, part.currentCommand->GetTargetPoint());
            EXPECT_EQ(VX5Vector(0.0f, -1.0f), part.currentCommand->GetTargetDir());
            EXPECT_TRUE(part.currentCommand->IsTargetChosen());
        }
        else
            EXPECT_EQ(nullptr, part.currentCommand);
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldEndRecruitingWhenFullAndRefreshTheSelectedHoldersPortraits)
{
    RMSelfTypedBrigade& holder = Army(0);
    // The holder is selected and not the recruiting brigade, so the portraits refresh must come
    // through the holder.
    holder.selected = 1;
    RMSelfTypedBrigade& brigade = Army(0, 2);
    // With a full strength of 3 the two units leave one place free, so the first update goes on
    // recruiting. The third unit, added by hand below, fills it.
    brigade.OwnType().basenumunits = 3;
    brigade.containerLink = holder.GetGameListLink();
    holder.contents.push_back(brigade.GetGameListLink());
    Order(brigade, "recruit", nullptr);
    Step(brigade);
    EXPECT_EQ(RMEntityCommandType::CommandRecruit, KindOf(brigade));
    EXPECT_EQ(RMCmdObject::RefreshPortraits, RMCmdObject::GetRefreshMask());
    brigade.units.emplace_back();
    // Cleared so that the last check sees only what the second update sets.
    RMCmdObject::SetRefreshMask(0);
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "full";
    EXPECT_EQ(RMCmdObject::RefreshPortraits, RMCmdObject::GetRefreshMask());
    holder.selected = 0;
}

// Attacks.

TEST_F(RMBrigadeCommandProgressTest, ShouldKeepOnlyARangedAttackWithoutMorale)
{
    // The enemy is the same for each type and only the morale of 0 can end the order: the two
    // close attacks break off, while shooting from a distance goes on.
    for (const char* type : {"attack", "swarm", "attackrange"})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        RMSelfTypedBrigade& enemy = Army(1, 5, VX5Vector(20.0f, 10.0f));
        brigade.morale = 0.0f;
        Order(brigade, type, &enemy);
        Step(brigade);
        EXPECT_EQ(std::string(type) == "attackrange", brigade.currentCommand != nullptr) << type;
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldEndAComputersAttackOnALostEnemyAndWalkThePlayersOnToItsGoal)
{
    struct Case
    {
        int32_t faction;
        uint32_t enemyUnits;
        RMBrigade::BrigadeCaptiveState enemyState;
        bool stopOnRout;
        Cmd after;
    };
    // An enemy without units or one that surrendered counts as lost. A routing one counts only if
    // the order carries VariableStopOnTargetRout, as cases four and five show. After the loss the
    // computer's brigade of case one goes idle, while the player's moves on.
    for (const Case& c : {Case{1, 0, RMBrigade::CaptiveNormal, false, RMEntityCommandType::CommandUnknown},
                          Case{0, 0, RMBrigade::CaptiveNormal, false, RMEntityCommandType::CommandMove},
                          Case{0, 5, RMBrigade::CaptiveSurrendered, false, RMEntityCommandType::CommandMove},
                          Case{0, 5, RMBrigade::CaptiveRouting, false, RMEntityCommandType::CommandAttack},
                          Case{0, 5, RMBrigade::CaptiveRouting, true, RMEntityCommandType::CommandMove},
                          Case{0, 5, RMBrigade::CaptiveNormal, false, RMEntityCommandType::CommandAttack}})
    {
        RMSelfTypedBrigade& brigade = Army(c.faction);
        // 1 - faction gives the other side, so faction 1 fights 0 and faction 0 fights 1.
        RMSelfTypedBrigade& enemy = Army(1 - c.faction, c.enemyUnits, VX5Vector(20.0f, 10.0f));
        enemy.captiveState = c.enemyState;
        // The goal is neither the brigade's place nor the enemy's, so a move to (15, 12) can only
        // have taken its target from goalPos.
        brigade.goalPos = VX5Vector(15.0f, 12.0f);
        RMEntityCommand& attack = Order(brigade, "attack", &enemy);
        if (c.stopOnRout)
            attack.SetVariable(RMEntityCommandType::VariableStopOnTargetRout, RMEntityCommandType::RMCommandVariableData::FromInt(1));
        Step(brigade);
        ASSERT_EQ(c.after, KindOf(brigade)) << c.faction << " " << c.enemyUnits << " " << c.enemyState;
        if (c.after == RMEntityCommandType::CommandMove)
        {
            EXPECT_EQ(VX5Vector(15.0f, 12.0f), brigade.currentCommand->GetTargetPoint());
            EXPECT_TRUE(brigade.currentCommand->IsTargetChosen());
        }
    }
}

// The same fixture with the command type "move" left out, for the one path that needs to create a
// move by itself.
class RMBrigadeWithoutMoveTest : public RMBrigadeCommandProgressTest
{
protected:
    RMBrigadeWithoutMoveTest() : RMBrigadeCommandProgressTest(false) {}
};

TEST_F(RMBrigadeWithoutMoveTest, ShouldFailThePlayersWalkOnWithTheErrorThatNamesTheMissingMove)
{
    RMSelfTypedBrigade& brigade = Army(0);
    RMSelfTypedBrigade& enemy = Army(1, 0, VX5Vector(20.0f, 10.0f));
    // The enemy has no units, so the player's attack ends at once and tries to walk on to this
    // goal, which takes the type that is not defined.
    brigade.goalPos = VX5Vector(15.0f, 12.0f);
    Order(brigade, "attack", &enemy);
    AdvanceDays(Days);
    std::string message = "(nothing thrown)";
    try
    {
        brigade.UpdateCommandState();
    }
    catch (const VX5Exception& error)
    {
        message = VX5ToNarrow(error.GetMessage());
    }
    // Only the name is looked for, not the full wording. The default text does not contain "move",
    // so the check also fails when nothing is thrown.
    EXPECT_NE(std::string::npos, message.find("move")) << message;
}

TEST_F(RMBrigadeCommandProgressTest, ShouldMakeARoutingEnemyCaughtWithinContactDistanceSurrender)
{
    struct Case
    {
        float distance;
        bool invulnerable;
        bool surrenders;
    };
    // The limit is exclusive: at 0.99 the enemy surrenders, at exactly 1.0 it does not. An
    // invulnerable enemy does not surrender even at 0.5.
    for (const Case& c : {Case{0.99f, false, true}, Case{1.0f, false, false}, Case{0.5f, true, false}})
    {
        // The sides are swapped compared with most tests: the computer attacks and the player's
        // brigade is the one routing.
        RMSelfTypedBrigade& brigade = Army(1);
        RMSelfTypedBrigade& enemy = Army(0, 5, VX5Vector(10.0f + c.distance, 10.0f));
        enemy.captiveState = RMBrigade::CaptiveRouting;
        enemy.SetFlag(RMWorldObject::FlagInvulnerable, c.invulnerable);
        Order(brigade, "attack", &enemy);
        Step(brigade);
        EXPECT_EQ(c.surrenders, RanSurrender(enemy)) << c.distance << " " << c.invulnerable;
        // The order does not end in the update that catches the enemy, since routing alone is no
        // reason to stop without the stop variable.
        EXPECT_EQ(RMEntityCommandType::CommandAttack, KindOf(brigade)) << "the attacker waits";
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldTurnAnAttackOnALeaderToItsNearestFreeMemberFirstInGroupOrder)
{
    struct Case
    {
        float aX;
        float bX;
        bool bHeld;
        int32_t expected; // 0 a, 1 b
    };
    // The attacker stands at x = 10. In the first case b is 4 away and a 10 away, so b is chosen.
    // In the second both are 4 away and a wins, as it comes first in the group. In the third b is
    // only 1 away but held by another brigade, so a is chosen.
    for (const Case& c : {Case{20.0f, 14.0f, false, 1}, Case{14.0f, 14.0f, false, 0}, Case{20.0f, 11.0f, true, 0}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        RMSelfTypedBrigade& leader = Army(1, 0, VX5Vector(30.0f, 10.0f));
        leader.dummy = true;
        RMSelfTypedBrigade& a = Army(1, 5, VX5Vector(c.aX, 10.0f));
        RMSelfTypedBrigade& b = Army(1, 5, VX5Vector(c.bX, 10.0f));
        a.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
        b.formationManager.Link(RMFormationManager::left, 0, a.GetAnchorLink());
        RMSelfTypedBrigade& holder = Army(1, 5, VX5Vector(30.0f, 30.0f));
        if (c.bHeld)
            b.containerLink = holder.GetGameListLink();
        // A non-zero point goes in with the target, so the zero offset checked below shows that
        // the change of target does not carry it over.
        RMEntityCommand& attack = Order(brigade, "attack", &leader, VX5Vector(0.5f, 0.5f));
        Step(brigade);
        // The same command must be aimed anew, not replaced by another. The pointer check also has
        // to pass before the reference is used, since a replaced command would leave it dangling.
        ASSERT_EQ(&attack, brigade.currentCommand) << c.aX << " " << c.bX << " " << c.bHeld;
        const RMBrigade& expected = c.expected == 0 ? a : b;
        EXPECT_EQ(expected.GetID(), attack.GetTarget()->GetID()) << c.aX << " " << c.bX << " " << c.bHeld;
        EXPECT_EQ(VX5Vector(0.0f, 0.0f), attack.GetTargetOffset());
        b.containerLink = RMCmdObject::Link();
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldBombardACityOnlyFromACatapultInRangeAtItsPlace)
{
    struct Case
    {
        const char* type;
        uint32_t subclass;
        bool inPlace;
        bool kept;
        bool attacked;
    };
    // The city is 5 away and the range is 6, so distance is not what decides. A catapult not yet
    // at its place keeps the order without firing; a brigade that is no catapult, or a plain
    // attack, loses it.
    for (const Case& c : {Case{"attackrange", RMBrigadeType::SubclassCatapult, true, true, true},
                          Case{"attackrange", RMBrigadeType::SubclassCatapult, false, true, false},
                          Case{"attackrange", RMBrigadeType::SubclassNone, true, false, false},
                          Case{"attack", RMBrigadeType::SubclassCatapult, true, false, false}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        brigade.OwnType().subclass = static_cast<int32_t>(c.subclass);
        brigade.OwnType().consts[RMBrigadeType::ConstMissileRange] = 6.0f;
        brigade.followGroupCurrent = c.inPlace;
        RMCity& city = City(1, VX5Vector(15.0f, 10.0f));
        // Below 1 the walls count as unfinished, so the aim is the city's anchor at height 0 and
        // not a wall point.
        city.walls = 0.9f;
        Order(brigade, c.type, &city);
        Step(brigade);
        EXPECT_EQ(c.kept, brigade.currentCommand != nullptr) << c.type << " " << c.subclass << " " << c.inPlace;
        // Being attacked sets the city's count of days without attack to 0, which serves here as
        // the sign that a shot was worked out.
        EXPECT_EQ(c.attacked, city.daysUnattacked == 0.0f) << c.type << " " << c.subclass << " " << c.inPlace;
        if (c.kept)
        {
            // The aim is written even in the case where the catapult is not at its place, so it
            // does not wait for the first attack.
            const auto aim = brigade.currentCommand->GetVariableValue(RMEntityCommandType::VariableMissileTarget);
            EXPECT_EQ(15.0f, aim.GetFloat(0));
            EXPECT_EQ(10.0f, aim.GetFloat(1));
            EXPECT_EQ(0.0f, aim.GetFloat(2)) << "over unfinished walls onto the anchor";
        }
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldAimAtTheNearestWallPointOfACityWithWalls)
{
    RMCity& city = City(1, VX5Vector(15.0f, 10.0f));
    city.walls = 1.0f;
    // Wall points are relative to the anchor at x = 15, so they stand at x = 13 and x = 17. Seen
    // from x = 10 the first is nearer, 3 against 7. The expected aim of 12.9 lies 0.1 closer to
    // the viewer than that point.
    city.wallPoints = {RMCity::WallPoint{-2.0f, 0.0f, 0.5f, false}, RMCity::WallPoint{2.0f, 0.0f, 0.25f, false}};
    const VX5Vector3D aim = city.GetMissileTargetPoint(VX5Vector(10.0f, 10.0f));
    EXPECT_FLOAT_EQ(12.9f, aim.x);
    EXPECT_FLOAT_EQ(10.0f, aim.y);
    EXPECT_FLOAT_EQ(1.1f, aim.z);
}

// Disabling and sieges.

TEST_F(RMBrigadeCommandProgressTest, ShouldDisableOnlyAnEnemyCatapultWithinReach)
{
    struct Case
    {
        uint32_t subclass;
        int32_t faction;
        float distance;
        bool disabled;
        bool kept;
    };
    // A distance of 1.0 is within reach and 3.0 is not, where the order waits. A catapult of the
    // own faction or a brigade of another subclass can never become a target, so the order ends
    // even though it is within reach.
    for (const Case& c : {Case{RMBrigadeType::SubclassCatapult, 1, 1.0f, true, false},
                          Case{RMBrigadeType::SubclassCatapult, 1, 3.0f, false, true},
                          Case{RMBrigadeType::SubclassCatapult, 0, 1.0f, false, false},
                          Case{RMBrigadeType::SubclassNone, 1, 1.0f, false, false}})
    {
        RMSelfTypedBrigade& brigade = Army(0);
        RMSelfTypedBrigade& catapult = Army(c.faction, 3, VX5Vector(10.0f + c.distance, 10.0f));
        catapult.OwnType().subclass = static_cast<int32_t>(c.subclass);
        Order(brigade, "disableunit", &catapult);
        Step(brigade);
        EXPECT_EQ(c.disabled, catapult.captiveState == RMBrigade::CaptiveSurrendered) << c.subclass << " " << c.faction;
        EXPECT_EQ(c.kept, brigade.currentCommand != nullptr) << c.subclass << " " << c.faction << " " << c.distance;
        // Disabling makes the catapult surrender with all its units; it does not destroy any.
        EXPECT_EQ(3u, catapult.GetUnitCount());
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldLayASiegeUntilTheWallsAreDownOrThePlaceIsTaken)
{
    RMSelfTypedBrigade& brigade = Army(0);
    RMCity& city = City(1, VX5Vector(15.0f, 10.0f));
    // Any wall left, even 0.01, keeps the siege going; it ends only at 0.
    city.walls = 0.01f;
    Order(brigade, "siege", &city);
    Step(brigade);
    EXPECT_EQ(RMEntityCommandType::CommandSiege, KindOf(brigade));
    city.walls = 0.0f;
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "walls down";

    city.walls = 1.0f;
    Order(brigade, "siege", &city);
    // The city changes hands after the order was given, so the update has to check the owner
    // again. The walls are full, which rules them out as the reason for the end.
    city.faction = 0;
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "taken";
}

// Captures, executions and merges.

TEST_F(RMBrigadeCommandProgressTest, ShouldCaptureAtTheRateOfThePhaseAndSlowerUnderMissiles)
{
    struct Case
    {
        RMGame::GamePhase phase;
        float missileTimer;
        float worked;
    };
    // Over 0.1 days the prelude gives 0.4, a rate of 4 a day, and the later phase 0.1, a rate of 1
    // a day. A missile timer below 0.05 cuts the work to a quarter, 0.025; at exactly 0.05 it is
    // back to the full 0.1.
    for (const Case& c : {Case{RMGame::GamePhase::Prelude, 10.0f, 0.4f}, Case{RMGame::GamePhase::FirstLeader, 10.0f, 0.1f},
                          Case{RMGame::GamePhase::FirstLeader, 0.04f, 0.025f},
                          Case{RMGame::GamePhase::FirstLeader, 0.05f, 0.1f}})
    {
        Game().SetGamePhase(c.phase);
        RMSelfTypedBrigade& brigade = Army(0);
        brigade.followGroupCurrent = true;
        brigade.missileTimer = c.missileTimer;
        WorkedBrigade& prisoner = Worked(1, 4, VX5Vector(11.0f, 10.0f));
        // The enemy has not surrendered yet, so this flag is what allows the capture. The first
        // step then makes it surrender and works on it in the same update.
        prisoner.OwnType().SetCapturable(true);
        RMEntityCommand& capture = Order(brigade, "capture", &prisoner);
        // The mark is set beforehand so that its absence after the step shows that a capture at
        // work removes it.
        capture.SetVariable(RMEntityCommandType::VariableInterrupt, RMEntityCommandType::RMCommandVariableData::FromInt(1));
        Step(brigade);
        EXPECT_NEAR(c.worked, prisoner.worked, 1e-5f) << static_cast<int>(c.phase) << " " << c.missileTimer;
        EXPECT_EQ(RMBrigade::CaptiveSurrendered, prisoner.captiveState);
        ASSERT_EQ(RMEntityCommandType::CommandCapture, KindOf(brigade));
        RMEntityCommandType::RMCommandVariableData unused;
        EXPECT_FALSE(brigade.currentCommand->FindVariable(RMEntityCommandType::VariableInterrupt, unused));
        ASSERT_NE(nullptr, prisoner.pendingCommand);
        // The prisoner's pending command must carry the faction of the captor, 0, not that of the
        // prisoner, 1.
        EXPECT_EQ(0, prisoner.pendingCommand->GetVariableValue(RMEntityCommandType::VariableFactionId).GetInt());
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldEndACaptureThatIsRefusedOrInterruptedByAnotherPendingCommand)
{
    RMSelfTypedBrigade& brigade = Army(0);
    brigade.followGroupCurrent = true;
    WorkedBrigade& enemy = Worked(1, 4, VX5Vector(11.0f, 10.0f));
    Order(brigade, "capture", &enemy);
    Step(brigade);
    // Without the capturable flag or a surrender the order is refused at once, although the enemy
    // is within reach.
    EXPECT_EQ(nullptr, brigade.currentCommand) << "neither capturable nor surrendered";

    enemy.captiveState = RMBrigade::CaptiveSurrendered;
    // Now the enemy may be captured, but its pending command is an execution. A capture must not
    // add its work to a command of another kind, so it ends and the total stays at 0.
    enemy.SetPendingCommand(RMEntityCommand::CreateCommand(App(), "execute", nullptr, VX5Vector(), VX5Vector(), false).release());
    Order(brigade, "capture", &enemy);
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "another kind is at work on it";
    EXPECT_EQ(0.0f, enemy.worked);
}

TEST_F(RMBrigadeCommandProgressTest, ShouldExecuteAtTheRateOfAtLeastTenUnits)
{
    struct Case
    {
        uint32_t units;
        float worked;
    };
    // The rate is one per unit and day but counts at least 10 units. Three units therefore give 10
    // * 0.1 = 1.0, and 25 give 25 * 0.1 = 2.5.
    for (const Case& c : {Case{3, 1.0f}, Case{25, 2.5f}})
    {
        RMSelfTypedBrigade& brigade = Army(0, c.units);
        WorkedBrigade& prisoner = Worked(1, 0, VX5Vector(11.0f, 10.0f));
        prisoner.units.emplace_back();
        // The prisoner starts as a slave and must be back in the surrendered state once the
        // execution has begun.
        prisoner.captiveState = RMBrigade::CaptiveSlave;
        // Its unit entities stand ready already.
        prisoner.SetFlag(RMBrigade::FlagCached, true);
        Order(brigade, "execute", &prisoner);
        Step(brigade);
        EXPECT_NEAR(c.worked, prisoner.worked, 1e-5f) << c.units;
        EXPECT_EQ(RMBrigade::CaptiveSurrendered, prisoner.captiveState);
        EXPECT_EQ(RMEntityCommandType::CommandExecute, KindOf(brigade));
    }
    // A surrendered brigade of the same faction in reach: only the faction differs from a valid
    // target, and the order ends.
    RMSelfTypedBrigade& brigade = Army(0);
    RMSelfTypedBrigade& own = Army(0, 2, VX5Vector(11.0f, 10.0f));
    own.captiveState = RMBrigade::CaptiveSurrendered;
    Order(brigade, "execute", &own);
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.currentCommand) << "its own faction's";
}

TEST_F(RMBrigadeCommandProgressTest, ShouldMergeSlaveBrigadesOfFewerThanFortyUnitsEach)
{
    struct Case
    {
        uint32_t units;
        uint32_t otherUnits;
        bool merged;
    };
    // Both brigades must be below 40. With 39 and 39 the target has one free place, so one unit
    // moves and the counts become 40 and 38. A full brigade on either side refuses the merge, and
    // the order ends all the same.
    for (const Case& c : {Case{39, 39, true}, Case{40, 2, false}, Case{2, 40, false}})
    {
        RMSelfTypedBrigade& slaves = Army(0, c.units);
        RMSelfTypedBrigade& other = Army(0, c.otherUnits, VX5Vector(11.0f, 10.0f));
        slaves.captiveState = RMBrigade::CaptiveSlave;
        other.captiveState = RMBrigade::CaptiveSlave;
        // 39 supplies for 39 units make one per unit, so the single unit that moves takes exactly
        // 1.0 along.
        slaves.cargo[RMCmdObject::CargoSupplies].amount = 39.0f;
        slaves.commandQueue.push_back(
            RMEntityCommand::CreateCommand(App(), "stop", nullptr, VX5Vector(), VX5Vector(), false).release());
        Order(slaves, "merge", &other);
        Step(slaves);
        EXPECT_EQ(nullptr, slaves.currentCommand) << c.units << " " << c.otherUnits;
        if (!c.merged)
        {
            EXPECT_EQ(c.otherUnits, other.GetUnitCount());
            // A refused merge ends only the order itself and leaves the queued command in place; a
            // completed one empties the queue too.
            EXPECT_EQ(1u, slaves.commandQueue.size());
            continue;
        }
        // Ordered this way, units flow from the brigade that has the order into its target.
        EXPECT_EQ(40u, other.GetUnitCount());
        EXPECT_EQ(38u, slaves.GetUnitCount());
        EXPECT_FALSE(slaves.deleted);
        EXPECT_FLOAT_EQ(1.0f, other.cargo[RMCmdObject::CargoSupplies].amount) << "the one unit's share";
        EXPECT_TRUE(slaves.commandQueue.empty());
        EXPECT_EQ(0xFFu, RMCmdObject::GetRefreshMask());
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldMergeSlavesUpToFortyAndTheSuppliesOfTheUnitsMoved)
{
    struct Case
    {
        uint32_t units;
        uint32_t otherUnits;
        uint32_t kept;
        float suppliesKept;
    };
    const ParsedDefinition definition =
        ParseDefinition(App(), "<entity><class>formationbox</class><type>rank</type></entity>");
    // Declared outside the loop because the formations made from it refer to their type, so it has
    // to outlive them in each case.
    RMEntityFormationBoxType rank(App(), definition.definition);
    // The brigade with 35 has 5 free places, so 5 of the other's 10 units move and half of its 20
    // supplies, 10, go with them. The brigade with 5 takes all 10 units and all supplies, and the
    // other is left empty and is deleted.
    for (const Case& c : {Case{35, 10, 5, 10.0f}, Case{5, 10, 0, 0.0f}})
    {
        RMSelfTypedBrigade& slaves = Army(0, c.units);
        RMSelfTypedBrigade& other = Army(0, c.otherUnits, VX5Vector(11.0f, 10.0f));
        RMSelfTypedBrigade& leader = Army(0, 0);
        leader.dummy = true;
        RMSelfTypedBrigade& neighbour = Army(0, 2);
        // The other brigade stands in the middle of the group, between the leader and a neighbour,
        // so leaving the group has to work for a member that others are linked to.
        leader.formationManager.Link(RMFormationManager::behind, 0, other.GetAnchorLink());
        other.formationManager.Link(RMFormationManager::right, 0, neighbour.GetAnchorLink());
        const std::vector<RMBrigade*> members{&other, &neighbour};
        for (RMBrigade* member : members)
            member->SetFormation(std::unique_ptr<RMEntityFormation>(rank.CreateFormation(4)),
                                 RMFormationManager::GroupTarget);
        slaves.captiveState = RMBrigade::CaptiveSlave;
        other.captiveState = RMBrigade::CaptiveSlave;
        slaves.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
        other.cargo[RMCmdObject::CargoSupplies].amount = 20.0f;

        // Called directly, the merge runs from the argument into the called brigade: here slaves
        // receives and other gives, the reverse of the roles under the order in the test before.
        slaves.MergeSlaveBrigade(other.gameListLink);
        SCOPED_TRACE(testing::Message() << c.units << " and " << c.otherUnits);
        // Units are neither lost nor gained: 35 + 10 - 5 = 40 in the first case and 5 + 10 - 0 =
        // 15 in the second.
        EXPECT_EQ(c.units + c.otherUnits - c.kept, slaves.GetUnitCount());
        EXPECT_EQ(c.kept, other.GetUnitCount());
        EXPECT_FLOAT_EQ(c.suppliesKept, other.cargo[RMCmdObject::CargoSupplies].amount);
        EXPECT_FLOAT_EQ(20.0f - c.suppliesKept, slaves.cargo[RMCmdObject::CargoSupplies].amount);
        EXPECT_EQ(c.kept == 0, other.deleted);
        EXPECT_EQ(c.kept != 0, other.IsInGroup(0)) << "an emptied brigade leaves its group";
        // The formations go before their type does.
        for (RMBrigade* member : members)
            for (uint32_t slot = 0; slot < RMFormationManager::Slots; ++slot)
                member->SetFormation(nullptr, slot);
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldMergeAGeneralIntoAnArmyAndHaveTheSelectionFollowTheArmy)
{
    // Either side may give the order, and the result must be the same: the general ends up inside
    // the army, never the army inside the general.
    for (const bool generalOrders : {true, false})
    {
        RMSelfTypedBrigade& general = Army(0, 1);
        general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
        // Half a unit away, within the reach of 1.0, so the merge happens in the first update.
        RMSelfTypedBrigade& army = Army(0, 5, VX5Vector(10.5f, 10.0f));
        RMBrigade& orderer = generalOrders ? static_cast<RMBrigade&>(general) : army;
        RMBrigade& other = generalOrders ? static_cast<RMBrigade&>(army) : general;
        // The one giving the order is selected. When the general orders, the selection has to pass
        // to the army; when the army orders, it has to stay there.
        Game().Select(RMGame::CmdLinkList{orderer.GetGameListLink()}, false, true);
        ASSERT_TRUE(orderer.IsSelected());
        Order(orderer, "merge", &other);
        Step(orderer);
        EXPECT_EQ(nullptr, orderer.currentCommand) << generalOrders;
        // A general that is held by nobody yields 0, so a failed merge shows up as a mismatch
        // instead of a null dereference.
        EXPECT_EQ(army.GetID(), general.containerLink.Get() != nullptr ? general.containerLink->GetID() : 0u)
            << generalOrders;
        EXPECT_TRUE(army.IsSelected()) << generalOrders;
        EXPECT_FALSE(general.IsSelected()) << generalOrders;
        // The general is taken out again before the next case, so no army goes away still holding
        // it.
        army.RemoveGeneral(general.GetID());
    }
}

TEST_F(RMBrigadeCommandProgressTest, ShouldNotMergeTowardsAHeldGeneralFromOutsideItsHolder)
{
    RMSelfTypedBrigade& general = Army(0, 1, VX5Vector(10.5f, 10.0f));
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    RMSelfTypedBrigade& holder = Army(0, 5, VX5Vector(10.5f, 10.0f));
    // The general is only 0.5 from the army and so within reach. Being held by another brigade is
    // what must stop the merge, and it must not be pulled out of that holder.
    general.containerLink = holder.GetGameListLink();
    RMSelfTypedBrigade& army = Army(0);
    Order(army, "merge", &general);
    Step(army);
    EXPECT_EQ(nullptr, army.currentCommand);
    EXPECT_EQ(holder.GetID(), general.containerLink->GetID());
    general.containerLink = RMCmdObject::Link();
}

// Headless traces: one line per update of what the brigade carries out, from the order to its end.
class RMBrigadeCommandTraceTest : public RMBrigadeCommandProgressTest
{
protected:
    // The command's name and, with a target point, where it leads; "idle" without a command.
    static std::string Line(const RMBrigade& brigade)
    {
        if (brigade.currentCommand == nullptr)
            return "idle";
        // The log uses the command's own name, such as "Attack", not the lower-case type string
        // given to Order.
        std::string line = RMEntityCommandType::GetCommandName(brigade.currentCommand->GetCommand());
        // Only a command without a target prints its point, so an attack, siege or capture logs
        // its bare name while a move logs where it leads.
        if (brigade.currentCommand->GetTarget().Get() == nullptr)
        {
            const VX5Vector point = brigade.currentCommand->GetTargetPoint();
            line += " to " + VX5FormatString("%.2f, %.2f", point.x, point.y);
        }
        return line;
    }
    // Each update runs the change for its line first, then the brigade's step, and logs the line.
    template <class Change> std::vector<std::string> Trace(RMBrigade& brigade, uint32_t updates, Change change)
    {
        std::vector<std::string> log;
        for (uint32_t k = 0; k < updates; ++k)
        {
            // The change comes before the step, so a change made at k shows in entry k of the log
            // and not one line later.
            change(k);
            Step(brigade);
            log.push_back(Line(brigade));
        }
        return log;
    }
};

TEST_F(RMBrigadeCommandTraceTest, ShouldPressAnAttackUntilTheEnemyIsGoneAndThenWalkOnToTheGoal)
{
    RMSelfTypedBrigade& brigade = Army(0);
    RMSelfTypedBrigade& enemy = Army(1, 3, VX5Vector(14.0f, 10.0f));
    brigade.goalPos = VX5Vector(15.0f, 12.0f);
    Order(brigade, "attack", &enemy);
    const std::vector<std::string> log = Trace(brigade, 5,
                                               [&](uint32_t k)
                                               {
                                                   // Entries 0 and 1 see the enemy alive. Its units go
                                                   // before the third step, which turns the attack into
                                                   // the move, and the brigade is put on its goal
                                                   // before the fifth, which ends it.
                                                   if (k == 2)
                                                       enemy.units.clear();
                                                   if (k == 4)
                                                       brigade.SetPosition(VX5Vector(15.0f, 12.0f));
                                               });
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the macro.
    EXPECT_EQ((std::vector<std::string>{"Attack", "Attack", "Move to 15.00, 12.00", "Move to 15.00, 12.00", "idle"}),
              log);
}

TEST_F(RMBrigadeCommandTraceTest, ShouldLayASiegeUntilTheWallsFall)
{
    RMSelfTypedBrigade& brigade = Army(0);
    RMCity& city = City(1, VX5Vector(15.0f, 10.0f));
    city.walls = 0.02f;
    Order(brigade, "siege", &city);
    // The walls stand at 0.02, 0.01, 0 and 0 in the four updates, so the siege holds for two lines
    // and ends on the third. Nothing is queued, so the fourth stays idle.
    const std::vector<std::string> log =
        Trace(brigade, 4, [&](uint32_t k) { city.walls = k < 2 ? 0.02f - 0.01f * static_cast<float>(k) : 0.0f; });
    EXPECT_EQ((std::vector<std::string>{"Siege", "Siege", "idle", "idle"}), log);
}

TEST_F(RMBrigadeCommandTraceTest, ShouldWorkOnTheCaptureOfASurrenderedBrigadeUntilItChangesHands)
{
    Game().SetGamePhase(RMGame::GamePhase::Game);
    RMSelfTypedBrigade& brigade = Army(0);
    brigade.followGroupCurrent = true;
    WorkedBrigade& prisoner = Worked(1, 4, VX5Vector(11.0f, 10.0f));
    // Having surrendered already, the prisoner needs no capturable flag.
    prisoner.captiveState = RMBrigade::CaptiveSurrendered;
    Order(brigade, "capture", &prisoner);
    std::vector<std::string> log = Trace(brigade, 4,
                                         [&](uint32_t k)
                                         {
                                             // The captor is set before the fourth step, which
                                             // then ends the capture without adding work. The
                                             // three updates before it give 3 * 0.1 = 0.30.
                                             if (k == 3)
                                                 prisoner.captorFaction = 0;
                                         });
    log.push_back(VX5FormatString("worked %.2f", prisoner.worked));
    EXPECT_EQ((std::vector<std::string>{"Capture", "Capture", "Capture", "idle", "worked 0.30"}), log);
}

TEST_F(RMBrigadeCommandTraceTest, ShouldApproachAnArmyAndMergeAGeneralIntoItOnArrival)
{
    RMSelfTypedBrigade& general = Army(0, 1);
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    RMSelfTypedBrigade& army = Army(0, 5, VX5Vector(13.0f, 10.0f));
    Order(general, "merge", &army);
    // The general is placed at x = 10, 11 and 12 while the army stays at 13, so the distances are
    // 3, 2 and 1. The last one is within reach, and the merge ends the order in that same update.
    std::vector<std::string> log =
        Trace(general, 3, [&](uint32_t k) { general.SetPosition(VX5Vector(10.0f + static_cast<float>(k), 10.0f)); });
    // The army is cast to the base type that the link points to, so that both sides of the
    // comparison are the same kind of pointer.
    log.push_back(general.containerLink.Get() == &static_cast<RMCmdObject&>(army) ? "held by the army" : "free");
    EXPECT_EQ((std::vector<std::string>{"Merge", "Merge", "idle", "held by the army"}), log);
    army.RemoveGeneral(general.GetID());
}
} // namespace
