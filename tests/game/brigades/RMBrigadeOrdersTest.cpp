// Tests of a brigade carrying out its orders by kind, breaking in a rout, being destroyed with its notice and sharing its defeat experience.
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

/*
 Land below y = 25, water above. Brigades of faction 0 (the player's) or 1 stand at (10, 10) facing
 +y with a line formation (kind 1) of foot units; every command kind but 0 has a type named "k<kind>".
 The sample game's string table is loaded, so the notices are the sample's own texts.
*/
class RMBrigadeOrdersTest : public RMUnitFixture
{
protected:
    // The order matters: the ground and the unit and formation types come first, then the command
    // types, and last the shared "line" type, because Equip uses the unit type and the formation
    // made above.
    RMBrigadeOrdersTest()
    {
        // A fixed seed makes the draws of each test repeat from run to run.
        VX5SRand(11);
        Box(1, 0x1, 0.0f, 0.0f, 34.56f, 25.0f);
        Box(2, 0x2, 0.0f, 25.0f, 34.56f, 34.56f);
        m_unitType = &Type();
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        // The prototype lives for the whole test program, as the commands still held when a
        // fixture ends reach it.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        // Kind 0 is no command a type can name.
        for (int32_t kind = 1; kind < RMEntityCommandType::CommandCount; ++kind)
            RMDefineCommandType(*App(), RMCommandDefinition(VX5FormatString("k%d", kind),
                                                            RMEntityCommandType::GetCommandName(kind), "Command_Move"));
        g_GUIUpdateFlags = 0;
        // The experience table is global and several tests replace it, so the old one is kept here
        // and put back by the destructor.
        m_savedLevels = g_experienceLevels;
        // A brigade lost leaves for the bin of its level.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
        // The type the lines are named by, which the brigades their routing men run as are made of.
        App()->GetEntityManager()->DefineType(LineSpec());
        // Line() gives every brigade a private type under this same name. A brigade that the game
        // itself makes from the name gets this registered type instead, which is why it needs the
        // units, formations and speeds of its own that Equip fills in.
        m_lineType = static_cast<RMBrigadeType*>(App()->GetEntityManager()->FindType(LineSpec(), RMBrigadeType::ClassId));
        Equip(*m_lineType);
    }
    ~RMBrigadeOrdersTest() override
    {
        g_experienceLevels = m_savedLevels;
        // The rout brigades that orders made stand in the game's list only.
        std::vector<RMBrigade*> made;
        // The stray brigades are gathered first and deleted afterwards, so the game's list is not
        // walked while its members are being destroyed. Those the fixture owns are left out,
        // because clearing m_brigades deletes them and a second delete would be an error.
        for (RMBrigade* brigade : Game().GetBrigades())
            if (std::none_of(m_brigades.begin(), m_brigades.end(),
                             [brigade](const auto& own) { return own.get() == brigade; }))
                made.push_back(brigade);
        for (RMBrigade* brigade : made)
            delete brigade;
        m_brigades.clear();
    }

    static VX5EntitySpec LineSpec() { return VX5EntitySpec{.className = "brigade", .typeName = "line"}; }
    // A line's units, formations (the rout's among them), hit points and speeds.
    void Equip(RMBrigadeType& type) const
    {
        type.unit = {{m_unitType, 0, 0, 1.0f}};
        // Every formation kind gets the line, so whichever kind a routing brigade asks for is
        // there. Line() fills in kind 1 alone.
        type.formation.fill(m_line.get());
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
    }

    // A ready brigade needs these steps in order: an ID, so that orders and notices can refer to
    // it; the type's units and formation; a position and heading; then the recruits; and caching
    // last, when the men are there to be given live units. With 0 units the recruiting is skipped
    // and an empty brigade results.
    RMSelfTypedBrigade& Line(uint32_t units = 2, int32_t faction = 0)
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        brigade.AssignID(0xFFFF, 0x20000);
        // The type belongs to this one brigade. Tests rely on that when they switch off sprinting
        // or disbanding for one brigade while the others of the same name keep theirs.
        RMBrigadeType& type = brigade.OwnType();
        type.SetSpec(LineSpec());
        type.unit = {{m_unitType, 0, 0, 1.0f}};
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.SetPosition(VX5Vector(10.0f, 10.0f));
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.goalDir = brigade.dir;
        brigade.InitUnits();
        if (units > 0)
            brigade.RecruitUnits(units);
        brigade.Cache();
        return brigade;
    }
    RMSelfTypedBrigade& Leader()
    {
        RMSelfTypedBrigade& leader = Brigade(0);
        leader.AssignID(0xFFFF, 0x20000);
        // A dummy stands for the group and has no men. It is not given a type setup or cached, so
        // it serves as an anchor to link members to.
        leader.dummy = true;
        leader.SetPosition(VX5Vector(10.0f, 10.0f));
        return leader;
    }
    // The member stands behind the brigade ahead, in a line formation as its place's formation.
    void Follow(RMBrigade& member, RMBrigade& ahead)
    {
        member.formationManager.Link(RMFormationManager::front, 0, ahead.GetAnchorLink());
        // The formation is made just when the place has none, sized to the member's present count.
        // A formation that linking already supplied is left as it is.
        if (member.formationManager.GetFormation(RMFormationManager::GroupTarget) == nullptr)
            member.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(member.GetUnitCount())),
                                RMFormationManager::GroupTarget);
    }
    // A command of the kind aimed at the point, or at the object when one is given.
    std::unique_ptr<RMEntityCommand> Order(Cmd kind, const VX5Vector& point = VX5Vector(10.0f, 14.0f),
                                           RMCmdObject* target = nullptr) const
    {
        // The kind must have a type named "k" plus its number, which holds from 1 up to the count.
        // For other names the result may be null, so a caller must not ask for them together with
        // a target.
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateIfKnown(App(), VX5FormatString("k%d", static_cast<int32_t>(kind)),
                                           RMEntityCommandType::ClassId);
        // The target is found through its ID, so it must have been given one. The offset is then
        // zero, meaning the object itself, and the point argument is ignored.
        if (target != nullptr)
            command->SetTarget(Game().FindCmdObjectById(target->GetID()));
        command->SetTargetOffset(target != nullptr ? VX5Vector() : point);
        return command;
    }
    // The caller compares the text, so the marker in brackets stands for "no error" and cannot be
    // mistaken for a real message. Exceptions of other types are not caught and fail the test.
    template <class Action> static std::string ErrorOf(Action action)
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
    // A brigade without a current command reads as CommandUnknown, so tests can compare kinds
    // without checking for null first.
    static Cmd Current(const RMBrigade& brigade)
    {
        return brigade.currentCommand != nullptr ? brigade.currentCommand->GetCommand() : Cmd::CommandUnknown;
    }
    // The log's notices as text.
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        for (const RMEntityGameScene::MessageLogItem& message : m_scene.GetLogMessages())
        {
            std::ostringstream out;
            message.message->WriteText(out, "");
            texts.push_back(out.str());
        }
        return texts;
    }
    // Both this list and Notices() walk the log in the same order, so the same index names the
    // same message in each.
    std::vector<uint32_t> LogKinds() const
    {
        std::vector<uint32_t> kinds;
        for (const RMEntityGameScene::MessageLogItem& message : m_scene.GetLogMessages())
            kinds.push_back(message.sound);
        return kinds;
    }
    // The sample text of the notice, as the log shows it before any field is filled.
    static std::string SampleText(uint32_t number, uint32_t variant = RMBrigade::NoticeVariantPlain)
    {
        return VX5Language::FindTable(VX5LanguageGameTable)
            .GetStringByName(VX5FormatString("Num%u::Num%u", number, variant))
            .GetBytes();
    }
    // The letters of a mark-up text, its tags and spaces left out.
    static std::string WordsOf(const std::string& text)
    {
        // An opening bracket switches tag mode on and a closing one switches it off, and neither
        // is kept. For example "<b>Lost at</b> sea" becomes "Lostatsea", so links and line breaks
        // added to a notice do not affect the comparison.
        std::string words;
        bool inTag = false;
        for (char c : text)
        {
            if (c == '<' || c == '>')
                inTag = c == '<';
            else if (!inTag && c != ' ' && c != '\n' && c != '\t' && c != '\r')
                words += c;
        }
        return words;
    }
    // Whether the notice posted is the sample's text of that number: the fixture's brigades and
    // holdings have no names, so only the links add to the text, and they add no words.
    static bool IsNotice(const std::string& posted, uint32_t number)
    {
        return WordsOf(posted) == WordsOf(SampleText(number));
    }

    // Members are built in the order declared and destroyed in reverse, so the string table is
    // loaded before the scene exists and outlives it.
    ScopedSampleGameStrings m_strings;
    const RMEntityGameScene m_scene{App()};
    RMEntityUnitType* m_unitType = nullptr;
    RMBrigadeType* m_lineType = nullptr;
    ParsedDefinition m_lineDefinition;
    // Declared after the parsed definition it is built from, so it is destroyed before it.
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    // A second formation type, for the tests that change a brigade's formation kind.
    ParsedDefinition m_columnDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_column;
    std::vector<float> m_savedLevels;
};

// What each kind does to a single brigade in the field, not held, without a target: adopted as its
// current command, carried out at once (no current command) or refused.
TEST_F(RMBrigadeOrdersTest, ShouldHandleEveryCommandKindByItsRow)
{
    // Adopted means that the brigade holds the order as its current command afterwards, AtOnce
    // that it answers true but holds none, and Refused that it throws.
    enum Outcome
    {
        Adopted,
        AtOnce,
        Refused,
    };
    // A kind that is not in this table is expected to throw the "Unrecognized command" error,
    // apart from the trade route, which the loop skips. A new command kind therefore fails this
    // test until a row is added for it.
    const std::map<Cmd, Outcome> handled = {
        {Cmd::CommandMove, Adopted},
        {Cmd::CommandMoveNear, Adopted},
        {Cmd::CommandWalk, AtOnce},
        {Cmd::CommandRun, AtOnce},
        {Cmd::CommandStop, AtOnce},
        {Cmd::CommandAttack, Adopted},
        {Cmd::CommandAttackRange, Adopted},
        {Cmd::CommandSwarm, Adopted},
        {Cmd::CommandDisableUnit, Adopted},
        {Cmd::CommandRout, AtOnce},
        {Cmd::CommandFormationRotate, AtOnce},
        {Cmd::CommandFormationRotateTarget, AtOnce},
        {Cmd::CommandFormationResizeNumRows, AtOnce},
        {Cmd::CommandFormationResizeNumCols, AtOnce},
        {Cmd::CommandFormationColumn, AtOnce},
        {Cmd::CommandFormationLine, AtOnce},
        {Cmd::CommandFormationOpen, AtOnce},
        {Cmd::CommandFormationWedge, AtOnce},
        {Cmd::CommandFormationChevron, AtOnce},
        {Cmd::CommandFormationCircle, AtOnce},
        {Cmd::CommandFormationRing, AtOnce},
        {Cmd::CommandFormationConvex, AtOnce},
        {Cmd::CommandFormationConcave, AtOnce},
        {Cmd::CommandPickupCargo, Adopted},
        {Cmd::CommandDropCargo, Adopted},
        {Cmd::CommandDestroyCargo, Adopted},
        {Cmd::CommandExtinguishCargo, Adopted},
        {Cmd::CommandBurnCrops, Adopted},
        {Cmd::CommandExtinguishCrops, Adopted},
        {Cmd::CommandCamp, AtOnce},
        {Cmd::CommandCampBreak, Adopted},
        {Cmd::CommandMerge, Adopted},
        {Cmd::CommandDetachGenerals, Refused},
        {Cmd::CommandDeboardUnits, Refused},
        {Cmd::CommandSurrender, AtOnce},
        {Cmd::CommandCapture, AtOnce},
        {Cmd::CommandExecute, Adopted},
        {Cmd::CommandRebel, AtOnce},
        {Cmd::CommandRescue, AtOnce},
        {Cmd::CommandReturnHome, Adopted},
        {Cmd::CommandEnter, AtOnce},
        {Cmd::CommandSiege, AtOnce},
        {Cmd::CommandDisband, AtOnce},
        {Cmd::CommandSettle, AtOnce},
        {Cmd::CommandChangeHome, Refused},
        {Cmd::CommandCollectCorpses, Adopted},
        {Cmd::CommandConstruct, AtOnce},
        {Cmd::CommandDestruct, AtOnce},
    };
    for (int32_t number = 1; number < RMEntityCommandType::CommandCount; ++number)
    {
        const auto kind = static_cast<Cmd>(number);
        const std::string name = RMEntityCommandType::GetCommandName(number);
        // Each kind gets a new brigade, so an order adopted in one round cannot colour the next.
        RMSelfTypedBrigade& brigade = Line();
        // The order's default point is (10, 14), 4 away from the brigade and still on land. That
        // is too far for a single step, which is why Move appears in the table as adopted.
        const std::unique_ptr<RMEntityCommand> command = Order(kind);
        ASSERT_NE(nullptr, command) << name;
        // A route is the base's to lay out, when it can.
        if (kind == Cmd::CommandCreateTradeRoute)
            continue;
        const auto found = handled.find(kind);
        if (found == handled.end())
        {
            EXPECT_EQ("Unrecognized command given to a brigade. (" + name + ")",
                      ErrorOf([&] { brigade.ExecuteCommand(command.get()); }));
            continue;
        }
        bool answer = false;
        const std::string error = ErrorOf([&] { answer = brigade.ExecuteCommand(command.get()); });
        // For these kinds any error will do here; the exact texts are checked in the test of
        // refused orders.
        if (found->second == Refused)
        {
            EXPECT_NE("(nothing thrown)", error) << name;
            continue;
        }
        ASSERT_EQ("(nothing thrown)", error) << name;
        EXPECT_TRUE(answer) << name;
        EXPECT_EQ(found->second == Adopted ? kind : Cmd::CommandUnknown, Current(brigade)) << name;
        if (found->second == Adopted)
        {
            // The test still owns the order through its unique_ptr, so a brigade that kept the
            // same pointer would be left with a deleted command once the round ends.
            EXPECT_NE(command.get(), brigade.currentCommand) << name << ": the brigade keeps a copy";
        }
    }
}

// A null order is answered with false and not with an error, which sets it apart from an order the
// brigade cannot carry out.
TEST_F(RMBrigadeOrdersTest, ShouldAnswerFalseForNoCommand)
{
    EXPECT_FALSE(Line().ExecuteCommand(nullptr));
}

// A short move with a clear line is a step of the anchor; a longer one, or one onto ground of
// the other medium, is not.
TEST_F(RMBrigadeOrdersTest, ShouldStepShortMovesAndMarchLongerOnes)
{
    // From (10, 10), a move of 1.5 lands on the target at once and leaves no current command,
    // while one of 1.8 is adopted as a march, so the limit lies between them. The point at y = 30
    // is in the water: the brigade neither steps nor marches, yet the order is still answered with
    // true.
    struct Case
    {
        VX5Vector target;
        bool stepped;
        bool adopted;
    } cases[] = {
        {VX5Vector(11.5f, 10.0f), true, false},
        {VX5Vector(11.8f, 10.0f), false, true},
        {VX5Vector(10.0f, 30.0f), false, false},
    };
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& brigade = Line();
        const std::unique_ptr<RMEntityCommand> move = Order(Cmd::CommandMove, c.target);
        ASSERT_TRUE(brigade.ExecuteCommand(move.get()));
        EXPECT_EQ(c.stepped, brigade.pos == c.target) << c.target.x << ", " << c.target.y;
        EXPECT_EQ(c.adopted, Current(brigade) == Cmd::CommandMove) << c.target.x << ", " << c.target.y;
    }
}

TEST_F(RMBrigadeOrdersTest, ShouldRunOnlyWhenItsTypeCanSprintAndWalkAtOnce)
{
    RMSelfTypedBrigade& runner = Line();
    // The order is a temporary that dies at the end of the statement. That is enough, because a
    // brigade that adopts an order keeps a copy.
    ASSERT_TRUE(runner.ExecuteCommand(Order(Cmd::CommandRun).get()));
    EXPECT_TRUE(runner.running);
    ASSERT_TRUE(runner.ExecuteCommand(Order(Cmd::CommandWalk).get()));
    EXPECT_FALSE(runner.running);
    RMSelfTypedBrigade& plodder = Line();
    // Sprinting is switched off on this brigade's private type. The order to run is still answered
    // with true; it simply has no effect on the pace.
    plodder.OwnType().cansprint = false;
    ASSERT_TRUE(plodder.ExecuteCommand(Order(Cmd::CommandRun).get()));
    EXPECT_FALSE(plodder.running);
    // An adopted order asked to sprint sets the pace.
    const std::unique_ptr<RMEntityCommand> march = Order(Cmd::CommandMove, VX5Vector(20.0f, 10.0f));
    // The runner was brought back to a walk above, so the pace seen afterwards comes from the
    // sprint variable on the march and not from the earlier order to run.
    march->SetVariable(Variable::VariableSprint, RMEntityCommandType::RMCommandVariableData::FromInt(1));
    ASSERT_TRUE(runner.ExecuteCommand(march.get()));
    EXPECT_TRUE(runner.running);
}

// An order sent to a member is answered with true but does not replace what it is doing: its march
// stays current and its place in the group is kept. Without this, one member given an order would
// break away from the rest.
TEST_F(RMBrigadeOrdersTest, ShouldLetAGroupMemberKeepItsPlaceForItsLeadersOrders)
{
    RMSelfTypedBrigade& leader = Leader();
    RMSelfTypedBrigade& member = Line();
    Follow(member, leader);
    RMSelfTypedBrigade& enemy = Line(2, 1);
    // The march is planted directly as the current command, with its ownership passed on, because
    // an order sent through ExecuteCommand would already be subject to the group's rules.
    member.SetCurrentCommand(Order(Cmd::CommandMove, VX5Vector(20.0f, 10.0f)).release());
    for (Cmd kind : {Cmd::CommandAttack, Cmd::CommandEnter, Cmd::CommandCapture, Cmd::CommandMoveNear,
                     Cmd::CommandConstruct})
    {
        ASSERT_TRUE(member.ExecuteCommand(Order(kind, VX5Vector(), &enemy).get()))
            << RMEntityCommandType::GetCommandName(kind);
        EXPECT_EQ(Cmd::CommandMove, Current(member)) << RMEntityCommandType::GetCommandName(kind);
        EXPECT_TRUE(member.IsInGroup(0));
    }
}

TEST_F(RMBrigadeOrdersTest, ShouldStopAloneOrLeaveAPartlySelectedGroup)
{
    RMSelfTypedBrigade& alone = Line();
    alone.SetCurrentCommand(Order(Cmd::CommandMove, VX5Vector(20.0f, 10.0f)).release());
    // A second march waits in the queue, so the test can see that Stop clears both the current
    // command and what was to follow. A queue left standing would set the brigade off again.
    alone.commandQueue.push_back(Order(Cmd::CommandMove, VX5Vector(20.0f, 12.0f)).release());
    ASSERT_TRUE(alone.ExecuteCommand(Order(Cmd::CommandStop).get()));
    EXPECT_EQ(nullptr, alone.currentCommand);
    EXPECT_TRUE(alone.commandQueue.empty());

    RMSelfTypedBrigade& leader = Leader();
    RMSelfTypedBrigade& first = Line();
    RMSelfTypedBrigade& second = Line();
    Follow(first, leader);
    Follow(second, first);
    // With the leader and both members selected, a stop is meant for the group as a whole and
    // nobody leaves. Once the second member is no longer selected, the same order concerns a part
    // of the group, so the brigade that receives it drops out.
    leader.selected = 1;
    first.selected = 1;
    second.selected = 1;
    ASSERT_TRUE(first.ExecuteCommand(Order(Cmd::CommandStop).get()));
    EXPECT_TRUE(first.IsInGroup(0)) << "the whole group is selected";
    second.selected = 0;
    ASSERT_TRUE(first.ExecuteCommand(Order(Cmd::CommandStop).get()));
    EXPECT_FALSE(first.IsInGroup(0));
}

TEST_F(RMBrigadeOrdersTest, ShouldMarkAnAttackToStopOnTheTargetsRoutAndRetargetItsUnits)
{
    RMSelfTypedBrigade& brigade = Line(3);
    RMSelfTypedBrigade& enemy = Line(2, 1);
    const std::unique_ptr<RMEntityCommand> attack = Order(Cmd::CommandAttack, VX5Vector(), &enemy);
    ASSERT_TRUE(brigade.ExecuteCommand(attack.get()));
    // The mark is looked for on the order that was passed in, so the brigade writes it there and
    // not just on its own copy.
    EXPECT_TRUE(attack->GetVariables().contains(Variable::VariableStopOnTargetRout));
    // Each man's search timer is expected at 1 after the attack order, which shows that the
    // retargeting went through all three men and not just the first.
    for (RMBrigade::UnitEntry& entry : brigade.units)
        EXPECT_FLOAT_EQ(1.0f, entry.Live()->MeleeSearchTimer());
    RMSelfTypedBrigade& routing = Line(2, 1);
    // The target is already routing when the chase is ordered. Stopping on its rout would end such
    // an attack before it began, so the mark is left off and the attack is still adopted.
    routing.SetCaptiveState(RMBrigade::CaptiveRouting);
    const std::unique_ptr<RMEntityCommand> chase = Order(Cmd::CommandAttack, VX5Vector(), &routing);
    ASSERT_TRUE(brigade.ExecuteCommand(chase.get()));
    EXPECT_FALSE(chase->GetVariables().contains(Variable::VariableStopOnTargetRout));
    EXPECT_EQ(Cmd::CommandAttack, Current(brigade));
}

// Supplies move between a brigade and its holder: all of them dropped, as much as fits picked up.
TEST_F(RMBrigadeOrdersTest, ShouldExchangeSuppliesWithItsHolder)
{
    // Two men at 3 each can carry 6. Carrying 1 with 10 on offer, the brigade takes 5 and ends
    // with 6, leaving 5; with 3 on offer it takes them all and ends with 4. Carrying 6 already, or
    // dropping nothing, moves nothing and asks for no refresh of the interface.
    struct Case
    {
        Cmd kind;
        float carried;
        float held;
        float carriedAfter;
        float heldAfter;
        bool refresh;
    } cases[] = {
        {Cmd::CommandDropCargo, 4.0f, 1.0f, 0.0f, 5.0f, true},
        {Cmd::CommandDropCargo, 0.0f, 1.0f, 0.0f, 1.0f, false},
        {Cmd::CommandPickupCargo, 1.0f, 10.0f, 6.0f, 5.0f, true},
        {Cmd::CommandPickupCargo, 1.0f, 3.0f, 4.0f, 0.0f, true},
        {Cmd::CommandPickupCargo, 6.0f, 10.0f, 6.0f, 10.0f, false},
    };
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& holder = Line();
        RMSelfTypedBrigade& brigade = Line(2);
        brigade.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 3.0f;
        // The link to the holder is what makes the exchange immediate. The brigade's contents
        // entry in the holder is not needed here, and no command is left behind, unlike the same
        // order given to a brigade in the field.
        brigade.containerLink = holder.GetGameListLink();
        brigade.cargo[RMCmdObject::CargoSupplies].amount = c.carried;
        holder.cargo[RMCmdObject::CargoSupplies].amount = c.held;
        // The flags are global and gather up requests, so they are cleared before each order to
        // show what this one asked for.
        g_GUIUpdateFlags = 0;
        ASSERT_TRUE(brigade.ExecuteCommand(Order(c.kind, VX5Vector(), &holder).get()));
        EXPECT_FLOAT_EQ(c.carriedAfter, brigade.cargo[RMCmdObject::CargoSupplies].amount);
        EXPECT_FLOAT_EQ(c.heldAfter, holder.cargo[RMCmdObject::CargoSupplies].amount);
        EXPECT_EQ(c.refresh ? 0xFFu : 0u, g_GUIUpdateFlags);
        EXPECT_EQ(nullptr, brigade.currentCommand);
    }
}

TEST_F(RMBrigadeOrdersTest, ShouldDropSuppliesWhereItStandsAndCampOnlyOnce)
{
    RMSelfTypedBrigade& brigade = Line();
    ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandDropCargo, VX5Vector(), &brigade).get()));
    ASSERT_EQ(Cmd::CommandDropCargo, Current(brigade));
    // The order named the brigade itself as its target. What it adopts has no target object but
    // its own position instead, so the supplies are dropped on the ground where it stands.
    EXPECT_EQ(nullptr, brigade.currentCommand->GetTarget().Get());
    EXPECT_EQ(brigade.pos, brigade.currentCommand->GetTargetOffset());

    // Camping needs a formation of kind 14. In the table of kinds the brigades are not given one
    // and Camp leaves no current command; here it is supplied and the camp is adopted.
    brigade.OwnType().formation[14] = m_line.get();
    ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandCamp).get()));
    ASSERT_EQ(Cmd::CommandCamp, Current(brigade));
    const RMEntityCommand* camp = brigade.currentCommand;
    EXPECT_TRUE(camp->IsTargetChosen());
    EXPECT_EQ(brigade.pos, camp->GetTargetOffset());
    ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandCamp).get()));
    // Comparing the pointers shows that the second order did not replace the camp with a new copy,
    // which would have begun it over again.
    EXPECT_EQ(camp, brigade.currentCommand) << "the first camp stays";
}

// Each of these orders fails on a condition of the brigade or its target: it is not held by
// anything, its container is no city, the target cannot be built on, or the kind has no handling.
// The texts are compared in full, so a changed message shows up here.
TEST_F(RMBrigadeOrdersTest, ShouldRefuseOrdersItCannotCarryOut)
{
    RMSelfTypedBrigade& brigade = Line();
    RMSelfTypedBrigade& other = Line();
    struct Case
    {
        Cmd kind;
        RMCmdObject* target;
        std::string error;
    } cases[] = {
        {Cmd::CommandDetachGenerals, nullptr, "Cannot call detach generals command when not in a container."},
        {Cmd::CommandDeboardUnits, nullptr, "Cannot call deboard units when not in a container."},
        {Cmd::CommandChangeHome, nullptr, "Error changing brigade home. Container is not a city."},
        {Cmd::CommandConstruct, &other, "Construct/Dismantly command used on invalid object."},
        {Cmd::CommandFormationPincer, nullptr, "Unrecognized command given to a brigade. (FormationPincer)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, ErrorOf([&] { brigade.ExecuteCommand(Order(c.kind, VX5Vector(), c.target).get()); }));
    // The table of kinds shows Disband going through for an ordinary line, so this flag alone is
    // what turns it into an error. The message names the brigade by its ID and type.
    brigade.OwnType().disbandable = false;
    EXPECT_EQ(VX5FormatString("Error disbanding brigade. Brigade type is not flagged as disbandable. (%u, line)",
                              brigade.GetID()),
              ErrorOf([&] { brigade.ExecuteCommand(Order(Cmd::CommandDisband).get()); }));
}

TEST_F(RMBrigadeOrdersTest, ShouldSurrenderAndRebelAtOnce)
{
    RMSelfTypedBrigade& brigade = Line();
    // The brigade is given a march first, so that the missing current command afterwards shows
    // surrender ending its orders, and not just that it had none.
    brigade.SetCurrentCommand(Order(Cmd::CommandMove, VX5Vector(20.0f, 10.0f)).release());
    ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandSurrender).get()));
    EXPECT_EQ(RMBrigade::CaptiveSurrendered, brigade.captiveState);
    EXPECT_FLOAT_EQ(0.0f, brigade.morale);
    EXPECT_EQ(nullptr, brigade.currentCommand);

    // The rebel starts on faction 1, so the change to faction 0 is visible. Its morale goes to
    // full, where surrender brings it down to zero.
    RMSelfTypedBrigade& rebel = Line(2, 1);
    ASSERT_TRUE(rebel.ExecuteCommand(Order(Cmd::CommandRebel).get()));
    EXPECT_EQ(RMBrigade::CaptiveRebel, rebel.captiveState);
    EXPECT_EQ(0, rebel.faction);
    EXPECT_FLOAT_EQ(1.0f, rebel.morale);
}

// A brigade that already runs or has given up ignores the order to rout: the answer is true, but
// its men, its existence and the log stay as they were. Otherwise a second rout would post its
// notice twice and scatter the men again.
TEST_F(RMBrigadeOrdersTest, ShouldLeaveARoutingOrSurrenderedBrigadeAsItIsInARout)
{
    for (RMBrigade::BrigadeCaptiveState state : {RMBrigade::CaptiveRouting, RMBrigade::CaptiveSurrendered})
    {
        RMSelfTypedBrigade& brigade = Line(2, 1);
        brigade.SetCaptiveState(state);
        ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandRout).get()));
        EXPECT_EQ(2u, brigade.GetUnitCount());
        EXPECT_FALSE(brigade.deleted);
    }
    EXPECT_TRUE(Notices().empty());
}

// The rout notice by side and home (a home of another faction is none to speak of); a brigade
// with nowhere to go is gone for good.
TEST_F(RMBrigadeOrdersTest, ShouldPostTheRoutNoticeAndBeGoneWithNowhereToGo)
{
    // A homeFaction of -1 gives no home. The last row gives the player's brigade a home held by
    // faction 1: the rout notice is the same 0x41a as with no home, yet because a home is set the
    // second notice 0x410 follows.
    struct Case
    {
        int32_t faction;
        int32_t homeFaction;
        uint32_t notice;
        uint32_t kind;
    } cases[] = {
        {1, -1, 0x418, 3},
        {0, -1, 0x41a, 5},
        {0, 1, 0x41a, 5},
    };
    for (const Case& c : cases)
    {
        // The log goes on growing over the cases, so its length is noted first, and the new
        // notices are found from that index on.
        const size_t before = Notices().size();
        RMSelfTypedBrigade& brigade = Line(3, c.faction);
        if (c.homeFaction >= 0)
            brigade.home = Line(0, c.homeFaction).GetGameListLink();
        ASSERT_TRUE(brigade.ExecuteCommand(Order(Cmd::CommandRout).get()));
        const std::vector<std::string> notices = Notices();
        // The player's brigade with a live home is also told lost for good.
        const bool lostForGood = c.faction == 0 && c.homeFaction >= 0;
        ASSERT_EQ(before + (lostForGood ? 2u : 1u), notices.size());
        EXPECT_TRUE(IsNotice(notices[before], c.notice)) << notices[before];
        if (lostForGood)
        {
            EXPECT_TRUE(IsNotice(notices[before + 1], 0x410)) << notices[before + 1];
        }
        EXPECT_EQ(c.kind, LogKinds()[before]);
        // The men leave the beaten brigade for rout brigades of their own. Those are made by the
        // order and not by the fixture, and the destructor collects them from the game's list.
        EXPECT_EQ(0u, brigade.GetUnitCount()) << "its men ran off";
        EXPECT_TRUE(brigade.GetDefeated());
        EXPECT_TRUE(brigade.deleted);
        EXPECT_EQ(nullptr, brigade.pendingCommand);
    }
}

TEST_F(RMBrigadeOrdersTest, ShouldLetASlaveBrigadeRunOffAsNobodysAndAHiddenOneRoutUnseen)
{
    RMSelfTypedBrigade& slave = Line(3, 1);
    slave.SetCaptiveState(RMBrigade::CaptiveSlave);
    // Being hidden suppresses the notice and nothing else: the state, the faction and the list of
    // kill candidates change just as they would in sight.
    slave.hidden = true;
    ASSERT_TRUE(slave.ExecuteCommand(Order(Cmd::CommandRout).get()));
    EXPECT_EQ(0, slave.faction);
    EXPECT_EQ(RMCmdObject::NoFaction, slave.captorFaction);
    EXPECT_EQ(RMBrigade::CaptiveRouting, slave.captiveState);
    EXPECT_FLOAT_EQ(0.0f, slave.morale);
    // Unlike an ordinary brigade in the test above, the slaves stay together: the same brigade
    // goes on with its three men, now routing, and is not deleted.
    EXPECT_EQ(3u, slave.GetUnitCount());
    EXPECT_FALSE(slave.deleted);
    EXPECT_TRUE(Notices().empty()) << "hidden from the player";
    // This is an ASSERT because back() on an empty list is undefined, so the test has to stop here
    // if nothing was recorded.
    ASSERT_FALSE(Game().GetQuestManager().GetKillCandidates().empty());
    EXPECT_EQ(&slave, Game().GetQuestManager().GetKillCandidates().back());
}

TEST_F(RMBrigadeOrdersTest, ShouldEndTheHerosPhaseWhenHisBrigadeRoutsWithNowhereToGo)
{
    RMSelfTypedBrigade& hero = Line(3);
    // The script tag is what singles this brigade out; apart from it, it is an ordinary line of
    // the player's with no home. Its rout then moves the whole game into a new phase, not just the
    // brigade.
    hero.scriptTag = L"Tarvic";
    ASSERT_TRUE(hero.ExecuteCommand(Order(Cmd::CommandRout).get()));
    EXPECT_EQ(RMGame::GamePhase::TarvicLost, Game().GetGamePhase());
}

// The destruction notice by reason, medium and side; the player's with a home of its own (H) and
// without; a lost brigade of the player with a home is also told lost for good (0x410).
TEST_F(RMBrigadeOrdersTest, ShouldChooseTheDestructionNoticeByReasonWaterPlayerAndHome)
{
    // On land, reasons 2 and 3 share one set of notices, 0x411 to 0x413. On water they part: 2
    // gives 0x41b or 0x41c, 3 gives 0x41d or 0x41e, and a home makes no difference to 2. The
    // unknown reason 7 falls back to the notice of reason 0. The kind is 5 for the player's loss
    // and 3 for the other side's.
    struct Case
    {
        uint32_t reason;
        bool water;
        int32_t faction;
        bool home;
        uint32_t notice;
        uint32_t kind;
    } cases[] = {
        {0, false, 1, false, 0x40d, 3}, {0, false, 0, true, 0x40e, 5}, {0, false, 0, false, 0x40f, 5},
        {1, false, 1, true, 0x409, 3},  {1, false, 0, true, 0x40b, 5}, {1, false, 0, false, 0x40c, 5},
        {2, false, 1, false, 0x411, 3}, {3, false, 0, true, 0x412, 5}, {2, false, 0, false, 0x413, 5},
        {2, true, 1, false, 0x41b, 3},  {2, true, 0, true, 0x41c, 5},  {2, true, 0, false, 0x41c, 5},
        {3, true, 1, true, 0x41d, 3},   {3, true, 0, false, 0x41e, 5}, {7, false, 1, false, 0x40d, 3},
    };
    for (const Case& c : cases)
    {
        const size_t before = Notices().size();
        RMSelfTypedBrigade& brigade = Line(0, c.faction);
        brigade.OwnType().waterunit = c.water;
        // Permanent death is set in every row, and each row then expects the brigade to be
        // deleted, whether or not it has a home.
        brigade.OwnType().permadeath = true;
        if (c.home)
        {
            RMSelfTypedBrigade& town = Line(0, c.faction);
            brigade.home = town.GetGameListLink();
        }
        brigade.Destroy(c.reason, RMCmdObject::Link());
        const std::vector<std::string> notices = Notices();
        // The second notice needs both the player's side and a home. A computer brigade with a
        // home, as in the row for 0x409, posts just the one.
        const bool lostForGood = c.faction == 0 && c.home;
        ASSERT_EQ(before + (lostForGood ? 2u : 1u), notices.size()) << c.reason << c.water << c.faction << c.home;
        EXPECT_TRUE(IsNotice(notices[before], c.notice)) << std::hex << c.notice << ": " << notices[before];
        EXPECT_EQ(c.kind, LogKinds()[before]);
        if (lostForGood)
        {
            EXPECT_TRUE(IsNotice(notices[before + 1], 0x410)) << notices[before + 1];
        }
        EXPECT_TRUE(brigade.deleted);
        EXPECT_EQ(RMBrigade::CaptiveNormal, brigade.captiveState);
        EXPECT_FLOAT_EQ(1.0f, brigade.morale);
    }
}

TEST_F(RMBrigadeOrdersTest, ShouldFillTheDestructionNoticesLinksAndDestroyItsPassengersBeforeItsOwnFate)
{
    RMSelfTypedBrigade& ship = Line(0);
    RMSelfTypedBrigade& passenger = Line(0);
    passenger.SetPosition(VX5Vector(4.0f, 6.0f));
    // Both ends of the link are set by hand: the ship lists its passenger, and the passenger names
    // the ship. Destroy finds the passenger through the ship's list.
    ship.contents.push_back(passenger.GetGameListLink());
    passenger.containerLink = ship.GetGameListLink();
    ship.Destroy(0, RMCmdObject::Link());
    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(2u, notices.size());
    // The positions differ so that each notice can be traced to its brigade. The ship's own comes
    // first, at (10, 10), and its passenger's second, at (4, 6), which fixes the order of the two
    // steps inside Destroy.
    EXPECT_NE(std::string::npos, notices[0].find("gotopos='10, 10'")) << "the ship's own notice: " << notices[0];
    EXPECT_NE(std::string::npos, notices[1].find("gotopos='4, 6'")) << "its passenger: " << notices[1];
    EXPECT_TRUE(passenger.deleted);
    EXPECT_TRUE(ship.deleted);
}

TEST_F(RMBrigadeOrdersTest, ShouldDestroyAHiddenBrigadeSilentlyAndKeepACaravanQuietLongAfterItsFight)
{
    RMSelfTypedBrigade& hidden = Line(0);
    hidden.hidden = true;
    hidden.Destroy(0, RMCmdObject::Link());
    EXPECT_TRUE(hidden.deleted);
    RMSelfTypedBrigade& caravan = Line(0);
    caravan.OwnType().subclass = RMBrigadeType::SubclassCaravan;
    // Both timers say that the last fight is some time past, so the caravan's end is not
    // announced. Lowering the missile timer alone to 0.01 brings the notice, so one recent hit of
    // either kind is enough.
    caravan.meleeTimer = 1.0f;
    caravan.missileTimer = 1.0f;
    caravan.Destroy(0, RMCmdObject::Link());
    EXPECT_FALSE(caravan.deleted) << "a caravan stays";
    // This one check covers both brigades: the hidden one was deleted without a word, and the
    // caravan was neither deleted nor announced.
    EXPECT_TRUE(Notices().empty());
    caravan.missileTimer = 0.01f;
    caravan.Destroy(0, RMCmdObject::Link());
    EXPECT_EQ(1u, Notices().size()) << "hit a moment ago";
}

// Credits 30 and 10 of 100 give 75 and 25; a computer brigade's share is counted but unpaid.
TEST_F(RMBrigadeOrdersTest, ShouldShareTheDefeatExperienceByTheDamageDone)
{
    // A first threshold of 1000 is out of reach of these awards, so no level-up can post a notice
    // or interfere with the sums.
    g_experienceLevels = {1000.0f};
    RMSelfTypedBrigade& beaten = Line(0, 1);
    RMSelfTypedBrigade& first = Line(0, 0);
    RMSelfTypedBrigade& second = Line(0, 0);
    RMSelfTypedBrigade& computer = Line(0, 1);
    beaten.AddDamageCredit(first.gameListLink, 30.0f);
    beaten.AddDamageCredit(second.gameListLink, 10.0f);
    beaten.AddDamageCredit(computer.gameListLink, 40.0f);
    std::wstring summary;
    // The credits are 30 + 10 + 40 = 80, and each share is the credit over 80 times 200: 75, 25
    // and 100. The computer's 100 appears in the summary and lowers what the others get, but it is
    // not added to its experience.
    beaten.DistributeExperience(200.0f, summary);
    EXPECT_FLOAT_EQ(75.0f, first.xp);
    EXPECT_FLOAT_EQ(25.0f, second.xp);
    EXPECT_FLOAT_EQ(0.0f, computer.xp);
    EXPECT_EQ(L"<dl><dd> receives 75 XP</dd><dd> receives 25 XP</dd><dd> receives 100 XP</dd></dl>", summary);
    // The credits are used up by the sharing, so a second call could not pay for the same damage
    // again.
    EXPECT_TRUE(beaten.opponents.empty());
}

TEST_F(RMBrigadeOrdersTest, ShouldShowSharesRoundedUpFromSixTenths)
{
    g_experienceLevels = {1000.0f};
    // A single victor takes the whole total, so the amount shown is the total after rounding. 2.6
    // is shown as 3, but 2.5 as 2, where ordinary rounding would give 3.
    struct Case
    {
        float total;
        const wchar_t* shown;
    } cases[] = {{2.6f, L"<dl><dd> receives 3 XP</dd></dl>"}, {2.5f, L"<dl><dd> receives 2 XP</dd></dl>"}};
    for (const Case& c : cases)
    {
        RMSelfTypedBrigade& beaten = Line(0, 1);
        RMSelfTypedBrigade& victor = Line(0, 0);
        beaten.AddDamageCredit(victor.gameListLink, 1.0f);
        std::wstring summary;
        beaten.DistributeExperience(c.total, summary);
        EXPECT_EQ(c.shown, summary);
    }
    // With no credits there is nobody to share with and no sum to divide by. The summary is left
    // as the caller had it, without even an empty list being written.
    RMSelfTypedBrigade& unfought = Line(0, 1);
    std::wstring untouched = L"kept";
    unfought.DistributeExperience(100.0f, untouched);
    EXPECT_EQ(L"kept", untouched);
}

TEST_F(RMBrigadeOrdersTest, ShouldRiseOneLevelAtMostPerAwardAndPostTheLevelUp)
{
    // The award takes 90 to 290, past both 100 and 250, yet the level rises by just one. The
    // experience itself is not cut back to the threshold.
    g_experienceLevels = {100.0f, 250.0f};
    RMSelfTypedBrigade& brigade = Line(0, 0);
    brigade.xp = 90.0f;
    brigade.AwardExperience(200.0f);
    EXPECT_EQ(1u, brigade.level);
    EXPECT_FLOAT_EQ(290.0f, brigade.xp);
    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(3u, LogKinds()[0]);
    EXPECT_NE(std::string::npos, notices[0].find(VX5FormatString("script='levelupwindow %u'", brigade.GetID())))
        << notices[0];
    // At 290 the brigade is already beyond the 250 of the next level, so 10 more do not cross it
    // and the level stays at 1. What counts is a threshold passed by the award itself, not a total
    // above it.
    brigade.AwardExperience(10.0f);
    EXPECT_EQ(1u, brigade.level) << "already past the next threshold";
    EXPECT_FLOAT_EQ(300.0f, brigade.xp);
    // The table has two thresholds, so level 2 is the top. There an award is dropped altogether,
    // and the experience stays at 300.
    brigade.level = 2;
    brigade.AwardExperience(10.0f);
    EXPECT_FLOAT_EQ(300.0f, brigade.xp) << "at the top level";
    RMSelfTypedBrigade& computer = Line(0, 1);
    computer.AwardExperience(500.0f);
    EXPECT_FLOAT_EQ(0.0f, computer.xp);
}

// Every notice of the sample parses and carries the elements its code fills.
TEST_F(RMBrigadeOrdersTest, ShouldFindEverySampleNoticeWithTheElementsItFills)
{
    // The code that posts a notice looks for these elements by their ids to fill in names and
    // links. A text in the string table that lacked one would leave that field with nowhere to go,
    // so the ids are checked in both variants of each text.
    const std::map<uint32_t, std::vector<const char*>> notices = {
        {0x409, {"title", "container", "deathgotoanchor"}},
        {0x40b, {"title", "home", "homegotoanchor", "deathgotoanchor"}},
        {0x40d, {"title", "deathgotoanchor"}},
        {0x40e, {"title", "home", "homegotoanchor"}},
        {0x410, {"title"}},
        {0x414, {"title", "gotoanchor", "leveluplink"}},
        {0x418, {"title", "deathgotoanchor"}},
        {0x419, {"title", "home", "homegotoanchor"}},
        {0x41e, {"title", "deathgotoanchor"}},
    };
    for (const auto& [number, ids] : notices)
        for (uint32_t variant : {RMBrigade::NoticeVariantPlain, RMBrigade::NoticeVariantAlternate})
        {
            const std::string text = SampleText(number, variant);
            VX5XMLTree tree(text, true);
            for (const char* id : ids)
                EXPECT_NE(nullptr, tree.FindChildByAttribute(VX5ToWide(id).c_str(), true))
                    << std::hex << number << " " << variant << " " << id;
        }
}
} // namespace

// A brigade in a row that changes its formation keeps the row closed: grown, it pushes its
// neighbours out; shrunk, it draws those it touched in by half the width it gave up on each side.
TEST_F(RMBrigadeOrdersTest, ShouldKeepItsRowClosedWhenItChangesFormationInside)
{
    // The definition is kept in a member next to the type made from it, so that it lasts as long
    // as the brigades of this test may use the type.
    m_columnDefinition = ParseDefinition(
        App(), "<entity><class>formationbox</class><type>column</type><shape>column</shape></entity>");
    m_column = std::make_unique<RMEntityFormationBoxType>(App(), m_columnDefinition.definition);
    struct Case
    {
        const char* name;
        // The formation kind the row stands in, and the one the middle brigade changes to.
        uint32_t from;
        Cmd to;
    };
    // Kind 1 is the line and kind 2 the column, so the first case goes from line to column and the
    // second goes back the other way. The two cover a middle brigade that becomes narrower and one
    // that becomes wider.
    for (const Case& c : {Case{"shrunk", 1, Cmd::CommandFormationColumn}, Case{"grown", 2, Cmd::CommandFormationLine}})
    {
        RMSelfTypedBrigade& leader = Leader();
        std::vector<RMSelfTypedBrigade*> row;
        for (int i = 0; i < 3; ++i)
        {
            // Six men are enough to make the line and the column different in width, which the
            // ASSERT on the two widths confirms before the offsets are compared.
            RMSelfTypedBrigade& member = Line(6);
            member.OwnType().formation[2] = m_column.get();
            row.push_back(&member);
        }
        // The links form one chain from the leader to the first brigade and on to the right. The
        // offsets are set separately below, so the links say who stands beside whom and the
        // offsets say where.
        leader.formationManager.Link(RMFormationManager::behind, 0, row[0]->GetAnchorLink());
        row[0]->formationManager.Link(RMFormationManager::right, 0, row[1]->GetAnchorLink());
        row[1]->formationManager.Link(RMFormationManager::right, 0, row[2]->GetAnchorLink());
        for (RMSelfTypedBrigade* member : row)
            member->ChangeFormation(c.from);
        // Side by side with no gap, the middle one at the centre.
        const float before = row[1]->GetFinalTargetFormation()->GetWidth();
        // All three have the same width, so centres one full width apart leave no gap: half of one
        // brigade plus half of the next is one width.
        const float side = before;
        row[0]->formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(-side, 0.0f));
        row[1]->formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(0.0f, 0.0f));
        row[2]->formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(side, 0.0f));

        ASSERT_TRUE(row[1]->ExecuteCommand(Order(c.to).get())) << c.name;
        const float after = row[1]->GetFinalTargetFormation()->GetWidth();
        ASSERT_NE(before, after) << c.name;
        // Either way the neighbours end up touching the middle one again.
        const float expected = side / 2.0f + after / 2.0f;
        const float left = row[0]->GetGroupOffset(RMFormationManager::GroupTarget).x;
        const float middle = row[1]->GetGroupOffset(RMFormationManager::GroupTarget).x;
        const float right = row[2]->GetGroupOffset(RMFormationManager::GroupTarget).x;
        EXPECT_NEAR(expected, middle - left, 1e-3f) << c.name;
        EXPECT_NEAR(expected, right - middle, 1e-3f) << c.name;
        // The middle brigade must lie halfway between its neighbours, so a change that shifted one
        // side by the whole difference and left the other in place would fail here.
        EXPECT_NEAR(0.0f, (left + right) / 2.0f - middle, 1e-3f) << c.name << ": still centred on its middle";
        // The row is taken apart at the end of each case, so that the brigades of the first case,
        // which the fixture keeps, are no longer linked when the second row is set up.
        for (RMSelfTypedBrigade* member : row)
            member->formationManager.ClearLinks(0);
    }
}
