// Tests of a building's stages and work, its fire, its change of hands and abandonment, its trade-node
// answers, its texts and news, and its update.
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMObjectTag.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Red = 0; // the player's
constexpr int32_t Blue = 1;
constexpr int32_t Green = 2;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// Adds two helpers to the building fixture. ErrorOf turns a raised VX5Exception into text that can
// be compared. NextIncomeDay and IncomeCountedOn are used as a pair: the first moves the clock to
// a fresh day just before the call under test, and the second asks whether the faction's income
// was counted on that day.
class RMEntityBuildingLifeTest : public RMBuildingLifeFixture
{
protected:
    // The message of the error that the call raises; empty when none.
    template <class Call> static std::string ErrorOf(Call call)
    {
        // Only VX5Exception is turned into text; another kind of exception leaves the helper and
        // fails the test. An empty result therefore stands for a call that returned normally, as
        // the type without stages relies on below.
        try
        {
            call();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "";
    }
    // A new game day that no income was counted on yet: the faction's last income day shows
    // whether its income was counted since.
    float NextIncomeDay()
    {
        // The day only grows within a test, 101 on the first call, then 102 and so on, so a count
        // made for an earlier case can't pass for a new one. The game clock itself moves too.
        m_incomeDay += 1.0f;
        Game().GetGameTime().SetDay(m_incomeDay);
        return m_incomeDay;
    }
    bool IncomeCountedOn(int32_t faction, float day) const
    {
        // Exact comparison is sound here: the days are small whole numbers, which a float holds
        // exactly.
        return Game().GetFaction(faction)->GetLastIncomeDay() == day;
    }
    float m_incomeDay = 100.0f;
};

// Each row is one AddWork call on a newly placed building, checked for the stage reached, the
// single message it may post and whether the faction's income was counted again.
TEST_F(RMEntityBuildingLifeTest, ShouldAddWorkThroughTheStagesWithOneMessageAStep)
{
    // Dismantling moves the stage twice as fast as building. With 10 man-days, 2 of work raises
    // 0.5 by 2 / 10 to 0.7, while 1 of work lowers 1.5 by 1 * 2 / 10 to 1.3.
    SetRule("constdestructmult", 2.0f);
    struct Case
    {
        const char* name;
        float start;
        float work;
        bool construct;
        float manDays;
        int32_t worker; // -1 for none
        float stage;
        const char* message; // nullptr for none
        uint32_t category;
        bool incomeUpdated;
    };
    // A message and an income count go together: both come when work begins on a site at stage 0,
    // completes the building or brings it down to 0, and neither comes for a step in between. One
    // big step from 0 to 2 posts the completion alone, not the start as well. Without man-days the
    // stage stays at 0, yet the start is still announced. Taking 0.2 from 0.1 stops at 0 instead
    // of going negative.
    const Case cases[] = {
        {"start", 0.0f, 1.0f, true, 10.0f, Red, 0.1f, "MessageLogBuildingStarted", 4, true},
        {"no work starts nothing", 0.0f, 0.0f, true, 10.0f, Red, 0.0f, nullptr, 0, false},
        {"a step within", 0.5f, 2.0f, true, 10.0f, Red, 0.7f, nullptr, 0, false},
        {"one big step completes", 0.0f, 100.0f, true, 10.0f, Red, 2.0f, "MessageLogBuildingCompleted", 4, true},
        {"complete takes no work", 2.0f, 5.0f, true, 10.0f, Red, 2.0f, nullptr, 0, false},
        {"no man-days", 0.0f, 5.0f, true, 0.0f, Red, 0.0f, "MessageLogBuildingStarted", 4, true},
        {"dismantled by its own", 0.1f, 1.0f, false, 10.0f, Red, 0.0f, "MessageLogBuildingDismantled", 4, true},
        {"dismantled without a worker", 0.1f, 1.0f, false, 10.0f, -1, 0.0f, "MessageLogBuildingDismantled", 4, true},
        {"destroyed by an enemy", 0.1f, 1.0f, false, 10.0f, Blue, 0.0f, "MessageLogBuildingDestroyed", 5, true},
        {"dismantling within", 1.5f, 1.0f, false, 10.0f, Red, 1.3f, nullptr, 0, false},
        {"ruins take no dismantling", 0.0f, 1.0f, false, 10.0f, Red, 0.0f, nullptr, 0, false},
    };
    TestHolding worker(App(), VX5Vector());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityBuildingType& type = TwoStageType();
        type.constconstructmandays = c.manDays;
        RMEntityBuilding& building = Place(type, Red, c.start);
        // In the row without a worker this holds -1, but AddWork then gets a null pointer and
        // never sees it. The worker's faction decides between dismantled, by the building's own
        // side or by nobody, and destroyed, by another faction.
        worker.faction = c.worker;
        // The log count and the income day are taken after Place, so that whatever placing the
        // building logs or counts is not credited to AddWork.
        const size_t before = LogCount();
        const float day = NextIncomeDay();
        building.AddWork(c.work, c.construct, c.worker >= 0 ? &worker : nullptr);
        EXPECT_NEAR(c.stage, building.stage, 1e-6f);
        // An ASSERT, because the checks below read the last log entry, which must exist.
        ASSERT_EQ(before + (c.message != nullptr ? 1 : 0), LogCount());
        if (c.message != nullptr)
        {
            EXPECT_EQ(c.category, LogTexts().back().first);
            EXPECT_TRUE(Contains(LogTexts().back().second, c.message)) << LogTexts().back().second;
        }
        // Checked both ways: rows that change nothing of note must leave the income day alone.
        EXPECT_EQ(c.incomeUpdated, IncomeCountedOn(Red, day));
    }
}

// The faction decides about the message, not the work: a computer's site is completed without a
// worker and without a log entry. The stage is compared exactly because surplus work is cut off at
// the last stage, 2.
TEST_F(RMEntityBuildingLifeTest, ShouldPostNothingForAComputerFactionsBuildingButStillWorkIt)
{
    RMEntityBuilding& building = Place(TwoStageType(), Blue, 0.0f);
    building.AddWork(100.0f, true, nullptr);
    EXPECT_EQ(2.0f, building.stage);
    EXPECT_EQ(0u, LogCount());
}

// IssueCommand leads to the same stage arithmetic as AddWork: 5 of work on a site at 0 gives 0.5,
// which is 10 man-days a stage. The build subtask is asked once for each of the two commands,
// whether the stage rises or falls.
TEST_F(RMEntityBuildingLifeTest, ShouldGoThroughThePendingCommandAndAskTheBuildSubtask)
{
    SetRule("constdestructmult", 1.0f);
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.0f);
    RMQuestSubTaskBuild subtask;
    building.buildSubtask = &subtask;
    TestHolding worker(App(), VX5Vector());
    worker.faction = Red;
    building.IssueCommand(RMEntityCommandType::CommandConstruct, "construct", &worker, 5.0f);
    EXPECT_NEAR(0.5f, building.stage, 1e-6f);
    building.IssueCommand(RMEntityCommandType::CommandDestruct, "destruct", &worker, 1.0f);
    EXPECT_LT(building.stage, 0.5f);
    EXPECT_EQ(2u, subtask.GetConsiderCount());
    // The subtask is a local of this test, while the building belongs to the fixture and outlives
    // it, so the pointer must not stay behind.
    building.buildSubtask = nullptr;
}

// The time since the last attack picks the phase: at 0.1 days the fire grows, at 0.2 and 1.5 it
// holds, and at 3 it dies down.
TEST_F(RMEntityBuildingLifeTest, ShouldGrowTheFireAfterAnAttackAndLetItDieDownLater)
{
    struct Case
    {
        float unattacked;
        float days;
        float active;
        float lasting;
        bool lastingFlag;
        float activeAfter;
        float lastingAfter;
    };
    // Growth is 1/15 a day: 3 days add 0.2 and 0.3 days add 0.02, up to a limit of 1. The lasting
    // level is pulled up to the active one but not down to it, so 0.5 stays beside an active 0.02.
    // When dying, the active level loses 1/3 a day (0.5 to 0.4 in 0.3 days) and the lasting one
    // 0.1 a day (0.5 to 0.47), neither below 0. Flag 1 stops the fall of the lasting level alone.
    const Case cases[] = {
        {0.1f, 3.0f, 0.0f, 0.0f, false, 0.2f, 0.2f},   {0.1f, 3.0f, 0.9f, 0.0f, false, 1.0f, 1.0f},
        {0.2f, 3.0f, 0.5f, 0.5f, false, 0.5f, 0.5f},   {1.5f, 3.0f, 0.5f, 0.5f, false, 0.5f, 0.5f},
        {3.0f, 0.3f, 0.5f, 0.5f, false, 0.4f, 0.47f},  {3.0f, 3.0f, 0.5f, 0.5f, false, 0.0f, 0.2f},
        {3.0f, 0.3f, 0.5f, 0.5f, true, 0.4f, 0.5f},    {0.1f, 0.3f, 0.0f, 0.5f, false, 0.02f, 0.5f},
    };
    RMEntityBuilding& building = Place(TwoStageType(), Red, 2.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.unattacked << " days unattacked, " << c.days << " days");
        // One building serves all the rows, so each row sets all four inputs again; otherwise the
        // levels left by the row before would carry over.
        building.daysUnattacked = c.unattacked;
        building.activeburnlevel = c.active;
        building.burnlevel = c.lasting;
        building.SetFlag(1, c.lastingFlag);
        building.UpdateFire(c.days);
        EXPECT_NEAR(c.activeAfter, building.activeburnlevel, 1e-6f);
        EXPECT_NEAR(c.lastingAfter, building.burnlevel, 1e-6f);
    }
}

// Covers both halves of a capture: what follows the new owner (faction lists, news, hooks, links,
// revealed ground) and what becomes of the building's own state.
TEST_F(RMEntityBuildingLifeTest, ShouldChangeHandsWithTheNewsOfWhoTookIt)
{
    struct Case
    {
        const char* name;
        int32_t from;
        int32_t to;
        uint32_t mode;
        const char* message;
        uint32_t category;
    };
    // The news is told from the player's side, so the same mode 0 reads as captured or lost, and a
    // change between two computer factions says nothing. Mode 2 turns the loss into an abandonment
    // with a milder category, 4 instead of 5.
    const Case cases[] = {
        {"the player captures", Blue, Red, 0, "MessageLogBuildingCaptured", 3},
        {"the player loses", Red, Blue, 0, "MessageLogBuildingLost", 5},
        {"the player abandons", Red, Blue, 2, "MessageLogWatchtowerAbandoned", 4},
        {"between computers", Blue, Green, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityBuilding& building = Place(TwoStageType(), c.from, 1.5f);
        // All of these differ from what a capture resets them to, so the checks below can tell a
        // value that was kept from one that was reset.
        building.hitpoints = 40.0f;
        building.burnlevel = 0.3f;
        building.activeburnlevel = 0.8f;
        building.daysUnattacked = 0.0f;
        building.SetFlag(1, true);
        bool hooked = false;
        building.captureHooks.push_back([&hooked](RMCmdObject&) { hooked = true; });
        const size_t before = LogCount();
        const uint32_t reveals = building.GetRevealCount(true);
        RMCmdObject::Link result;
        building.Capture(result, c.to, c.mode);
        EXPECT_EQ(&building, result.Get());
        EXPECT_EQ(c.to, building.faction);
        // The ground is uncovered once more when the player is on either side of the change, and
        // not for a change between computers.
        EXPECT_EQ(c.from == Red || c.to == Red ? reveals + 1 : reveals, building.GetRevealCount(true));
        ASSERT_EQ(before + (c.message != nullptr ? 1 : 0), LogCount());
        if (c.message != nullptr)
        {
            EXPECT_EQ(c.category, LogTexts().back().first);
            EXPECT_TRUE(Contains(LogTexts().back().second, c.message)) << LogTexts().back().second;
        }
        EXPECT_TRUE(hooked);
        EXPECT_EQ(1u, building.GetLinkUpdateCount());
        EXPECT_FALSE(building.HasFlag(1));
        // 100 days is far beyond the 3 at which UpdateFire lets a fire die down, so the earlier
        // attack cannot make the fire grow again under the new owner.
        EXPECT_EQ(100.0f, building.daysUnattacked);
        EXPECT_EQ(0.0f, building.activeburnlevel);
        EXPECT_EQ(40.0f, building.hitpoints) << "hit points are kept";
        EXPECT_EQ(0.3f, building.burnlevel) << "the lasting burn level is kept";
        EXPECT_EQ(1.5f, building.stage);
        const auto& old = Game().GetFaction(c.from)->GetBuildings();
        const auto& now = Game().GetFaction(c.to)->GetBuildings();
        // The building must leave the old faction's list and stand exactly once in the new one; a
        // count rather than a search also catches a doubled link.
        EXPECT_EQ(0, std::count_if(old.begin(), old.end(), [&](const auto& link) { return link.Get() == &building; }));
        EXPECT_EQ(1, std::count_if(now.begin(), now.end(), [&](const auto& link) { return link.Get() == &building; }));
    }
}

// The refusal must come before the first change. A capture sets the active burn level to 0 and
// updates the links once, so a level still at 0.5 and a link count of 0 show that nothing had
// begun. The error names the building's id and the faction that already holds it.
TEST_F(RMEntityBuildingLifeTest, ShouldRefuseACaptureByItsOwnFactionBeforeAnythingChanges)
{
    RMEntityBuilding& building = Place(TwoStageType(), Blue, 1.0f);
    building.activeburnlevel = 0.5f;
    RMCmdObject::Link result;
    EXPECT_EQ("Cannot capture a building that is already controlled. 196608, 1",
              ErrorOf([&] { building.Capture(result, Blue, 0); }));
    EXPECT_EQ(0.5f, building.activeburnlevel);
    EXPECT_EQ(0u, building.GetLinkUpdateCount());
}

// A building at stage 0 counts as ruins, so a captured site is lifted just above it: 0.01 for a
// plain building. A mine goes beyond its whole first stage, to 1.01, which is why its type here
// needs two stages.
TEST_F(RMEntityBuildingLifeTest, ShouldRaiseACapturedSiteAboveStageZero)
{
    RMEntityBuilding& plain = Place(TwoStageType(), Blue, 0.0f);
    RMEntityMineType& mineType = TypeFrom<RMEntityMineType>(
        "<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer></buildingstage>"
        "<buildingstage><meshlayer>2</meshlayer></buildingstage>");
    RMEntityBuilding& mine = Place(mineType, Blue, 0.0f);
    RMCmdObject::Link result;
    plain.Capture(result, Red, 0);
    mine.Capture(result, Red, 0);
    EXPECT_EQ(0.01f, plain.stage);
    EXPECT_EQ(1.01f, mine.stage);
    EXPECT_TRUE(mine.IsKindOf(RMWorldObject::KindMine));
}

TEST_F(RMEntityBuildingLifeTest, ShouldAbandonToFactionZeroAndRecomputeTheIncome)
{
    // Abandoning hands the building to faction 0, which is Red. The player is made Blue so that
    // there is a faction to lose the building and a player to read the news.
    Game().SetPlayerFaction("blue");
    RMEntityBuilding& building = Place(TwoStageType(), Blue, 2.0f);
    const float day = NextIncomeDay();
    building.Abandon();
    EXPECT_EQ(0, building.faction);
    EXPECT_TRUE(IncomeCountedOn(Blue, day));
    ASSERT_EQ(1u, LogCount());
    EXPECT_EQ(4u, LogTexts().back().first);
    EXPECT_TRUE(Contains(LogTexts().back().second, "MessageLogWatchtowerAbandoned"));
    // Faction 0 abandons nothing.
    building.Abandon();
    EXPECT_EQ(0, building.faction);
    EXPECT_EQ(1u, LogCount());
}

// The command counts as executed even when the building serves no route, and sets all eight low
// bits of the refresh mask. The mask is static, shared by all command objects, so it is cleared
// first. "construct" is refused by this path although IssueCommand accepts it.
TEST_F(RMEntityBuildingLifeTest, ShouldOnlyRefreshThePanelsWhenDeletingARouteItDoesNotServe)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 2.0f);
    RMCmdObject::SetRefreshMask(0);
    EXPECT_TRUE(building.ExecuteCommandByName("deletetraderoute"));
    EXPECT_EQ(0xFFu, RMCmdObject::GetRefreshMask());
    EXPECT_FALSE(building.tradeRouteLink.IsValid());
    EXPECT_FALSE(building.ExecuteCommandByName("construct")) << "not a command the building executes";
}

TEST_F(RMEntityBuildingLifeTest, ShouldAnswerAsAFreeTradeNodeOfItsOwnKindOnly)
{
    RMEntityBuilding& plain = Place(TwoStageType(), Red, 2.0f);
    // The test needs TwoStageType to give a separate type on each call: were it shared, making
    // this one a land node would change the plain building as well.
    RMEntityBuildingType& landType = TwoStageType();
    landType.tradenode = TradeNodeLand;
    RMEntityBuilding& land = Place(landType, Red, 2.0f);
    RMCmdObject::Link out;
    land.FindFreeTradeNode(out, VX5Vector(), false);
    EXPECT_EQ(&land, out.Get());
    // The link still holds the land building from the call before, so the null result shows that a
    // node of the wrong kind clears it rather than leaving it as it was.
    land.FindFreeTradeNode(out, VX5Vector(), true);
    EXPECT_EQ(nullptr, out.Get());
    plain.FindFreeTradeNode(out, VX5Vector(), false);
    EXPECT_EQ(nullptr, out.Get());
    EXPECT_FALSE(land.IsConnectedTo(&plain));
}

// Stage 0 gives the ruins' name, and any of the stages above it tried here the standing name. The
// status text appears only within a stage: 0.5 reads 50 of 100, while 0 and the whole stage 2 give
// an empty text.
TEST_F(RMEntityBuildingLifeTest, ShouldNameRuinsAndStandingBuildingsAndTellTheConstructionStage)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.0f);
    EXPECT_EQ(L"Ruins of Ost", building.GetDisplayName().Expand());
    EXPECT_TRUE(building.BuildStatusText(0).Expand().empty());
    building.stage = 0.5f;
    EXPECT_EQ(L"Tower of Ost", building.GetDisplayName().Expand());
    EXPECT_EQ(L"Built 50 of 100", building.BuildStatusText(0).Expand());
    building.stage = 2.0f;
    EXPECT_EQ(L"Tower of Ost", building.GetDisplayName().Expand());
    EXPECT_TRUE(building.BuildStatusText(0).Expand().empty());

    // This type has no article, so there is no string to build a name from. Asking for the name
    // raises an error, with the empty index between the brackets, instead of returning an empty
    // name.
    RMEntityBuilding& unnamed = Place(TypeFrom("<constviewrange>1</constviewrange>"), Red, 1.0f);
    EXPECT_EQ("String index not defined for building. ()", ErrorOf([&] { unnamed.GetDisplayName(); }));
}

TEST_F(RMEntityBuildingLifeTest, ShouldFillTheNewsElementsAndSkipThoseMissing)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.0f);
    building.SetPlacement(12.5f, -3.0f, 0.0f, 0.0f);
    TestHolding worker(App(), VX5Vector());
    // The worker is of another faction than the building, so a mix-up of the agent's faction and
    // the owner's would show in the text.
    worker.faction = Blue;
    const std::unique_ptr<VX5XMLTree> message = building.PostMessage(MessageDestroyed, &worker);
    std::ostringstream out;
    message->WriteText(out, "");
    const std::string text = out.str();
    EXPECT_TRUE(Contains(text, "<span id='title'>Tower of Ost</span>")) << text;
    EXPECT_TRUE(Contains(text, "<span id='agentfaction'>" + VX5ToNarrow(Game().GetFaction(Blue)->GetName()) + "</span>"))
        << text;
    EXPECT_TRUE(Contains(text, "<span id='factionname'>" + VX5ToNarrow(Game().GetFaction(Red)->GetName()) + "</span>"))
        << text;
    // The position is written without trailing zeros: -3.0 becomes -3.
    EXPECT_TRUE(Contains(text, "gotopos='12.5, -3'")) << text;

    // The bare message has none of the elements that PostMessage fills, and there is no worker
    // either. Its own text must still come through, without an error.
    RMEntityBuildingType& bare = TypeFrom("<article>Building_Test</article><msgcaptured>Message_Bare</msgcaptured>");
    RMEntityBuilding& plain = Place(bare, Red, 1.0f);
    std::ostringstream bareOut;
    plain.PostMessage(MessageCaptured, nullptr)->WriteText(bareOut, "");
    EXPECT_TRUE(Contains(bareOut.str(), "bare"));
}

// Update refuses a stage above the type's count, 3 of 2, as well as a negative one. A type that
// defines no stages is exempt from the range check; its building stands complete at 1 and takes no
// more work.
TEST_F(RMEntityBuildingLifeTest, ShouldRefuseAStageOutsideTheTypesStagesButUpdateATypeWithoutStages)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 3.0f);
    EXPECT_EQ("Building (ID:196608) stage (3.00) is outside of range of defined stages (2).",
              ErrorOf([&] { building.Update(); }));
    building.stage = -0.5f;
    EXPECT_FALSE(ErrorOf([&] { building.Update(); }).empty());

    RMEntityBuilding& single = Place(TypeFrom("<constviewrange>1</constviewrange>"), Red, 1.0f);
    EXPECT_EQ(1.0f, single.stage) << "a type without stages starts complete at 1";
    EXPECT_EQ("", ErrorOf([&] { single.Update(); }));
    single.AddWork(5.0f, true, nullptr);
    EXPECT_EQ(1.0f, single.stage);
}

TEST_F(RMEntityBuildingLifeTest, ShouldUncoverTheGroundOfWorkInHandOnlyWhileTheClockRuns)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.5f);
    std::unique_ptr<RMEntityCommand> work = Command("construct");
    // The progress day is set to now because the building counts a command as work in hand only
    // for a short while after its last progress; 0.05 days later it no longer does.
    work->SetLastProgressDay(Day());
    // release() gives up the test's ownership, so the unique_ptr doesn't delete the command while
    // the building still points to it.
    building.SetPendingCommand(work.release());
    const uint32_t before = building.GetRevealCount(true);
    Game().GetGameTime().SetPaused(true);
    building.Update();
    EXPECT_EQ(before, building.GetRevealCount(true)) << "a paused game uncovers nothing";
    Game().GetGameTime().SetPaused(false);
    building.Update();
    EXPECT_EQ(before + 1, building.GetRevealCount(true));
    // Work last done 0.05 days ago is no longer in hand.
    building.pendingCommand->SetLastProgressDay(Day() - 0.05f);
    building.Update();
    EXPECT_EQ(before + 1, building.GetRevealCount(true));
    building.SetPendingCommand(nullptr);
}

TEST_F(RMEntityBuildingLifeTest, ShouldRefreshTheStageBuffsOnlyWhileTheClockRuns)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 2.0f);
    // With the timer at 0 the refresh is due at once, so the pause is the one thing that can hold
    // it back.
    building.bufftimer = 0.0f;
    building.StampUpdateTime();
    PassDays(0.1f);
    Game().GetGameTime().SetPaused(true);
    building.Update();
    EXPECT_EQ(0u, building.GetStageBuffRefreshCount());
    Game().GetGameTime().SetPaused(false);
    // StampUpdateTime sets the moment from which the next Update measures its step. Both halves of
    // the test stamp and then pass 0.1 days, so they differ in the pause alone.
    building.StampUpdateTime();
    PassDays(0.1f);
    building.Update();
    EXPECT_EQ(1u, building.GetStageBuffRefreshCount());
    EXPECT_EQ(0.0f, building.bufftimer);
}

// The ground's light under the building is sampled anew once its id / 20000 + the day lies more than
// 6 days past the last sampling; the shaders' half of the samples then moves towards it by 2 a day.
TEST_F(RMEntityBuildingLifeTest, ShouldSampleTheGroundsLightEverySixDaysSpreadByItsId)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 2.0f);
    // The id shifts the day of sampling so that buildings do not all sample in the same frame. Id
    // 196608, for example, shifts it by about 9.83 days.
    const float spread = static_cast<float>(building.GetID()) / 20000.0f;
    for (float& sample : building.ambientSamples)
        sample = 0.0f;
    // The spread cancels out: the building compares spread + day with this value, which leaves 5.9
    // days here, short of the 6 needed, and 6.1 below.
    building.lastrevealday = spread + Day() - 5.9f;
    building.StampUpdateTime();
    building.Update();
    EXPECT_FALSE(building.revealPending) << "not due yet";
    // Samples 4 to 7 hold the light last taken from the ground, and 0 to 3 the values that move
    // towards it for the shaders.
    EXPECT_EQ(0.0f, building.ambientSamples[4]);

    building.lastrevealday = spread + Day() - 6.1f;
    building.Update();
    EXPECT_TRUE(building.revealPending);
    EXPECT_EQ(Day(), building.lastrevealday);
    VX5Colour ground;
    building.GetTerrainLight(ground, building.position, Game().GetCellAt(building.position));
    // The step checked below is 0.1 days * 2 = 0.2. The ground's red must lie above that, or the
    // sample would stop at its target and the rate could not be measured.
    ASSERT_GT(ground.r, 0.2f);
    EXPECT_EQ((std::vector<float>{ground.r, ground.g, ground.b, ground.a}),
              std::vector<float>(building.ambientSamples + 4, building.ambientSamples + 8));

    building.StampUpdateTime();
    PassDays(0.1f);
    building.Update();
    EXPECT_NEAR(0.2f, building.ambientSamples[0], 1e-5f) << "a tenth of a day's step";
    building.StampUpdateTime();
    PassDays(1.0f);
    // A whole day allows a step of 2, more than is left to go, and the sample must stop at the
    // ground's value without passing it. The comparison below is therefore exact.
    building.Update();
    building.StampUpdateTime();
    building.Update();
    EXPECT_FALSE(building.revealPending) << "the samples have reached the ground's light";
    EXPECT_EQ(ground.r, building.ambientSamples[0]);
}

// A building inside another takes its fire from the container instead of running its own. With a
// variance of 0.5 its share is 0.85, so 0.8 becomes 0.68 and 0.6 becomes 0.51, while the days
// since the attack are copied unscaled.
TEST_F(RMEntityBuildingLifeTest, ShouldBurnInsideABuildingAtItsShareOfTheContainersFire)
{
    RMEntityBuilding& outer = Place(TwoStageType(), Red, 2.0f);
    RMEntityBuilding& inner = Place(TwoStageType(), Red, 2.0f);
    outer.burnlevel = 0.8f;
    outer.activeburnlevel = 0.6f;
    outer.daysUnattacked = 4.0f;
    inner.burnvariance = 0.5f;
    inner.containerLink = Game().FindCmdObjectById(outer.GetID());
    ASSERT_TRUE(inner.containerLink.IsValid());
    inner.Update();
    EXPECT_NEAR(0.8f * 0.85f, inner.burnlevel, 1e-6f);
    EXPECT_NEAR(0.6f * 0.85f, inner.activeburnlevel, 1e-6f);
    EXPECT_EQ(4.0f, inner.daysUnattacked);
    // The link is dropped before the fixture takes the buildings down, so the inner one no longer
    // refers to the outer.
    inner.containerLink = RMCmdObject::Link();
}

// With 12 buildings and 5 a frame, a rotation in list order would renew 0 to 4, then 5 to 9, then
// 10, 11, 0, 1 and 2. The checks use only the sizes and overlaps, so they hold wherever the
// rotation starts.
TEST_F(RMEntityBuildingLifeTest, ShouldUpdateAFixedCountOfBuildingsAFrameInRotation)
{
    RMObjectScheduler<RMEntityBuilding> scheduler(App(), nullptr);
    scheduler.SetCountBin(0, 5);
    std::vector<RMEntityBuilding*> buildings;
    for (uint32_t k = 0; k < 12; ++k)
    {
        buildings.push_back(&Place(TwoStageType(), Red, 2.0f));
        // Place appends the new building's handle to m_entries, so the last entry belongs to this
        // building only until the next Place.
        scheduler.Add(0, m_entries.back());
    }
    // Which buildings each frame renews, by their place in the list.
    const auto frame = [&]
    {
        // Each frame gets a day of its own; a building's day stamp equals the current day only if
        // this frame updated it.
        PassDays(1.0f);
        scheduler.Update();
        std::vector<uint32_t> renewed;
        for (uint32_t k = 0; k < buildings.size(); ++k)
            if (buildings[k]->GetDayStamp() == Day())
                renewed.push_back(k);
        return renewed;
    };
    const std::vector<uint32_t> first = frame();
    const std::vector<uint32_t> second = frame();
    const std::vector<uint32_t> third = frame();
    for (const auto* renewed : {&first, &second, &third})
        EXPECT_EQ(5u, renewed->size());
    const auto shared = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    { return std::count_if(a.begin(), a.end(), [&b](uint32_t k) { return std::count(b.begin(), b.end(), k) > 0; }); };
    EXPECT_EQ(0, shared(first, second));
    EXPECT_EQ(0, shared(second, third));
    EXPECT_EQ(3, shared(first, third)) << "the last two of a pass, then the next pass begins within the frame";
    std::vector<uint32_t> seen = first;
    seen.insert(seen.end(), second.begin(), second.end());
    seen.insert(seen.end(), third.begin(), third.end());
    // std::unique removes neighbouring duplicates only, hence the sort. Of the 15 renewals 3 are
    // repeats, which leaves the 12 buildings.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(12u, seen.size()) << "every building within three frames";
}

// The tag shows the share of the current stage for construction, the reverse for dismantling, and
// hit points for a siege.
TEST_F(RMEntityBuildingLifeTest, ShouldShowTheProgressOfTheWorkInItsObjectTag)
{
    RMEntityBuildingType& type = TwoStageType();
    type.consthitpoints = 200.0f;
    RMEntityBuilding& building = Place(type, Red, 0.0f);
    TestHolding worker(App(), VX5Vector());
    worker.faction = Red;
    RMObjectTag tag(Game().FindCmdObjectById(building.GetID()), nullptr);
    building.BuildProgressTooltip(tag);
    EXPECT_EQ(0.0f, tag.GetProgress()) << "nothing is filled without work in progress";

    building.IssueCommand(RMEntityCommandType::CommandConstruct, "construct", &worker, 2.5f);
    building.BuildProgressTooltip(tag);
    EXPECT_NEAR(0.25f, tag.GetProgress(), 1e-6f);
    EXPECT_EQ(L"[25]", tag.GetTitle().Expand());
    // The fraction of a whole stage is 0, which would read as nothing built; the tag has to show
    // 100 for construction and, further down, 0 for dismantling.
    building.stage = 1.0f;
    building.BuildProgressTooltip(tag);
    EXPECT_EQ(L"[100]", tag.GetTitle().Expand()) << "a whole stage stands whole";

    building.IssueCommand(RMEntityCommandType::CommandDestruct, "destruct", &worker, 0.0f);
    building.stage = 1.0f;
    building.BuildProgressTooltip(tag);
    EXPECT_EQ(L"[0]", tag.GetTitle().Expand());

    // Hit points are cut to whole numbers, not rounded up: 150.5 of 200 reads 150/200.
    building.hitpoints = 150.5f;
    building.IssueCommand(RMEntityCommandType::CommandSiege, "siege", &worker, 0.0f);
    building.BuildProgressTooltip(tag);
    EXPECT_EQ(L"[150/200]", tag.GetTitle().Expand()) << "a whole stage has all its hit points";
}

TEST_F(RMEntityBuildingLifeTest, ShouldSoundItsWorkAndFireOnlyWhileSeen)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.5f);
    TestHolding worker(App(), VX5Vector());
    worker.faction = Red;
    building.IssueCommand(RMEntityCommandType::CommandConstruct, "construct", &worker, 1.0f);
    building.activeburnlevel = 0.34f;
    EXPECT_EQ(0.0f, building.GetSoundLayerLevel(49)) << "not seen";
    building.viewState = 2;
    EXPECT_EQ(1.0f, building.GetSoundLayerLevel(49));
    EXPECT_EQ(1.0f, building.GetSoundLayerLevel(50));
    EXPECT_EQ(0.0f, building.GetSoundLayerLevel(46)) << "the type names no flag";
    building.activeburnlevel = 0.33f;
    EXPECT_EQ(0.0f, building.GetSoundLayerLevel(50));
    PassDays(0.06f);
    EXPECT_EQ(0.0f, building.GetSoundLayerLevel(49)) << "the work has stopped";
    building.viewState = 0;
}

// The owner is named only for a standing building out of the fog. Ruins leave the faction out even
// when seen, and a fogged building keeps its name and description but not its owner.
TEST_F(RMEntityBuildingLifeTest, ShouldTellRuinsAndFoggedBuildingsApartFromThoseSeen)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.0f);
    building.fogHidden = 0;
    EXPECT_EQ(L"Ruins of Ost: Fallen stones", building.BuildTooltip(m_scene.get(), 0).text.Expand());
    building.stage = 1.0f;
    building.fogHidden = 1;
    EXPECT_EQ(L"Tower of Ost: A tower", building.BuildTooltip(m_scene.get(), 0).text.Expand());
    building.fogHidden = 0;
    EXPECT_EQ(L"Tower of Ost of " + Game().GetFaction(Red)->GetName() + L": A tower",
              building.BuildTooltip(m_scene.get(), 0).text.Expand());
}
