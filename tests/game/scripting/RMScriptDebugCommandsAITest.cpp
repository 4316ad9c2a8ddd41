// Tests of the AI debug commands: which goal each one watches, which brigade the formation view follows,
// their look-up failures, their lines and write-back, and their answers without a game.
#include "RMScriptFactionCommandsFixture.h"

#include "game/app/RMApp.h"
#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/world/RMProcessWideObjects.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace
{
/*
 The faction commands' game, with a test goal of each of the three factions ("nobody", "raider"
 and "warden"), the Wardens' task force "band" of b1 commanded by the Wardens' goal, and the
 defense manager's points: r1 as a target whose record names the Raiders' goal, the city
 "city1" with a point but no target record. The watched goal and the formation view start
 empty and are emptied afterwards.
*/
class RMScriptDebugAITest : public RMScriptFactionCommandsTest
{
protected:
    RMScriptDebugAITest()
    {
        RMDebuggedGoal = {};
        g_brigadeWalkIterator = {};
        nobodyGoal = new RMTestGoal(&Faction(Nobody));
        raiderGoal = new RMTestGoal(&Faction(Player));
        wardenGoal = new RMTestGoal(&Computer());
        nobodyGoal->SetScriptTag(L"nobody");
        raiderGoal->SetScriptTag(L"raider");
        wardenGoal->SetScriptTag(L"warden");
        Band(L"band")->SetGoal(wardenGoal->GetSelf());
        manager->AddFactionTarget(Game().FindCmdObjectById(201));
        manager->FindObjectPOI(201)->GetTargetData(false)->goal = raiderGoal->GetSelf();
        manager->AddObjectPOI(Game().FindCmdObjectById(12), false, nullptr, nullptr);
    }
    ~RMScriptDebugAITest() override
    {
        RMDebuggedGoal = {};
        g_brigadeWalkIterator = {};
    }

    // The watched goal's script tag; "(none)" while no live goal is watched.
    static std::wstring Watched()
    {
        const RMAIGoal* goal = RMDebuggedGoal.Get();
        return goal == nullptr ? L"(none)"
                               : (goal->GetScriptTag().empty() ? L"(untagged)" : goal->GetScriptTag());
    }
    // The id of the brigade the formation view follows; 0 for none.
    static uint32_t Followed()
    {
        const RMBrigade* brigade = g_brigadeWalkIterator.Get();
        return brigade == nullptr ? 0 : brigade->GetID();
    }
    static std::string Narrow(const wchar_t* text) { return VX5ToNarrow(text); }

    RMTestGoal* nobodyGoal = nullptr;
    RMTestGoal* raiderGoal = nullptr;
    RMTestGoal* wardenGoal = nullptr;
};

// ---- The goal each command watches and the brigade the formation view follows.

TEST_F(RMScriptDebugAITest, ShouldWatchTheGoalEachCommandNames)
{
    struct Case
    {
        std::wstring line;
        const wchar_t* watched;
    };
    const std::vector<Case> cases = {
        // A goal id in whichever faction holds it, the first faction's or the last's.
        {L"debugaigoal " + std::to_wstring(nobodyGoal->GetId()), L"nobody"},
        {L"debugaigoal " + std::to_wstring(wardenGoal->GetId()), L"warden"},
        // The faction's defense manager, its name in any letter case.
        {L"debugfactiongoal Wardens", L"(untagged)"},
        {L"debugfactiongoal wARDENS", L"(untagged)"},
        // The goal commanding the brigade's task force, by tag or by id.
        {L"debugbrigadegoal b1", L"warden"},
        {L"debugbrigadegoal 101", L"warden"},
        // The goal the defense manager's target record names.
        {L"debugfactiontargetgoal Wardens r1", L"raider"},
        {L"debugfactiontargetgoal Wardens 201", L"raider"}};
    for (const Case& test : cases)
    {
        RMDebuggedGoal = {};
        ASSERT_EQ(Run(test.line), VX5ScriptCommand::Done) << VX5ToNarrow(test.line);
        EXPECT_EQ(Watched(), test.watched) << VX5ToNarrow(test.line);
    }
    ASSERT_EQ(Run(L"debugfactiongoal Wardens"), VX5ScriptCommand::Done);
    EXPECT_EQ(RMDebuggedGoal.Get(), manager);
}

TEST_F(RMScriptDebugAITest, ShouldLeaveTheWatchedGoalAsItIsForAnObjectWithoutAGoalToShow)
{
    struct Case
    {
        const wchar_t* line;
        const char* why;
    };
    const std::vector<Case> cases = {{L"debugbrigadegoal city1", "a city is no brigade"},
                                     {L"debugbrigadegoal hillfort", "nor is a fort"},
                                     {L"debugbrigadegoal b2", "a brigade of no task force"},
                                     {L"debugbrigadegoal 301", "an untagged brigade of no task force"}};
    for (const Case& test : cases)
    {
        RMDebuggedGoal = nobodyGoal->GetSelf();
        ASSERT_EQ(Run(test.line), VX5ScriptCommand::Done) << test.why;
        EXPECT_EQ(Watched(), L"nobody") << test.why;
    }
    // A task force whose goal has gone.
    Computer().RemoveGoal(wardenGoal->GetSelf());
    ASSERT_EQ(Run(L"debugbrigadegoal b1"), VX5ScriptCommand::Done);
    EXPECT_EQ(Watched(), L"nobody");
}

TEST_F(RMScriptDebugAITest, ShouldEmptyTheWatchedGoalWhenTheTargetRecordNamesNone)
{
    manager->FindObjectPOI(201)->GetTargetData(false)->goal = {};
    RMDebuggedGoal = nobodyGoal->GetSelf();
    ASSERT_EQ(Run(L"debugfactiontargetgoal Wardens r1"), VX5ScriptCommand::Done);
    EXPECT_EQ(Watched(), L"(none)");
}

TEST_F(RMScriptDebugAITest, ShouldLetTheWatchedGoalGoWhenTheGoalIsRemoved)
{
    ASSERT_EQ(Run(L"debugaigoal " + std::to_wstring(raiderGoal->GetId())), VX5ScriptCommand::Done);
    Faction(Player).RemoveGoal(raiderGoal->GetSelf());
    EXPECT_EQ(Watched(), L"(none)");
}

TEST_F(RMScriptDebugAITest, ShouldFollowTheFormationOfABrigadeOnly)
{
    struct Case
    {
        const wchar_t* line;
        uint32_t followed;
    };
    const std::vector<Case> cases = {{L"debugbrigadeformation b1", 101},
                                     {L"debugbrigadeformation 102", 102},
                                     {L"debugbrigadeformation 301", 301},
                                     // Not brigades: the view keeps the brigade it follows.
                                     {L"debugbrigadeformation city1", 301},
                                     {L"debugbrigadeformation 41", 301},
                                     {L"debugbrigadeformation r1", 201},
                                     // An empty text is a tag too: the first untagged object.
                                     {L"debugbrigadeformation \"\"", 301}};
    for (const Case& test : cases)
    {
        ASSERT_EQ(Run(test.line), VX5ScriptCommand::Done) << Narrow(test.line);
        EXPECT_EQ(Followed(), test.followed) << Narrow(test.line);
    }
}

// ---- Look-up failures: the texts, and the watched goal and formation view left as they were.

struct FailureCase
{
    const wchar_t* line;
    const char* message;
};

class RMScriptDebugAIFailureTest : public RMScriptDebugAITest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(RMScriptDebugAIFailureTest, ShouldFailWithItsTextAndChangeNothing)
{
    RMDebuggedGoal = nobodyGoal->GetSelf();
    g_brigadeWalkIterator = static_cast<RMBrigade&>(Object(L"b2")).gameListLink;
    EXPECT_EQ(RunError(GetParam().line), GetParam().message);
    EXPECT_EQ(Watched(), L"nobody");
    EXPECT_EQ(Followed(), 102u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptDebugAIFailureTest,
    testing::Values(
        FailureCase{L"debugaigoal 999999", "Goal not found."},
        FailureCase{L"debugaigoal 0", "Goal not found."},
        FailureCase{L"debugfactiongoal Nomads", "Faction not found."},
        FailureCase{L"debugfactiongoal Raiders", "Faction does not have defense manager goal."},
        FailureCase{L"debugfactiongoal \"\"", "Faction not found."},
        FailureCase{L"debugbrigadegoal nobody", "Object not found."},
        FailureCase{L"debugbrigadegoal 999", "Object not found."},
        FailureCase{L"debugbrigadegoal 12abc", "Bad lexical cast."},
        FailureCase{L"debugbrigadeformation nobody", "Object not found."},
        FailureCase{L"debugbrigadeformation 7x", "Bad lexical cast."},
        // The object first, then the faction and its manager, then the manager's point and record.
        FailureCase{L"debugfactiontargetgoal Nomads nobody", "Object not found."},
        FailureCase{L"debugfactiontargetgoal Nomads r1", "Faction not found."},
        FailureCase{L"debugfactiontargetgoal Raiders r1", "Faction does not have defense manager goal."},
        FailureCase{L"debugfactiontargetgoal Wardens b2", "Object not found in goal."},
        FailureCase{L"debugfactiontargetgoal Wardens city1", "Object does not have target data."},
        FailureCase{L"debugfactiontargetgoal Wardens 12", "Object does not have target data."},
        FailureCase{L"debugfactiontargetgoal Wardens 2o1", "Bad lexical cast."}));

// ---- Lines that do not read.

TEST_F(RMScriptDebugAITest, ShouldRefuseLinesThatDoNotRead)
{
    const std::vector<const wchar_t*> lines = {
        L"debugaigoal",      L"debugaigoal seven",     L"debugaigoal -1",        L"debugfactiongoal",
        L"debugbrigadegoal", L"debugbrigadeformation", L"debugfactiontargetgoal"};
    for (const wchar_t* line : lines)
        EXPECT_NE(RunError(line), "(nothing thrown)") << Narrow(line);
}

TEST_F(RMScriptDebugAITest, ShouldWrapTheTargetCommandsReadErrorsInItsUsage)
{
    for (const wchar_t* line : {L"debugfactiontargetgoal", L"debugfactiontargetgoal Wardens"})
    {
        const std::string error = RunError(line);
        const std::string usage = "\nSyntax: DebugFactionTargetGoal [faction] [objectid|tag]";
        ASSERT_GT(error.size(), usage.size()) << Narrow(line);
        EXPECT_EQ(error.substr(error.size() - usage.size()), usage) << Narrow(line);
    }
}

// ---- Write-back: every line reads, writes back, and the written text reads again to itself.

struct DebugRoundTripCase
{
    const wchar_t* line;
    const wchar_t* written;
};

class RMScriptDebugAIRoundTripTest : public RMScriptFactionCommandsTest,
                                     public testing::WithParamInterface<DebugRoundTripCase>
{
};

TEST_P(RMScriptDebugAIRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptDebugAIRoundTripTest,
    testing::Values(
        DebugRoundTripCase{L"debugaigoal 7", L"debugaigoal 7"},
        DebugRoundTripCase{L"debugaigoal 4294967295", L"debugaigoal 4294967295"},
        DebugRoundTripCase{L"debugfactiongoal Wardens", L"debugfactiongoal Wardens"},
        DebugRoundTripCase{L"debugfactiongoal \"Far Lands\"", L"debugfactiongoal Far\\ Lands"},
        DebugRoundTripCase{L"debugbrigadegoal b1", L"debugbrigadegoal b1"},
        DebugRoundTripCase{L"debugbrigadegoal 101", L"debugbrigadegoal 101"},
        DebugRoundTripCase{L"debugbrigadegoal \"\"", L"debugbrigadegoal \"\""},
        DebugRoundTripCase{L"debugbrigadeformation 'two words'", L"debugbrigadeformation two\\ words"},
        DebugRoundTripCase{L"debugfactiontargetgoal Wardens r1", L"debugfactiontargetgoal Wardens r1"},
        DebugRoundTripCase{L"debugfactiontargetgoal \"\" 12", L"debugfactiontargetgoal \"\" 12"}));

// ---- Development tools only: no saved game's script runs one.

TEST_F(RMScriptDebugAITest, ShouldNotBeAllowedInASavedGame)
{
    for (const wchar_t* line : {L"debugaigoal 1", L"debugfactiongoal Wardens", L"debugbrigadegoal b1",
                                L"debugbrigadeformation b1", L"debugfactiontargetgoal Wardens r1"})
        EXPECT_FALSE(Parse(line)->IsAllowedInSavedGame()) << Narrow(line);
}

// ---- Without a game every one answers CannotAct and changes nothing.

TEST(RMScriptDebugAIWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    for (const wchar_t* line : {L"debugaigoal 1", L"debugfactiongoal Wardens", L"debugbrigadegoal b1",
                                L"debugbrigadeformation b1", L"debugfactiontargetgoal Wardens r1"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
    EXPECT_EQ(RMDebuggedGoal.Get(), nullptr);
    EXPECT_TRUE(g_brigadeWalkIterator.IsNull());
}

// ---- The AI entry points the commands reach, one row per line as a console would give them in turn.

TEST_F(RMScriptDebugAITest, ShouldReachTheWatchedGoalAsEachCommandDoes)
{
    struct Row
    {
        std::wstring line;
        std::function<const RMAIGoal*()> expected;
    };
    const std::vector<Row> rows = {
        // A goal id: the goal of that id.
        {L"debugaigoal " + std::to_wstring(raiderGoal->GetId()), [this] { return raiderGoal; }},
        // A faction: its defense manager (goal type 6).
        {L"debugfactiongoal Wardens",
         [this] { return Computer().FindGoalByType(RMAIGoal::GoalDefenseManager); }},
        // A brigade: the goal of its task force.
        {L"debugbrigadegoal b1",
         [this] { return static_cast<RMBrigade&>(Object(L"b1")).taskForce.Get()->GetGoal().Get(); }},
        // A target: the goal of the defense manager's 'TRGT' record on its point.
        {L"debugfactiontargetgoal Wardens r1", [this]
         {
             const RMAIPointOfInterest::UserDataBase* data =
                 manager->FindObjectPOI(201)->FindUserData(0x54524754);
             return static_cast<const RMAIFactionTarget*>(data)->goal.Get();
         }}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(VX5ToNarrow(row.line));
        ASSERT_EQ(Run(row.line), VX5ScriptCommand::Done);
        ASSERT_NE(row.expected(), nullptr);
        EXPECT_EQ(RMDebuggedGoal.Get(), row.expected());
        EXPECT_TRUE(RMIsDebuggedGoal(*row.expected()));
    }
}
} // namespace
