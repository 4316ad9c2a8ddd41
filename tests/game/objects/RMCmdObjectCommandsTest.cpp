// Tests of the commands on a commandable object: the two slots, work issued into the pending command, its
// completion, decay and lapse, the command tag, and commands started and executed by name.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCommandWorkSupport.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMCommandKeys.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;
using Cmd = RMEntityCommandType::RMCommand;

// Drives a holding's current and pending command slots and reads back what became of them. Work is
// issued by a besieger of another faction, which creates, extends or replaces the pending command;
// days are then passed and RunPendingCommand decides whether it completes, decays or lapses.
// Completion shows in the list of captures kept by the test objects, and changes a panel must
// follow show in the process-wide refresh mask. The day of the last work and the time of the last
// update are separate stamps, and their order against the passing of days decides the results.
constexpr int32_t Red = 0;
// The besieger's faction. As it is not zero, it can be told from the 0 that a finished demolition
// reports.
constexpr int32_t Blue = 1;

class RMCmdObjectCommandsTest : public RMCommandWorkFixture
{
protected:
    RMCmdObjectCommandsTest()
        : m_holding(App(), VX5Vector(10.0f, 10.0f)), m_besieger(App(), VX5Vector(12.0f, 10.0f))
    {
        m_holding.CheckIDConflict(0x10001);
        m_besieger.CheckIDConflict(0x10002);
        m_besieger.faction = Blue;
        // The mask is static, and several tests expect it to be 0 before anything is selected.
        RMCmdObject::SetRefreshMask(0);
    }
    ~RMCmdObjectCommandsTest() override { RMCmdObject::SetRefreshMask(0); }

    // Needs a pending command, as the pointer is not checked. A command that keeps no work reads
    // as 0, so use FindVariable to tell missing work from work of nothing.
    float WorkDone() const { return m_holding.pendingCommand->GetVariableFloat(Variable::VariableWorkDone); }
    Cmd Pending() const { return m_holding.pendingCommand->GetCommand(); }
    // The turn's update of the holding, the given days after its last.
    void UpdateAfter(float days)
    {
        PassDays(days);
        // Runs before the new stamp, so the command still sees the days since the previous update.
        // Stamping first would leave no elapsed time to decay by.
        m_holding.RunPendingCommand();
        m_holding.StampUpdateTime();
    }

    TestHolding m_holding;
    TestHolding m_besieger;
};

// Setting the same pointer again must neither destroy the command nor count as a change; otherwise
// the slot would be left pointing at a dead object.
TEST_F(RMCmdObjectCommandsTest, ShouldOwnTheCurrentCommandDestroyingTheOneItReplacesAndKeepingTheSameOne)
{
    // Released because the slot takes ownership and destroys the command when another one replaces
    // it.
    RMEntityCommand* first = Command("move").release();
    m_holding.SetCurrentCommand(first);
    m_holding.SetCurrentCommand(first);
    EXPECT_EQ(first, m_holding.currentCommand);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask()) << "an object that is not selected refreshes no panel";
    // From here on a real change has to raise the refresh mask, while setting the same command
    // still must not.
    m_holding.SetSelectedFlag();
    m_holding.SetCurrentCommand(first);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask()) << "the same command is no change";
    RMEntityCommand* second = Command("move").release();
    m_holding.SetCurrentCommand(second);
    EXPECT_EQ(second, m_holding.currentCommand);
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask());
    m_holding.SetCurrentCommand(nullptr);
    EXPECT_EQ(nullptr, m_holding.currentCommand);
}

TEST_F(RMCmdObjectCommandsTest, ShouldOwnThePendingCommandDestroyingTheOneItReplaces)
{
    RMEntityCommand* first = Command("siege").release();
    m_holding.SetPendingCommand(first);
    m_holding.SetPendingCommand(first);
    EXPECT_EQ(first, m_holding.pendingCommand);
    m_holding.SetPendingCommand(Command("capture").release());
    EXPECT_EQ(Cmd::CommandCapture, Pending());
    m_holding.SetPendingCommand(nullptr);
    EXPECT_EQ(nullptr, m_holding.pendingCommand);
}

// Work issued again for the same command adds up: 1.5 and then 1.0 give 2.5.
TEST_F(RMCmdObjectCommandsTest, ShouldStampTheDayTheFactionAndTheWorkOfAnIssuedCapture)
{
    PassDays(7.25f);
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.5f);
    ASSERT_NE(nullptr, m_holding.pendingCommand);
    EXPECT_EQ(Cmd::CommandCapture, Pending());
    EXPECT_TRUE(m_holding.pendingCommand->IsTargetChosen());
    EXPECT_EQ(Day(), m_holding.pendingCommand->GetLastProgressDay());
    EXPECT_EQ(Blue, m_holding.pendingCommand->GetVariableValue(Variable::VariableFactionId).GetInt(0));
    EXPECT_EQ(1.5f, WorkDone());
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.0f);
    EXPECT_EQ(2.5f, WorkDone());
}

// A command of another number replaces the pending one instead of extending it, so the capture
// starts at 0.75 and not at 1.25.
TEST_F(RMCmdObjectCommandsTest, ShouldDropASiegeForACaptureThatStartsWithTheIssuedAmount)
{
    m_holding.IssueCommand(Cmd::CommandSiege, "siege", &m_besieger, 0.5f);
    ASSERT_EQ(Cmd::CommandSiege, Pending());
    EXPECT_EQ(0.0f, WorkDone()) << "a siege keeps no work";
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 0.75f);
    EXPECT_EQ(Cmd::CommandCapture, Pending());
    EXPECT_EQ(0.75f, WorkDone());
}

TEST_F(RMCmdObjectCommandsTest, ShouldKeepTheOtherFactionWordsAndCreateNothingForAnUnknownType)
{
    m_holding.SetPendingCommand(Command("capture").release());
    // Three recognisable words: the issue may overwrite the first with the issuer's faction but
    // must leave 8 and 9 as they are.
    m_holding.pendingCommand->SetVariable(Variable::VariableFactionId, VariableData{{7, 8, 9}});
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 0.0f);
    EXPECT_EQ((VariableData{{static_cast<uint32_t>(Blue), 8, 9}}),
              m_holding.pendingCommand->GetVariableValue(Variable::VariableFactionId));
    // The number differs from the pending capture, so that is dropped first. The type name then
    // yields no command, and the slot stays empty.
    m_holding.IssueCommand(Cmd::CommandSiege, "nosuchcommand", &m_besieger, 1.0f);
    EXPECT_EQ(nullptr, m_holding.pendingCommand) << "the capture is dropped, no siege is made";
}

// An issue of 0 creates the command and records who issued it, but leaves the progress day at its
// initial value and stores no work. The later issue of 2.0 stamps the day and starts the work.
TEST_F(RMCmdObjectCommandsTest, ShouldRecordOnlyTheFactionForWorkOfNothingIssuedByACommand)
{
    PassDays(3.0f);
    // The test keeps this command throughout. The object makes one of its own from it, so both
    // issues can use the same source.
    const std::unique_ptr<RMEntityCommand> capture = Command("capture");
    m_holding.IssueCommandAt(capture.get(), &m_besieger, 0.0f);
    ASSERT_NE(nullptr, m_holding.pendingCommand);
    EXPECT_NE(capture.get(), m_holding.pendingCommand) << "the object keeps its own command";
    EXPECT_EQ(Cmd::CommandCapture, Pending());
    EXPECT_TRUE(m_holding.pendingCommand->IsTargetChosen());
    EXPECT_EQ(RMEntityCommand::NewLastProgressDay, m_holding.pendingCommand->GetLastProgressDay());
    EXPECT_EQ(Blue, m_holding.pendingCommand->GetVariableValue(Variable::VariableFactionId).GetInt(0));
    VariableData work;
    // FindVariable is needed here, as reading the value directly would not tell a missing variable
    // from a stored zero.
    EXPECT_FALSE(m_holding.pendingCommand->FindVariable(Variable::VariableWorkDone, work));
    m_holding.IssueCommandAt(capture.get(), &m_besieger, 2.0f);
    EXPECT_EQ(Day(), m_holding.pendingCommand->GetLastProgressDay());
    EXPECT_EQ(2.0f, WorkDone());
}

// Work credited by command number: these add it up, the others keep none.
struct ThinkCase
{
    // Must name the type that belongs to the command number beside it, because IssueCommand takes
    // both.
    const char* type;
    Cmd command;
    bool counts;
};

class RMCmdObjectThinkTest : public RMCmdObjectCommandsTest, public testing::WithParamInterface<ThinkCase>
{
};

// The issue and the later credit must both count: 0.5 and 0.25 give 0.75, which a float holds
// exactly. For the other commands the variable must be missing altogether, not merely zero.
TEST_P(RMCmdObjectThinkTest, ShouldAddTheWorkOnlyForTheCommandsThatCountIt)
{
    m_holding.IssueCommand(GetParam().command, GetParam().type, &m_besieger, 0.5f);
    m_holding.ThinkCommand(0.25f, &m_besieger);
    VariableData work;
    const bool kept = m_holding.pendingCommand->FindVariable(Variable::VariableWorkDone, work);
    EXPECT_EQ(GetParam().counts, kept);
    if (GetParam().counts)
    {
        EXPECT_EQ(0.75f, work.GetFloat(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, RMCmdObjectThinkTest,
                         testing::Values(ThinkCase{"capture", Cmd::CommandCapture, true},
                                         ThinkCase{"camp", Cmd::CommandCamp, true},
                                         ThinkCase{"bribe", Cmd::CommandBribe, true},
                                         ThinkCase{"rescue", Cmd::CommandRescue, true},
                                         ThinkCase{"siege", Cmd::CommandSiege, false},
                                         ThinkCase{"construct", Cmd::CommandConstruct, false},
                                         ThinkCase{"execute", Cmd::CommandExecute, false}));

// Each of the first three issues fails one condition: the brigade by its kind, the foreign holding
// by its faction, and the player's holding by an amount of 0. Only the last issue meets them all
// and adds a track.
TEST_F(RMCmdObjectCommandsTest, ShouldTrackAPlayersHoldingBeingCapturedButNotABrigadeOrAnotherFactionsHolding)
{
    TestHolding brigade(App(), VX5Vector(), RMWorldObject::KindBrigade);
    TestHolding foreign(App(), VX5Vector());
    foreign.faction = Blue;
    brigade.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.0f);
    foreign.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.0f);
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 0.0f);
    EXPECT_EQ(0u, Scene().GetAlertManager().GetTrackCount());
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.0f);
    EXPECT_EQ(1u, Scene().GetAlertManager().GetTrackCount());
}

// The holding needs 3.0 and the comparison is strict, so 3.0 leaves the capture pending and a
// further 0.001 completes it.
TEST_F(RMCmdObjectCommandsTest, ShouldCaptureOnlyOnceTheWorkExceedsWhatTheHoldingNeeds)
{
    m_holding.SetSelectedFlag();
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 3.0f);
    // Clears whatever the issue may have raised, so that the mask checked at the end comes from
    // what follows.
    RMCmdObject::SetRefreshMask(0);
    m_holding.RunPendingCommand();
    ASSERT_NE(nullptr, m_holding.pendingCommand) << "exactly the work needed does not capture";
    EXPECT_TRUE(m_holding.captures.empty());
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 0.001f);
    m_holding.RunPendingCommand();
    EXPECT_EQ(nullptr, m_holding.pendingCommand);
    ASSERT_EQ(1u, m_holding.captures.size());
    EXPECT_EQ(Blue, m_holding.captures[0].faction);
    // Mode 0 marks a completed capture; a completed demolition passes 2.
    EXPECT_EQ(0u, m_holding.captures[0].mode);
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask());
}

TEST_F(RMCmdObjectCommandsTest, ShouldLetAnUnworkedCaptureDecayDailyToNothingAndThenDropIt)
{
    // Gives the first update a known starting point, so that it sees half a day and no more.
    m_holding.StampUpdateTime();
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 1.0f);
    UpdateAfter(0.5f);
    EXPECT_EQ(1.0f, WorkDone()) << "half a day without work is no decay yet";
    // An issue of nothing adds no work and does not keep the decay away, as the next update shows.
    m_holding.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 0.0f);
    UpdateAfter(1.0f);
    EXPECT_NEAR(1.0f - 1.0f / 1.5f, WorkDone(), 1e-5f) << "falls by a day over half the work needed";
    UpdateAfter(1.0f);
    EXPECT_EQ(0.0f, WorkDone()) << "never below nothing";
    ASSERT_NE(nullptr, m_holding.pendingCommand);
    UpdateAfter(1.0f);
    EXPECT_EQ(nullptr, m_holding.pendingCommand);
    EXPECT_TRUE(m_holding.captures.empty());
}

// A siege or a construction lapses once its last work is 0.05 days old.
class RMCmdObjectLapseTest : public RMCmdObjectCommandsTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(RMCmdObjectLapseTest, ShouldDropTheCommandOnceItsLastWorkIsNoLongerRecent)
{
    // Looks up the number from the name, so the parameter can be the type name alone.
    const auto command = static_cast<Cmd>(RMCommandFromName(GetParam()));
    PassDays(2.0f);
    m_holding.IssueCommand(command, GetParam(), &m_besieger, 1.0f);
    // 0.04 days is within the limit of 0.05. Running the command does not renew its day of work,
    // so the next step brings the age to 0.0501 and the command goes.
    PassDays(0.04f);
    m_holding.RunPendingCommand();
    ASSERT_NE(nullptr, m_holding.pendingCommand);
    PassDays(0.0101f);
    m_holding.RunPendingCommand();
    EXPECT_EQ(nullptr, m_holding.pendingCommand);
}

INSTANTIATE_TEST_SUITE_P(Commands, RMCmdObjectLapseTest, testing::Values("siege", "construct", "destruct"));

// A demolition ends when the building's stage reaches its floor: 1.0 for a mine, 0.0 for another.
struct DemolitionCase
{
    bool mine;
    float stage;
    bool done;
};

// A building differs from a holding in two ways: its stage decides when the demolition is done,
// and the age of the last work does not end it.
class RMCmdObjectDemolitionTest : public RMCmdObjectCommandsTest,
                                  public testing::WithParamInterface<DemolitionCase>
{
};

TEST_P(RMCmdObjectDemolitionTest, ShouldCompleteAtTheFloorOfTheBuildingsStage)
{
    TestBuilding building(App(), GetParam().mine);
    building.SetStage(GetParam().stage);
    building.IssueCommand(Cmd::CommandDestruct, "destruct", &m_besieger, 1.0f);
    // A whole day is far beyond the 0.05 days after which a holding would drop the command, so an
    // unfinished demolition that is still pending shows that a building has no such lapse.
    PassDays(1.0f);
    building.RunPendingCommand();
    EXPECT_EQ(!GetParam().done, building.pendingCommand != nullptr) << "no lapse for a building";
    ASSERT_EQ(GetParam().done ? 1u : 0u, building.captures.size());
    if (GetParam().done)
    {
        // The building goes to faction 0 although the besieger who did the work is Blue.
        EXPECT_EQ(0, building.captures[0].faction);
        EXPECT_EQ(2u, building.captures[0].mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RMCmdObjectDemolitionTest,
                         testing::Values(DemolitionCase{true, 1.5f, false}, DemolitionCase{true, 1.0f, true},
                                         DemolitionCase{false, 0.5f, false},
                                         DemolitionCase{false, 0.0f, true}));

// The work of 5.0 is enough to reach the capture call, which this object inherits from the base
// and which throws. The error therefore comes from running the command, not from issuing the work.
TEST_F(RMCmdObjectCommandsTest, ShouldRaiseTheBaseCaptureErrorForAnObjectWithoutCapture)
{
    PlainCmdObject plain(App());
    plain.IssueCommand(Cmd::CommandCapture, "capture", &m_besieger, 5.0f);
    EXPECT_EQ(L"Object doesn't have capture func defined.",
              ThrownMessage([&] { plain.RunPendingCommand(); }));
}

// The tag: a pending command whose type shows the target tag, else a current command whose type
// shows the active tag.
struct TagCase
{
    const char* type;
    // Chooses the slot that receives the command; the other slot stays empty, so the answer comes
    // from this one alone.
    bool pending;
    // A zero here or in cargo leaves the variable unset on the command instead of storing a zero.
    float workDone;
    float cargo;
    float daysSinceWork;
    bool shows;
};

class RMCmdObjectTagAnswerTest : public RMCmdObjectCommandsTest, public testing::WithParamInterface<TagCase>
{
};

TEST_P(RMCmdObjectTagAnswerTest, ShouldShowTheTagByCommandNumberAndTypeFlags)
{
    const TagCase& c = GetParam();
    PassDays(1.0f);
    std::unique_ptr<RMEntityCommand> command = Command(c.type);
    // Sets the age of the last work directly, without an issue that would also stamp work or a
    // faction.
    command->SetLastProgressDay(Day() - c.daysSinceWork);
    if (c.workDone != 0.0f)
        command->SetVariable(Variable::VariableWorkDone, VariableData::FromFloats(c.workDone));
    if (c.cargo != 0.0f)
        command->SetVariable(Variable::VariableCargoAmount, VariableData::FromFloats(c.cargo));
    if (c.pending)
        m_holding.SetPendingCommand(command.release());
    else
        m_holding.SetCurrentCommand(command.release());
    EXPECT_EQ(c.shows, m_holding.ShowsCommandTag());
}

// Capture and camp go by the work done, even when it is 9 days old. Siege goes by the age of its
// last work and ignores the amount, so 0.01 days shows and 0.06 does not. Returnhome needs cargo
// or work, whatever its age. The type decides as well: hiddencapture has the same work as the
// first capture yet stays hidden, and camp shows as a pending command but not as a current one.
INSTANTIATE_TEST_SUITE_P(Commands, RMCmdObjectTagAnswerTest,
                         testing::Values(TagCase{"capture", true, 0.5f, 0.0f, 9.0f, true},
                                         TagCase{"capture", true, 0.0f, 0.0f, 0.0f, false},
                                         TagCase{"hiddencapture", true, 0.5f, 0.0f, 0.0f, false},
                                         TagCase{"camp", true, 0.1f, 0.0f, 9.0f, true},
                                         TagCase{"siege", true, 0.0f, 0.0f, 0.01f, true},
                                         TagCase{"siege", true, 5.0f, 0.0f, 0.06f, false},
                                         TagCase{"execute", true, 0.0f, 0.0f, 0.0f, true},
                                         TagCase{"destruct", true, 0.0f, 0.0f, 1.0f, false},
                                         TagCase{"collectcorpses", true, 0.0f, 0.0f, 9.0f, true},
                                         TagCase{"move", true, 1.0f, 0.0f, 0.0f, false},
                                         TagCase{"returnhome", false, 0.0f, 2.0f, 9.0f, true},
                                         TagCase{"returnhome", false, 0.5f, 0.0f, 9.0f, true},
                                         TagCase{"returnhome", false, 0.0f, 0.0f, 0.0f, false},
                                         TagCase{"pickupcargo", false, 0.0f, 0.0f, 0.01f, true},
                                         TagCase{"dropcargo", false, 0.0f, 0.0f, 0.2f, false},
                                         TagCase{"attack", false, 1.0f, 1.0f, 0.0f, false},
                                         TagCase{"loot", false, 1.0f, 1.0f, 0.0f, false},
                                         TagCase{"camp", false, 1.0f, 0.0f, 0.0f, false}));

// The current command has cargo and would show its tag. A pending capture without work still
// answers no for the object, while a pending command whose type hides the target tag passes the
// question on to the current one.
TEST_F(RMCmdObjectCommandsTest, ShouldAskThePendingCommandBeforeTheCurrentOne)
{
    m_holding.SetCurrentCommand(Command("returnhome").release());
    m_holding.currentCommand->SetVariable(Variable::VariableCargoAmount, VariableData::FromFloats(2.0f));
    m_holding.SetPendingCommand(Command("capture").release());
    EXPECT_FALSE(m_holding.ShowsCommandTag()) << "a pending command of a shown type answers alone";
    m_holding.SetPendingCommand(Command("hiddencapture").release());
    EXPECT_TRUE(m_holding.ShowsCommandTag());
}

TEST_F(RMCmdObjectCommandsTest, ShouldStartANamedCommandAsTheCurrentOne)
{
    const RMEntityCommand::TargetLink target = TrackedLink(m_besieger);
    m_holding.StartCommand("move", target, VX5Vector(1.0f, 2.0f), VX5Vector(0.0f, 1.0f), true);
    ASSERT_NE(nullptr, m_holding.currentCommand);
    EXPECT_EQ(Cmd::CommandMove, m_holding.currentCommand->GetCommand());
    EXPECT_EQ(&m_besieger, m_holding.currentCommand->GetTarget().Get());
    EXPECT_EQ(VX5Vector(1.0f, 2.0f), m_holding.currentCommand->GetTargetOffset());
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), m_holding.currentCommand->GetTargetDir());
    EXPECT_TRUE(m_holding.currentCommand->IsTargetChosen());
    RMEntityCommand* started = m_holding.currentCommand;
    // An unknown name leaves the running command in place, unlike IssueCommand, which has already
    // dropped the pending one by the time the creation fails.
    m_holding.StartCommand("nosuchcommand", target, VX5Vector(), VX5Vector(), false);
    EXPECT_EQ(started, m_holding.currentCommand);
}

// The first two answers are false for different reasons: no command can be made from the first
// name, while "move" is made and then refused. The trade route is accepted even with nothing to
// connect, and executing it does not fill the current slot.
TEST_F(RMCmdObjectCommandsTest, ShouldExecuteANamedCommandAndAnswerFalseForOneThatCannotBeMade)
{
    EXPECT_FALSE(m_holding.ExecuteCommandByName("nosuchcommand"));
    EXPECT_FALSE(m_holding.ExecuteCommandByName("move")) << "the base takes trade routes only";
    EXPECT_TRUE(m_holding.ExecuteCommandByName("createtraderoute")) << "no target and no way point";
    EXPECT_EQ(nullptr, m_holding.currentCommand);
}

TEST_F(RMCmdObjectCommandsTest, ShouldRefuseEveryCommandButTheTradeRouteInTheBase)
{
    // The temporary command lives until the end of the statement, so it is still valid during the
    // call, and the test remains its owner.
    for (const char* type : {"move", "capture", "siege", "returnhome"})
        EXPECT_FALSE(m_holding.ExecuteCommand(Command(type).get())) << type;
    EXPECT_FALSE(m_holding.ExecuteCommand(nullptr));
}

// The missing issuer is refused before the slot is touched, so the failed call leaves no half-made
// pending command behind.
TEST_F(RMCmdObjectCommandsTest, ShouldRefuseWorkWithoutAnIssuer)
{
    EXPECT_EQ(L"Cannot issue command work without an issuer.",
              ThrownMessage([&] { m_holding.IssueCommand(Cmd::CommandCapture, "capture", nullptr, 1.0f); }));
    EXPECT_EQ(nullptr, m_holding.pendingCommand);
}
} // namespace
