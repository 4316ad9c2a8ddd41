// Tests of the faction and AI commands: their lines and write-back, the object texts, offense goals, task
// forces, defense targets, cancelled goals, alliances, owners, captures, migrants and the AI switches.
#include "RMScriptFactionCommandsFixture.h"

#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/scripting/RMScriptCommandSetAlliance.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMGame.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// ---- Write-back: every command's line reads, writes back, and the written text reads again
// to itself.

struct RoundTripCase
{
    const wchar_t* line;
    // The normal form of the line: options in the command's own order, left-out words with a
    // default filled in.
    const wchar_t* written;
};

class RMScriptFactionRoundTripTest : public RMScriptFactionCommandsTest,
                                     public testing::WithParamInterface<RoundTripCase>
{
};

// Two properties are checked. The first pass must give the expected normal form, and a second pass
// over that form must change nothing, so that saving a script repeatedly cannot make its lines
// drift.
TEST_P(RMScriptFactionRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptFactionRoundTripTest,
    testing::Values(
        RoundTripCase{
            L"addoffensegoal Wardens now -taskforce band -targetcmd attack -targetobj city1 -dontinterrupt",
            L"addoffensegoal Wardens now -taskforce band -targetcmd attack -targetobj city1 -dontinterrupt"},
        RoundTripCase{
            L"addoffensegoal Wardens now -alwayssprint -forcebase fellhold -tag \"first wave\" "
            L"-dontreinforce",
            L"addoffensegoal Wardens now -tag first\\ wave -forcebase fellhold -dontreinforce -alwayssprint"},
        RoundTripCase{L"createtaskforce Wardens", L"createtaskforce Wardens"},
        RoundTripCase{L"createtaskforce Wardens -brigade b1 -pos 3 4 -tag A -brigade 102",
                      L"createtaskforce Wardens -tag A -brigade b1 -brigade 102 -pos 3 4"},
        RoundTripCase{L"addfactiontarget Wardens", L"addfactiontarget Wardens \"\""},
        RoundTripCase{L"addfactiontarget Wardens city1 -remove", L"addfactiontarget Wardens city1 -remove"},
        RoundTripCase{L"cancelgoal Wardens raid", L"cancelgoal Wardens raid"},
        RoundTripCase{L"cancelgoal Wardens \"\"", L"cancelgoal Wardens \"\""},
        RoundTripCase{L"enableai on", L"enableai true"}, RoundTripCase{L"enableai 0", L"enableai false"},
        RoundTripCase{L"pauseai", L"pauseai step"}, RoundTripCase{L"pauseai PAUSE", L"pauseai PAUSE"},
        RoundTripCase{L"pauseai act", L"pauseai act"},
        RoundTripCase{L"setalliance Raiders", L"setalliance Raiders"},
        RoundTripCase{L"setalliance Raiders -remove -msg 7 -numdays 10 -expdate 50 -cost 2.9",
                      L"setalliance Raiders -cost 2.9 -expdate 50 -numdays 10 -msg 7 -remove"},
        RoundTripCase{L"setfaction 12 Wardens", L"setfaction 12 Wardens"},
        RoundTripCase{L"setfaction 0 \"Far Lands\"", L"setfaction 0 Far\\ Lands"},
        RoundTripCase{L"capture hillfort Raiders", L"capture hillfort Raiders"},
        RoundTripCase{L"addmigrants ford", L"addmigrants ford 1"},
        RoundTripCase{L"addmigrants ford 5", L"addmigrants ford 5"}));

// ---- Read errors: the binders' own texts.

struct ReadErrorCase
{
    const wchar_t* line;
    // Compared whole with what the exception says, so a change of wording in a binder has to be
    // made here too.
    const char* message;
};

class RMScriptFactionReadErrorTest : public RMScriptFactionCommandsTest,
                                     public testing::WithParamInterface<ReadErrorCase>
{
};

// The line is only parsed, never executed, so these errors are raised before any faction or object
// is looked up. A line that parses gives "(nothing thrown)" and fails the comparison.
TEST_P(RMScriptFactionReadErrorTest, ShouldRefuseTheLineWithItsText)
{
    EXPECT_EQ(ErrorText([this] { Parse(GetParam().line); }), GetParam().message);
}

// An id that is no number ("setfaction x Wardens") gives the same text as an absent parameter,
// whereas a bad count, cost or coordinate lets the conversion's own error through.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptFactionReadErrorTest,
    testing::Values(
        ReadErrorCase{L"enableai", "Syntax: enableai [true|false]"},
        ReadErrorCase{L"enableai maybe", "Syntax: enableai [true|false]"},
        ReadErrorCase{L"pauseai later", "Unknown parameter later. Syntax: aipause [pause|play|step|act]"},
        ReadErrorCase{L"setfaction 12", "Missing Parameters. setfaction [ID] [FactionName]"},
        ReadErrorCase{L"setfaction x Wardens", "Missing Parameters. setfaction [ID] [FactionName]"},
        ReadErrorCase{L"setfaction", "Missing Parameters. setfaction [ID] [FactionName]"},
        ReadErrorCase{L"capture hillfort", "Missing Parameters. capture [id|tag] [faction]"},
        ReadErrorCase{L"capture", "Missing Parameters. capture [id|tag] [faction]"},
        ReadErrorCase{L"addmigrants ford many", "Bad lexical cast."},
        ReadErrorCase{L"setalliance Raiders -cost lots", "Bad lexical cast."},
        ReadErrorCase{L"createtaskforce Wardens -pos 1", "Unexpected end of parameters."},
        ReadErrorCase{L"createtaskforce Wardens -pos 1 y", "Bad lexical cast."}));

// ---- The object texts: the digit rule (capture, createtaskforce, addoffensegoal's target) and
// the letter rule (addfactiontarget).

struct ObjectTextCase
{
    // Given without quotes; the test adds them before it builds its lines.
    const wchar_t* text;
    // The object each rule finds (its id), 0 for the error given.
    uint32_t byDigit;
    // Read only when byDigit is 0; rows that find a brigade leave it empty.
    const char* digitError;
    // This can be an id where byDigit is 0, since a defense target may be a city while a task
    // force takes only brigades.
    uint32_t byLetter;
    const char* letterError;
};

class RMScriptFactionObjectTextTest : public RMScriptFactionCommandsTest,
                                      public testing::WithParamInterface<ObjectTextCase>
{
};

// Both rules are tried in the same game, one command after the other. They do not disturb each
// other: one makes a task force, the other adds a target to the defense manager. The fixture is
// built anew for each row, so the tag T is always free.
TEST_P(RMScriptFactionObjectTextTest, ShouldNameTheObjectByEachRule)
{
    const ObjectTextCase& test = GetParam();
    // Without the quotes the empty text would vanish from the line, and the command would see no
    // parameter instead of an empty one.
    const std::wstring quoted = std::wstring(L"\"") + test.text + L"\"";
    // The digit rule, through a task force of one brigade: the object it finds is in the force
    // when it is a Wardens' brigade, or named in the refusal.
    const std::string digit = ErrorText([&] { Run(L"createtaskforce Wardens -tag T -brigade " + quoted); });
    if (test.byDigit != 0)
    {
        EXPECT_EQ(digit, "(nothing thrown)");
        const RMFactionTaskForce* force = Computer().FindTaskForceByTag(L"T").Get();
        ASSERT_NE(force, nullptr);
        // Asserted before front() is called below, which is undefined on an empty list.
        ASSERT_EQ(force->GetBrigades(RMFactionTaskForce::SideLand).size(), 1u);
        EXPECT_EQ(force->GetBrigades(RMFactionTaskForce::SideLand).front().Get()->GetID(), test.byDigit);
    }
    else
        EXPECT_EQ(digit, test.digitError);
    // The letter rule, through the defense manager's targets.
    const std::string letter = ErrorText([&] { Run(L"addfactiontarget Wardens " + quoted); });
    if (test.byLetter != 0)
    {
        EXPECT_EQ(letter, "(nothing thrown)");
        // The manager looks targets up by a signed id, hence the cast.
        EXPECT_NE(manager->FindObjectPOI(static_cast<int32_t>(test.byLetter)).Get(), nullptr);
    }
    else
        EXPECT_EQ(letter, test.letterError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptFactionObjectTextTest,
    testing::Values(
        // An id by both rules: brigade b1.
        ObjectTextCase{L"101", 101, "", 101, ""},
        // A city by its id by both rules: not a brigade for a task force.
        ObjectTextCase{L"12", 0, "Error creating task force. Tag object is not brigade: 12", 12, ""},
        // A tag by both rules.
        ObjectTextCase{L"b2", 102, "", 102, ""},
        ObjectTextCase{L"city1", 0, "Error creating task force. Tag object is not brigade: city1", 12, ""},
        // A digit first and more after it: no number.
        ObjectTextCase{L"12x", 0, "Bad lexical cast.", 0, "Bad lexical cast."},
        // No letter first: a tag by the digit rule (none has it), a number by the letter rule.
        ObjectTextCase{L"_camp", 0, "Error creating task force. Tag not found: _camp", 0,
                       "Bad lexical cast."},
        // The empty text: the first untagged object by the digit rule (the migrants' brigade);
        // the selection for the defense target, and nothing is selected.
        ObjectTextCase{L"", 0, "Error creating task force. Tag object does not belong to faction: ", 0,
                       "Could not find target object."},
        // An id no object has.
        ObjectTextCase{L"999", 0, "Error creating task force. Tag not found: 999", 0,
                       "Could not find target object."}));

// ---- addoffensegoal

TEST_F(RMScriptFactionCommandsTest, ShouldGiveTheFactionAnOffenseWithItsTagFlagsAndForceBase)
{
    // The task force has to exist before the line runs, because the command finds it by its tag
    // and does not make one.
    const RMFactionTaskForce::Link band = Band(L"band");
    // The Wardens already have their defense manager among their goals, so the test compares with
    // a count taken here and not with zero.
    const size_t before = GoalCount(Computer());
    // The faction and the command are typed in another case than their names, "wardens" and
    // "ATTACK", and must still be found. The target is given by id and the force base by tag.
    EXPECT_EQ(Run(L"addoffensegoal wardens now -taskforce band -tag siegeA -targetcmd ATTACK -targetobj 12 "
                  L"-forcebase hillfort -dontreinforce -alwayssprint"),
              VX5ScriptCommand::Done);
    // One more goal than before makes sure that the last goal, fetched next, is the one this line
    // added.
    ASSERT_EQ(GoalCount(Computer()), before + 1);
    RMAIGoalOffense* goal = LastOffense(Computer());
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetScriptTag(), L"siegeA");
    EXPECT_EQ(goal->GetCommand(), RMCommandFromName("attack"));
    EXPECT_EQ(goal->GetTaskForce(0).Get(), band.Get());
    // The goal does not link to the city itself but to a target that links to it, so the outer
    // link is checked before it is followed.
    ASSERT_NE(goal->GetTarget().Get(), nullptr);
    EXPECT_EQ(goal->GetTarget().Get()->GetObject().Get(), &ObjectById(12));
    EXPECT_EQ(goal->GetForceBase().Get(), &Object(L"hillfort"));
    EXPECT_TRUE(goal->GetDontReinforce());
    // The one flag the line leaves out stays false, which shows that the three flags are not set
    // together.
    EXPECT_FALSE(goal->GetDontInterrupt());
    EXPECT_TRUE(goal->GetAlwaysSprint());
}

TEST_F(RMScriptFactionCommandsTest, ShouldTakeTheFirstUntaggedTaskForceAndATargetByTag)
{
    // The tagged force is made first, so a look-up that took simply the first task force would
    // pick the wrong one. Both forces hold b1, therefore only the pointer comparison below tells
    // them apart.
    Band(L"tagged");
    const RMFactionTaskForce::Link untagged = Band(L"");
    ASSERT_EQ(Run(L"addoffensegoal Wardens now -targetcmd capture -targetobj city1"), VX5ScriptCommand::Done);
    RMAIGoalOffense* goal = LastOffense(Computer());
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetTaskForce(0).Get(), untagged.Get());
    EXPECT_EQ(goal->GetTarget().Get()->GetObject().Get(), &ObjectById(12));
    // Without -forcebase the goal keeps an empty link, and no base is chosen for it.
    EXPECT_EQ(goal->GetForceBase().Get(), nullptr);
    EXPECT_EQ(goal->GetScriptTag(), L"");
}

TEST_F(RMScriptFactionCommandsTest, ShouldRefuseAnOffenseInTheOrderOfItsLookUpsAndKeepNoGoal)
{
    // This is the only task force, and it has a tag. The row without -taskforce relies on that: it
    // searches for the empty tag and must find none.
    Band(L"band");
    struct Case
    {
        const wchar_t* options;
        const char* error;
    };
    // Several rows hold more than one mistake, and the error reported gives the order of the
    // look-ups: task force, command, target, force base. For example, with "none", "nothing" and
    // 999 all wrong, the task force is named; with the force put right, the command is; with
    // target 999 and base "nowhere", the target is. The last row, with no target at all, passes
    // the look-ups and is refused when the goal is made.
    const std::vector<Case> cases = {
        {L"-taskforce band -targetcmd attack -targetobj 12", "(nothing thrown)"},
        {L"-taskforce none -targetcmd nothing -targetobj 999",
         "Task force for offense AI goal not found: none"},
        // No untagged task force for a line without "-taskforce".
        {L"-targetcmd attack -targetobj 12", "Task force for offense AI goal not found: "},
        {L"-taskforce band -targetcmd nothing -targetobj 999",
         "Error adding offense goal. Target command not found: nothing"},
        // The first entry of the command names is no command.
        {L"-taskforce band -targetcmd unknown -targetobj 12",
         "Error adding offense goal. Target command not found: unknown"},
        {L"-taskforce band -targetobj 12", "Error adding offense goal. Target command not found: "},
        {L"-taskforce band -targetcmd attack -targetobj 999 -forcebase nowhere",
         "Error adding offense goal. Target object not found: 999"},
        {L"-taskforce band -targetcmd attack -targetobj 12x", "Bad lexical cast."},
        {L"-taskforce band -targetcmd attack -targetobj 12 -forcebase nowhere",
         "Error adding offense goal. Force base not found: nowhere"},
        // A force base is a tag only, never an id.
        {L"-taskforce band -targetcmd attack -targetobj 12 -forcebase 40",
         "Error adding offense goal. Force base not found: 40"},
        {L"-taskforce band -targetcmd attack -targetobj 12 -forcebase b2",
         "Error adding offense goal. Force base must be a city or fort. (b2)"},
        {L"-taskforce band -targetcmd attack", "Error creating offense goal. Target object is not valid."}};
    for (const Case& test : cases)
    {
        // Taken anew for each row, because the goal made by the first row stays in the faction.
        const size_t before = GoalCount(Computer());
        EXPECT_EQ(RunError(std::wstring(L"addoffensegoal Wardens now ") + test.options), test.error)
            << test.error;
        // The error text doubles as the expected outcome: only the row that throws nothing may add
        // a goal, and a refused one must leave the count as it was.
        const bool made = std::string(test.error) == "(nothing thrown)";
        EXPECT_EQ(GoalCount(Computer()), before + (made ? 1 : 0)) << test.error;
    }
    EXPECT_EQ(RunError(L"addoffensegoal Elsewhere now -taskforce band -targetcmd attack -targetobj 12"),
              "Unknown faction: Elsewhere");
}

// ---- createtaskforce

TEST_F(RMScriptFactionCommandsTest, ShouldMakeATaggedTaskForceOfTheBrigadesInLineOrderAtItsPoint)
{
    // One brigade is named by tag and one by id, with the higher id first.
    ASSERT_EQ(Run(L"createtaskforce Wardens -tag A -brigade b2 -brigade 101 -pos 3 4"),
              VX5ScriptCommand::Done);
    const RMFactionTaskForce* force = Computer().FindTaskForceByTag(L"A").Get();
    ASSERT_NE(force, nullptr);
    std::vector<uint32_t> ids;
    for (const auto& brigade : force->GetBrigades(RMFactionTaskForce::SideLand))
        ids.push_back(brigade.Get()->GetID());
    // 102 before 101 is the order of the line; sorting by id would give the reverse.
    EXPECT_EQ(ids, (std::vector<uint32_t>{102, 101}));
    // A task force keeps a position for each of its two sides, and the single -pos point must
    // reach both.
    for (int32_t side = 0; side < 2; ++side)
    {
        EXPECT_FLOAT_EQ(force->GetPosition(side).x, 3.0f);
        EXPECT_FLOAT_EQ(force->GetPosition(side).y, 4.0f);
    }
}

TEST_F(RMScriptFactionCommandsTest, ShouldPutAnUntaggedTaskForceWithoutAPointAtTheOrigin)
{
    ASSERT_EQ(Run(L"createtaskforce Wardens -brigade b1"), VX5ScriptCommand::Done);
    // A second force without a tag is allowed: the check for a tag in use does not apply to the
    // empty tag.
    ASSERT_EQ(Run(L"createtaskforce Wardens"), VX5ScriptCommand::Done);
    ASSERT_EQ(TaskForceCount(Computer()), 2u);
    const RMFactionTaskForce* force = Computer().FindTaskForceByTag(L"").Get();
    ASSERT_NE(force, nullptr);
    // The search for the empty tag finds the first force made. That one holds b1, while the second
    // is empty, so the size of 1 tells which was returned.
    EXPECT_EQ(force->GetBrigades(RMFactionTaskForce::SideLand).size(), 1u);
    EXPECT_FLOAT_EQ(force->GetPosition(0).x, 0.0f);
    EXPECT_FLOAT_EQ(force->GetPosition(1).y, 0.0f);
}

TEST_F(RMScriptFactionCommandsTest, ShouldMakeNoTaskForceWhenAnyBrigadeOfTheLineIsRefused)
{
    // An empty task force takes the tag A and sets the count to 1, the number each refused line
    // below must leave unchanged.
    ASSERT_EQ(Run(L"createtaskforce Wardens -tag A"), VX5ScriptCommand::Done);
    // In the rows for tag B the bad brigade comes after good ones. A command that made the force
    // first and then added brigades one by one would leave a partial force behind, and the count
    // would show it.
    const std::vector<std::pair<const wchar_t*, const char*>> cases = {
        {L"createtaskforce Wardens -tag A -brigade b1", "Error making task force. Tag already used: A"},
        // The tag is checked before the brigades.
        {L"createtaskforce Wardens -tag A -brigade nobody", "Error making task force. Tag already used: A"},
        {L"createtaskforce Wardens -tag B -brigade b1 -brigade nobody",
         "Error creating task force. Tag not found: nobody"},
        {L"createtaskforce Wardens -tag B -brigade b1 -brigade hillfort",
         "Error creating task force. Tag object is not brigade: hillfort"},
        {L"createtaskforce Wardens -tag B -brigade b1 -brigade b2 -brigade r1",
         "Error creating task force. Tag object does not belong to faction: r1"},
        {L"createtaskforce Nowhere -tag B", "Unknown faction: Nowhere"}};
    for (const auto& [line, error] : cases)
    {
        EXPECT_EQ(RunError(line), error);
        EXPECT_EQ(TaskForceCount(Computer()), 1u) << error;
    }
    // A brigade the faction holds captive belongs to it.
    ObjectById(201).captorFaction = Own;
    // r1 is brigade 201, refused for the same faction in the table above; only its captor has
    // changed since. Tag B is still free because the refused lines made nothing.
    EXPECT_EQ(Run(L"createtaskforce Wardens -tag B -brigade r1"), VX5ScriptCommand::Done);
}

// ---- addfactiontarget, cancelgoal

TEST_F(RMScriptFactionCommandsTest, ShouldGiveTheDefenseManagerTheSelectedObjectOrTheNamedOne)
{
    // The selection has to be made before the line runs, since a line without an object takes
    // whatever is selected at that time.
    Game().SelectById(201);
    ASSERT_EQ(Run(L"addfactiontarget Wardens"), VX5ScriptCommand::Done);
    EXPECT_NE(manager->FindObjectPOI(201).Get(), nullptr);
    ASSERT_EQ(Run(L"addfactiontarget Wardens 41 -remove"), VX5ScriptCommand::Done);
    EXPECT_NE(manager->FindObjectPOI(41).Get(), nullptr) << "-remove changes nothing";
    // The Raiders have no defense manager: nothing happens.
    EXPECT_EQ(Run(L"addfactiontarget Raiders hillfort"), VX5ScriptCommand::Done);
    // An unknown faction is an error, unlike a known faction that has no defense manager.
    EXPECT_EQ(RunError(L"addfactiontarget Nowhere hillfort"), "Unknown faction: Nowhere");
}

TEST_F(RMScriptFactionCommandsTest, ShouldCancelEveryGoalOfExactlyThatTag)
{
    std::vector<RMAIGoal*> goals;
    // The tags are laid out to tell exact matching from looser kinds: "raid" twice for more than
    // one match, "Raid" for the case, and two empty tags for the search with no text.
    for (const wchar_t* tag : {L"raid", L"", L"Raid", L"raid", L""})
    {
        goals.push_back(&MakeGoal());
        goals.back()->SetScriptTag(tag);
    }
    // Reads the flags in the order the goals were made. The goals are read again after they are
    // cancelled, so cancelgoal must mark them finished and not delete them.
    const auto finished = [&]
    {
        std::vector<bool> flags;
        for (const RMAIGoal* goal : goals)
            flags.push_back(goal->IsFinished());
        return flags;
    };
    ASSERT_EQ(Run(L"cancelgoal Wardens raid"), VX5ScriptCommand::Done);
    // The first and fourth goals are the two "raid" ones; "Raid" in the middle differs in case and
    // goes on.
    EXPECT_EQ(finished(), (std::vector<bool>{true, false, false, true, false}));
    ASSERT_EQ(Run(L"cancelgoal Wardens nothing"), VX5ScriptCommand::Done);
    // A tag that no goal has is no error: the line is done and the flags stay as they were.
    EXPECT_EQ(finished(), (std::vector<bool>{true, false, false, true, false}));
    ASSERT_EQ(Run(L"cancelgoal Wardens \"\""), VX5ScriptCommand::Done);
    // The empty text matches goals without a tag and is no wildcard, so "Raid" is still running
    // after it.
    EXPECT_EQ(finished(), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_TRUE(manager->IsFinished()) << "the defense manager has no tag either";
}

// ---- enableai, pauseai

TEST_F(RMScriptFactionCommandsTest, ShouldSwitchTheTargetManagerWithoutLookingForAGame)
{
    // The switch sits in the application's target manager and not in the game.
    RMAITargetManager& targets = *App()->GetAITargetManager();
    EXPECT_EQ(Run(L"enableai false"), VX5ScriptCommand::Done);
    EXPECT_FALSE(targets.IsEnabled());
    // Switching on comes second, so this check passes only if the line undoes what the one before
    // it did.
    EXPECT_EQ(Run(L"enableai true"), VX5ScriptCommand::Done);
    EXPECT_TRUE(targets.IsEnabled());
}

TEST_F(RMScriptFactionCommandsTest, ShouldSetTheRunStateWhenTheLineRunsNotWhenItIsRead)
{
    // The words are matched without regard to case, and no word at all means step.
    const std::vector<std::pair<const wchar_t*, int32_t>> words = {{L"pauseai PAUSE", RMAIDebugPause},
                                                                   {L"pauseai Play", RMAIDebugPlay},
                                                                   {L"pauseai", RMAIDebugStep},
                                                                   {L"pauseai step", RMAIDebugStep},
                                                                   {L"pauseai act", RMAIDebugAct}};
    for (const auto& [line, state] : words)
    {
        // Reset for each row, so that a state left by the row before cannot pass for this one's.
        RMAIDebugRunMode = RMAIDebugPlay;
        // The command is kept while other lines are parsed, and executed only after the state was
        // seen unchanged. That separates what reading does from what running does.
        std::unique_ptr<VX5ScriptCommand> command = Parse(line);
        // A line read, and a saved script's line read back, leave the state alone.
        Parse(RoundTrip(line));
        EXPECT_EQ(RMAIDebugRunMode, RMAIDebugPlay) << line;
        EXPECT_EQ(command->Execute(0.0f, 0.0f, m_script), VX5ScriptCommand::Done);
        EXPECT_EQ(RMAIDebugRunMode, state) << line;
        // The saved line sets the same state once it runs.
        RMAIDebugRunMode = RMAIDebugPlay;
        // The state was put back to play just above, so the saved text must set it by itself and
        // cannot lean on the first run.
        Run(RoundTrip(line));
        EXPECT_EQ(RMAIDebugRunMode, state) << line;
    }
}

// ---- setalliance

TEST_F(RMScriptFactionCommandsTest, ShouldWorkOutTheExpiryAndTheWholeCost)
{
    struct Case
    {
        const wchar_t* options;
        int32_t cost;
        // The day the alliance ends, 0 when the line gives neither -numdays nor -expdate.
        float expiry;
    };
    // The day is 35.5, so -numdays 10 gives 45.5, and it wins over -expdate 50 when both are
    // there. A negative number of days does not count, and the date 50 is used. Costs are cut
    // towards zero, 2.9 to 2 and -2.9 to -2, and 1e20 is held at the largest int32_t, because
    // converting a float outside the integer's range is undefined in C++.
    const std::vector<Case> cases = {{L"-numdays 10", 0, 45.5f},
                                     {L"-expdate 50", 0, 50.0f},
                                     {L"-numdays 10 -expdate 50", 0, 45.5f},
                                     {L"-numdays -3 -expdate 50", 0, 50.0f},
                                     {L"-cost 2.9 -msg 4", 2, 0.0f},
                                     {L"-cost -2.9", -2, 0.0f},
                                     {L"-cost 1e20", std::numeric_limits<int32_t>::max(), 0.0f}};
    for (const Case& test : cases)
    {
        // The rows renew one and the same alliance. Each run must replace the whole entry: the
        // first cost row expects expiry 0 although the row before it left 50.
        ASSERT_EQ(Run(std::wstring(L"setalliance wardens ") + test.options), VX5ScriptCommand::Done);
        const RMEntityFaction& player = Faction(Player);
        ASSERT_EQ(player.GetAlliances().count(Own), 1u);
        EXPECT_EQ(player.GetAlliances().at(Own).cost, test.cost) << test.options;
        EXPECT_FLOAT_EQ(player.GetAlliances().at(Own).expiryDay, test.expiry);
        ASSERT_EQ(Computer().GetAlliances().count(Player), 1u) << "both sides";
        // The cost is kept on the player's side only; the other faction's entry stays at 0 in all
        // rows.
        EXPECT_EQ(Computer().GetAlliances().at(Player).cost, 0);
    }
    // The last row has no -msg, so the message 4 of an earlier row must be gone too.
    EXPECT_EQ(Faction(Player).GetAlliances().at(Own).message, 0u);
    // Not-a-number fits no range comparison and has no defined conversion to an integer, so it
    // needs an answer of its own. The function is called directly here, without a script line.
    EXPECT_EQ(RMScriptCommandSetAlliance::WholeCost(std::nanf("")), 0);
}

TEST_F(RMScriptFactionCommandsTest, ShouldBreakTheAllianceOnBothSidesAndNameWhatIsMissing)
{
    // Unlike the cost, the message is stored on both sides, as the next two checks show.
    Run(L"setalliance Wardens -cost 3 -msg 9");
    EXPECT_EQ(Faction(Player).GetAlliances().at(Own).message, 9u);
    EXPECT_EQ(Computer().GetAlliances().at(Player).message, 9u);
    // -remove wins over -cost on the same line. The entries are erased and not just set to zero,
    // so both lists must be empty.
    ASSERT_EQ(Run(L"setalliance Wardens -remove -cost 3"), VX5ScriptCommand::Done);
    EXPECT_TRUE(Faction(Player).GetAlliances().empty());
    EXPECT_TRUE(Computer().GetAlliances().empty());
    EXPECT_EQ(RunError(L"setalliance Elsewhere"), "Faction not found: Elsewhere");
    // Only faction 0 is left. "Nobody" can still be found by name, so the error must come from the
    // look-up of the player's faction, number 1.
    Game().GetFactions().resize(1);
    EXPECT_EQ(RunError(L"setalliance Nobody"), "Player faction not found: 1");
}

// ---- setfaction, capture

TEST_F(RMScriptFactionCommandsTest, ShouldMoveTheObjectToTheNewFactionWithoutItsCaptor)
{
    // The faction's list holds links that can be empty, so each is tested before its id is read.
    const auto holdsCity = [](const RMEntityFaction& faction, uint32_t id)
    {
        for (const auto& held : faction.GetCities())
            if (held.Get() != nullptr && held.Get()->GetID() == id)
                return true;
        return false;
    };
    RMCmdObject& city = ObjectById(12);
    ASSERT_EQ(Run(L"setfaction 12 WARDENS"), VX5ScriptCommand::Done);
    // The owner number and the lists of both factions must change together. Checking only one
    // would let a city through that is held twice or by nobody.
    EXPECT_EQ(city.faction, Own);
    EXPECT_FALSE(holdsCity(Faction(Player), 12));
    EXPECT_TRUE(holdsCity(Computer(), 12));
    // A brigade the Wardens hold captive, through the selection: it leaves the captor's list and
    // becomes the migrants' own.
    RMCmdObject& brigade = ObjectById(201);
    // Selected while it is still the player's own.
    ASSERT_TRUE(Game().SelectById(201).IsValid());
    // Builds the state of a captive by hand: the brigade leaves the Raiders' list and joins the
    // Wardens', while its faction number still names the Raiders. The command must therefore
    // remove it from the captor's list and not from the owner's.
    Faction(Player).RemoveBrigade(201);
    brigade.captorFaction = Own;
    Computer().AddBrigade(BrigadeLink(static_cast<RMBrigade&>(brigade)));
    // The id 0 names no object but stands for the selection, here brigade 201.
    ASSERT_EQ(Run(L"setfaction 0 Nobody"), VX5ScriptCommand::Done);
    EXPECT_EQ(brigade.faction, Nobody);
    // A captor left in place would keep the brigade in the Wardens' control although its owner has
    // changed.
    EXPECT_EQ(brigade.captorFaction, RMCmdObject::NoFaction);
    EXPECT_EQ(Computer().FindBrigade(201), nullptr);
    EXPECT_NE(Faction(Nobody).FindBrigade(201), nullptr);
    // To the faction that owns it already: nothing changes in the end.
    ASSERT_EQ(Run(L"setfaction 201 Nobody"), VX5ScriptCommand::Done);
    // The faction is both the old and the new owner here, so a removal done after the adding would
    // lose the brigade. It must still be in the list.
    EXPECT_NE(Faction(Nobody).FindBrigade(201), nullptr);
}

TEST_F(RMScriptFactionCommandsTest, ShouldChangeNoOwnerBeforeBothLookUpsSucceed)
{
    // In the rows with "Elsewhere" the object is found and the faction is not, so these are the
    // ones that could leave a half-done change. Their text is the game string loaded by the
    // fixture, with %NAME% replaced. "setfaction 0" fails because nothing is selected.
    const std::vector<std::pair<const wchar_t*, const char*>> cases = {
        {L"setfaction 999 Wardens", "Object ID not found (999)"},
        {L"setfaction 0 Wardens", "No object selected."},
        {L"setfaction 12 Elsewhere", "No faction called Elsewhere."},
        {L"capture 999 Wardens", "Object ID not found (999)"},
        {L"capture nothing Wardens", "Object ID not found (nothing)"},
        {L"capture 12x Wardens", "Bad lexical cast."},
        {L"capture hillfort Elsewhere", "No faction called Elsewhere."}};
    for (const auto& [line, error] : cases)
        EXPECT_EQ(RunError(line), error);
    // Checked once after all rows: city 12 and the fort are the only real objects the lines name,
    // and both must still have their first owners.
    EXPECT_EQ(ObjectById(12).faction, Player);
    EXPECT_EQ(Object(L"hillfort").faction, Own);
}

TEST_F(RMScriptFactionCommandsTest, ShouldCaptureOnlyWhatTheFactionDoesNotControl)
{
    RMCmdObject& fort = Object(L"hillfort");
    // Held already, or held through its captor: nothing happens.
    EXPECT_EQ(Run(L"capture hillfort wardens"), VX5ScriptCommand::Done);
    // The Wardens still own the fort, but the Raiders now control it as captors. Capturing it for
    // the Raiders has nothing to do, and the unchanged owner below confirms that.
    fort.captorFaction = Player;
    EXPECT_EQ(Run(L"capture 41 Raiders"), VX5ScriptCommand::Done);
    EXPECT_EQ(fort.faction, Own);
    // With the captor cleared the same line is a real capture, so the difference in outcome comes
    // from control alone.
    fort.captorFaction = RMCmdObject::NoFaction;
    EXPECT_EQ(Run(L"capture 41 Raiders"), VX5ScriptCommand::Done);
    // The question is who controls the fort, not who owns it, so the check does not depend on
    // which of the two fields the capture writes.
    EXPECT_EQ(fort.GetControllingFaction(), Player);
    // A city changes hands by its own capture.
    EXPECT_EQ(Run(L"capture fellhold Raiders"), VX5ScriptCommand::Done);
    EXPECT_EQ(Object(L"fellhold").GetControllingFaction(), Player);
}

// ---- addmigrants

TEST_F(RMScriptFactionCommandsTest, ShouldRaiseTheQuotaOfTheSpawnPointAndServeItAtItsNextVisit)
{
    ASSERT_EQ(Run(L"addmigrants ford"), VX5ScriptCommand::Done);
    // The fixture starts the quota at 1, and a line without a count adds 1.
    EXPECT_EQ(Ford().quota, 2);
    // The fixture had set this day to 20. Putting it back to 0 makes the last spawn look long
    // past, so the point need not wait out its interval.
    EXPECT_FLOAT_EQ(Ford().lastSpawnDay, 0.0f);
    ASSERT_EQ(Run(L"addmigrants ford 5"), VX5ScriptCommand::Done);
    // Counts add up and do not replace the quota: 2 + 5 = 7.
    EXPECT_EQ(Ford().quota, 7);
    // A count beyond the quota's range fills it to the top.
    ASSERT_EQ(Run(L"addmigrants ford 4294967295"), VX5ScriptCommand::Done);
    // The count 4294967295 still fits an unsigned 32-bit number but not the signed quota, so 7
    // plus that count is held at 2147483647.
    EXPECT_EQ(Ford().quota, std::numeric_limits<int32_t>::max());
    ASSERT_EQ(Run(L"addmigrants ford 1"), VX5ScriptCommand::Done);
    // At the top one more must change nothing; a plain signed addition would overflow.
    EXPECT_EQ(Ford().quota, std::numeric_limits<int32_t>::max());
    // Spawn point tags are matched with their case, whereas faction names are not.
    EXPECT_EQ(RunError(L"addmigrants Ford"), "Error spawning migrants. Spawn point not found: Ford");
    // Ford() is not used from here on, because it reads through the goal that is now taken out of
    // its faction.
    migrants->SetFinished(true);
    Faction(Nobody).RemoveGoal(migrants->GetSelf());
    EXPECT_EQ(RunError(L"addmigrants ford"), "Spawn migrant goal not found in faction.");
    // This comes last because the fixture's own accessors need the factions. With the list empty
    // the command stops at the faction, before it looks for the goal.
    Game().GetFactions().clear();
    EXPECT_EQ(RunError(L"addmigrants ford"), "Migrant faction not found.");
}

// ---- Without a game every command but the two AI switches answers CannotAct.

TEST(RMScriptFactionCommandsWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // An application without a game can still parse lines, since its script manager does not
    // depend on one.
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    // The lines are well formed, so parsing succeeds, but the factions and objects they name do
    // not exist here. The answer CannotAct instead of an error shows that the commands check for a
    // game before they look anything up.
    for (const wchar_t* line :
         {L"addoffensegoal Wardens now -targetobj 12", L"createtaskforce Wardens",
          L"addfactiontarget Wardens", L"cancelgoal Wardens raid", L"setalliance Wardens",
          L"setfaction 12 Wardens", L"capture 12 Wardens", L"addmigrants ford"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << line;
    // The run state is a global and needs no game, so this line completes.
    EXPECT_EQ(application.GetScriptManager().ParseCommand(L"pauseai play")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::Done);
    // There is no fixture destructor here to restore the global for the tests that follow, so it
    // is set by hand.
    RMAIDebugRunMode = RMAIDebugPlay;
}
} // namespace
