// Tests of the brigade order and selection commands on the sample campaign: object texts under the digit and
// letter rules, moves that refuse before they touch the brigade, walk and enter orders, leaders, disbanding,
// skill levels, selections, waiting on a command kind, unit actions, direct commands, levels, tags and the
// round trip of every line.
#include "game/scripting/RMScriptBrigadeCommandsTestSupport.h"

#include "game/app/RMApp.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitScriptedAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs brigade order and selection lines against the sample campaign and then reads the brigade
// objects to see what changed. Run gives a line's result status, while RunError gives the text of
// the error it raised, and a refused line is also checked for having left the brigade or selection
// as it was. Parameterised suites draw their lines from tables of named cases, and the single
// tests cover behaviour that needs several lines in order. The later suites turn from effects to
// the commands themselves: how they answer without a game, whether a saved game allows them, and
// whether their text survives reading and writing.
const std::wstring NotTagged(const std::wstring& tag)
{
    return L"No brigade is tagged '" + tag + L"'.";
}

// Shared base of the order tests. GiveOrder asserts inside a void helper, so a failure there is
// reported but returns only from GiveOrder, and the calling test goes on.
class RMScriptBrigadeOrdersTest : public RMScriptBrigadeCommandsFixture
{
protected:
    // Gives line1 a walk order, so that a refused line can be seen to keep it.
    void GiveOrder() { ASSERT_EQ(Run(L"brigadewalk line1 690 672"), VX5ScriptCommand::Done); }
};

// One movebrigade line with the error it should raise. An empty message also demands that the walk
// order given beforehand is gone afterwards.
struct MoveTextCase
{
    // Becomes the last part of the test's name, so gtest accepts only letters, digits and
    // underscores here, and no two rows of a table may share a name.
    const char* name;
    std::wstring line;
    // Empty: the line succeeds.
    std::wstring message;
};

// WithParamInterface adds GetParam without deriving from testing::Test, which the fixture already
// brings in. TestWithParam would bring that base in a second time.
class RMScriptMoveBrigadeTextTest : public RMScriptBrigadeOrdersTest,
                                    public testing::WithParamInterface<MoveTextCase>
{
};

// Both outcomes are read from the walk order: a move that succeeds clears it, and a move that is
// refused leaves it in place.
TEST_P(RMScriptMoveBrigadeTextTest, ShouldNameTheBrigadeByTheDigitRuleAndTheContainerByTheLetterRule)
{
    // Has to come before the tested line. A brigade without an order would meet the null check for
    // success even if the move cleared nothing.
    GiveOrder();
    const MoveTextCase& entry = GetParam();
    const std::wstring error = RunError(entry.line);
    RMBrigade& brigade = Brigade(L"line1");
    if (entry.message.empty())
    {
        // RunError answers with this text when nothing was raised, so an unexpected error shows
        // its own message in the failure output.
        EXPECT_EQ(error, L"(nothing thrown)");
        EXPECT_EQ(brigade.currentCommand, nullptr);
        return;
    }
    EXPECT_EQ(error, entry.message);
    // Refused before anything changed: the order stays, and so does the place.
    EXPECT_NE(brigade.currentCommand, nullptr);
    // line1 starts outside any container, so a link found here could only come from the line that
    // was refused.
    EXPECT_EQ(brigade.containerLink.Get(), nullptr);
}

// A brigade text that starts with a digit is an id, so 69633x fails as a number, while _camp is
// looked up as a tag. A container text is a tag only if it starts with a letter: city1 is searched
// for as a tag, but _camp is read as an id and fails in the cast. 12 and 12x show the two failures
// of an id, one that is read but belongs to nothing and one that cannot be read.
const MoveTextCase MoveTextCases[] = {
    {"IdOfDigits", L"movebrigade 69633 -pos 686 672", L""},
    {"Tag", L"movebrigade line1 -pos 686 672", L""},
    {"IdThatIsNotANumber", L"movebrigade 69633x -pos 686 672", L"Bad lexical cast."},
    {"AnyOtherFirstCharacterIsATag", L"movebrigade _camp -pos 686 672", NotTagged(L"_camp")},
    {"ContainerByTag", L"movebrigade line1 -container korthen", L""},
    {"ContainerById", L"movebrigade line1 -container 4097", L""},
    {"ContainerTagNotFound", L"movebrigade line1 -container city1", L"Brigade container city1 not found."},
    {"ContainerIdNotFound", L"movebrigade line1 -container 12", L"Brigade container 12 not found."},
    {"ContainerIdThatIsNotANumber", L"movebrigade line1 -container 12x", L"Bad lexical cast."},
    {"ContainerOfNoLetterIsAnId", L"movebrigade line1 -container _camp", L"Bad lexical cast."},
    {"BlockedSpot", L"movebrigade line1 -pos 1 1", L"Location is blocked."},
};

// The lambda names each test after its row, so a failure ends in /IdOfDigits instead of /0 and
// stays the same when rows are moved.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptMoveBrigadeTextTest, testing::ValuesIn(MoveTextCases),
                         [](const testing::TestParamInfo<MoveTextCase>& info)
                         { return std::string(info.param.name); });

// Leaving a group has to change the formations as well as the membership. The asserts first show
// that there is no local formation, so the one found after the move must have been made by it, and
// the group formation must be gone.
TEST_F(RMScriptBrigadeOrdersTest, ShouldTakeAGroupedBrigadeOutOfItsGroupInTheGroupsFormation)
{
    // The campaign's first line marches in the group under the dummy 69639, with a group formation only.
    RMBrigade* line = Game().FindBrigadeById(69640);
    ASSERT_NE(nullptr, line);
    ASSERT_TRUE(line->IsInGroup(0));
    ASSERT_EQ(nullptr, line->GetFormation(RMFormationManager::LocalTarget));
    ASSERT_EQ(Run(L"movebrigade 69640 -pos 686 672"), VX5ScriptCommand::Done);
    EXPECT_FALSE(line->IsInGroup(0));
    EXPECT_NE(nullptr, line->GetFormation(RMFormationManager::LocalTarget));
    EXPECT_EQ(nullptr, line->GetFormation(RMFormationManager::GroupTarget));
    // Out of the group its own formation is the one it stands in (none would stop its next update).
    EXPECT_EQ(line->GetFormation(RMFormationManager::LocalTarget), line->GetFinalTargetFormation());
}

// Without -pos the brigade is placed where it already stands, so a line with -dir alone only turns
// it.
TEST_F(RMScriptBrigadeOrdersTest, ShouldKeepThePlaceWithoutAPositionAndTurnToTheDirection)
{
    RMBrigade& brigade = Brigade(L"line1");
    // A copy, not a reference: the command may write to brigade.pos, and a reference would then
    // compare the field with itself.
    const VX5Vector before = brigade.pos;
    ASSERT_EQ(Run(L"movebrigade line1 -dir 1 0"), VX5ScriptCommand::Done);
    EXPECT_FLOAT_EQ(brigade.pos.x, before.x);
    EXPECT_FLOAT_EQ(brigade.pos.y, before.y);
    EXPECT_FLOAT_EQ(brigade.dir.x, 1.0f);
    // dir and goalDir are separate fields, and the line has to set both.
    EXPECT_FLOAT_EQ(brigade.goalDir.x, 1.0f);
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldSetNoDirectionWithAPositionAlone)
{
    RMBrigade& brigade = Brigade(L"line1");
    // Kept to show that -pos without -dir leaves the old facing alone and does not reset it to
    // some default.
    const VX5Vector facing = brigade.dir;
    ASSERT_EQ(Run(L"movebrigade line1 -pos 686 672"), VX5ScriptCommand::Done);
    EXPECT_FLOAT_EQ(brigade.pos.x, 686.0f);
    EXPECT_FLOAT_EQ(brigade.pos.y, 672.0f);
    EXPECT_FLOAT_EQ(brigade.dir.x, facing.x);
    EXPECT_FLOAT_EQ(brigade.dir.y, facing.y);
}

// The container decides the place when both options are given: the brigade ends at the city's own
// position and 686 672 is not used.
TEST_F(RMScriptBrigadeOrdersTest, ShouldPutTheBrigadeAtTheContainerAndIgnoreThePosition)
{
    ASSERT_EQ(Run(L"movebrigade line1 -container korthen -pos 686 672 -dir 1 0"), VX5ScriptCommand::Done);
    const RMBrigade& brigade = Brigade(L"line1");
    const RMCmdObject* city = Game().FindCmdObjectById(KorthenId).Get();
    EXPECT_EQ(brigade.containerLink.Get(), city);
    EXPECT_FLOAT_EQ(brigade.pos.x, city->GetWorldPosition().x);
    EXPECT_FLOAT_EQ(brigade.pos.y, city->GetWorldPosition().y);
}

// Fixes the order of steps inside movebrigade: the spot is checked first, and only then is the
// brigade released and placed. Releasing first would leave a refused brigade outside the city it
// was in.
TEST_F(RMScriptBrigadeOrdersTest, ShouldTakeTheBrigadeOutOfItsHolderBeforePlacingIt)
{
    // Sets up the held state. Without it the null check near the end would pass for a brigade that
    // never had a holder.
    ASSERT_EQ(Run(L"movebrigade line1 -container korthen"), VX5ScriptCommand::Done);
    // Refused at the spot: still held.
    EXPECT_EQ(RunError(L"movebrigade line1 -pos 1 1"), L"Location is blocked.");
    EXPECT_NE(Brigade(L"line1").containerLink.Get(), nullptr);
    ASSERT_EQ(Run(L"movebrigade line1 -pos 686 672"), VX5ScriptCommand::Done);
    EXPECT_EQ(Brigade(L"line1").containerLink.Get(), nullptr);
    EXPECT_FLOAT_EQ(Brigade(L"line1").pos.x, 686.0f);
}

// An attached general hangs on its brigade by the same containerLink that ties a brigade to a
// city, so the release in movebrigade has to work for both kinds of holder.
TEST_F(RMScriptBrigadeOrdersTest, ShouldReleaseAnAttachedGeneralFromItsBrigade)
{
    ASSERT_EQ(Run(L"addbrigade -tag gen -pos 686 672 general"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"attachleader gen line1"), VX5ScriptCommand::Done);
    ASSERT_EQ(Brigade(L"gen").containerLink.Get(), &Brigade(L"line1"));
    // The general was made at y 672, so 673 cannot be left over from its creation.
    ASSERT_EQ(Run(L"movebrigade gen -pos 686 673"), VX5ScriptCommand::Done);
    EXPECT_EQ(Brigade(L"gen").containerLink.Get(), nullptr);
    EXPECT_FLOAT_EQ(Brigade(L"gen").pos.y, 673.0f);
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldGiveAMoveOrderToThePointAndRunOnlyWhenAsked)
{
    // The second pass gives its order while the first is still held, so the running flag has to
    // change from false to true on the same brigade.
    for (const bool run : {false, true})
    {
        ASSERT_EQ(Run(std::wstring(L"brigadewalk ") + (run ? L"-run " : L"") + L"line1 690 673"),
                  VX5ScriptCommand::Done);
        const RMBrigade& brigade = Brigade(L"line1");
        ASSERT_NE(brigade.currentCommand, nullptr);
        EXPECT_EQ(brigade.currentCommand->GetCommand(), RMEntityCommandType::CommandMove);
        EXPECT_FLOAT_EQ(brigade.currentCommand->GetTargetOffset().x, 690.0f);
        EXPECT_FLOAT_EQ(brigade.currentCommand->GetTargetOffset().y, 673.0f);
        // An order to a point counts as having its target chosen although no object is linked. The
        // offset alone then holds the destination, here 690 673 in map coordinates.
        EXPECT_TRUE(brigade.currentCommand->IsTargetChosen());
        EXPECT_EQ(brigade.currentCommand->GetTarget().Get(), nullptr);
        EXPECT_EQ(brigade.running, run);
    }
    EXPECT_EQ(RunError(L"brigadewalk nobody 1 2"), NotTagged(L"nobody"));
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldGiveAnEnterOrderAimedAtTheCitysWayIn)
{
    ASSERT_EQ(Run(L"brigadeenter -run line1 korthen"), VX5ScriptCommand::Done);
    RMBrigade& brigade = Brigade(L"line1");
    RMCmdObject& city = *Game().FindCmdObjectById(KorthenId).Get();
    ASSERT_NE(brigade.currentCommand, nullptr);
    EXPECT_EQ(brigade.currentCommand->GetCommand(), RMEntityCommandType::CommandEnter);
    // Unlike a walk order, an enter order links the object itself, and its offset only says where
    // to go in.
    EXPECT_EQ(brigade.currentCommand->GetTarget().Get(), &city);
    // Worked out by the game's own routine instead of from fixed map numbers. The result depends
    // on where the brigade stands, so nothing may move it between the order and this call.
    const VX5Vector offset = RMAIGoal::EntryOffset(city, brigade.pos, false);
    EXPECT_FLOAT_EQ(brigade.currentCommand->GetTargetOffset().x, offset.x);
    EXPECT_FLOAT_EQ(brigade.currentCommand->GetTargetOffset().y, offset.y);
    EXPECT_FLOAT_EQ(brigade.currentCommand->GetTargetDir().x, 0.0f);
    EXPECT_TRUE(brigade.running);
    EXPECT_EQ(RunError(L"brigadeenter line1 nowhere"), L"Target 'nowhere' not found.");
    EXPECT_EQ(RunError(L"brigadeenter nobody korthen"), NotTagged(L"nobody"));
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldAttachOnlyAGeneral)
{
    ASSERT_EQ(Run(L"addbrigade -tag gen -pos 686 672 general"), VX5ScriptCommand::Done);
    // line2 is a real brigade but not a general, so the refusal rests on its kind and not on a
    // failed lookup. The link checked next must still be empty.
    EXPECT_EQ(RunError(L"attachleader line2 line1"), L"Leader brigade is not a leader.");
    EXPECT_EQ(Brigade(L"line2").containerLink.Get(), nullptr);
    // A missing brigade gives the same text in either place. Neither refusal may spoil gen, since
    // the attach at the end has to succeed with it.
    EXPECT_EQ(RunError(L"attachleader gen nobody"), NotTagged(L"nobody"));
    EXPECT_EQ(RunError(L"attachleader nobody line1"), NotTagged(L"nobody"));
    ASSERT_EQ(Run(L"attachleader gen line1"), VX5ScriptCommand::Done);
    EXPECT_EQ(Brigade(L"gen").containerLink.Get(), &Brigade(L"line1"));
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldDisbandOnlyABrigadeAndClearTheSelection)
{
    // Three different stops: a tag that matches nothing, a text that starts as an id but is no
    // number, and korthen, which is found but is a city.
    EXPECT_EQ(RunError(L"disbandbrigade nothing"), L"Object ID not found (nothing)");
    EXPECT_EQ(RunError(L"disbandbrigade 12x"), L"Bad lexical cast.");
    EXPECT_EQ(RunError(L"disbandbrigade korthen"), L"Object is not a brigade.");
    // Selects line2 while 69633 is line1. The empty selection afterwards therefore shows that
    // disbanding clears the whole selection, not just the brigade that went.
    Select(Brigade(L"line2"));
    ASSERT_EQ(Run(L"disbandbrigade 69633"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().CountSelected(0), 0u);
}

// One setlevels line and the four skill levels it should leave, in the order in which the line
// gives them.
struct LevelsCase
{
    const char* name;
    std::wstring line;
    std::array<uint32_t, 4> levels;
};

class RMScriptSetLevelsTest : public RMScriptBrigadeOrdersTest, public testing::WithParamInterface<LevelsCase>
{
};

TEST_P(RMScriptSetLevelsTest, ShouldSetTheBrigadeEachFormNames)
{
    // line2 is selected in each case, also where the line names line1, so a named brigade has to
    // win over the selection.
    Select(Brigade(L"line2"));
    ASSERT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    // The brigade to look at is read off the line. A line with line1 in it must have changed
    // line1; the others, whether they give the id 69634 or no brigade at all, must have changed
    // line2.
    const std::wstring tag = GetParam().line.find(L"line1") != std::wstring::npos ? L"line1" : L"line2";
    const auto& levels = Brigade(tag).skillLevels;
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    EXPECT_EQ((std::array<uint32_t, 4>{levels[0], levels[1], levels[2], levels[3]}), GetParam().levels);
}

// The first word decides the form: 3 is already a level for the selected brigade, while 69634 is
// an id. Levels are limited to 0 through 4, so 9 and 5 become 4 and -2 becomes 0. After four
// values for the selected brigade a further word is ignored, even one that is no number.
const LevelsCase LevelsCases[] = {
    {"TagThenFourValues", L"setlevels line1 3 2 9 1", {3, 2, 4, 1}},
    {"SelectedBrigadeWithFourValues", L"setlevels 3 2 1 0", {3, 2, 1, 0}},
    {"SelectedBrigadeIgnoresTheFifth", L"setlevels 3 2 1 0 junk", {3, 2, 1, 0}},
    {"IdAboveOneHundred", L"setlevels 69634 1 1 2 2", {1, 1, 2, 2}},
    {"ValuesKeptWithinTheLevels", L"setlevels line1 -2 5 0 4", {0, 4, 0, 4}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptSetLevelsTest, testing::ValuesIn(LevelsCases),
                         [](const testing::TestParamInfo<LevelsCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RMScriptBrigadeOrdersTest, ShouldRefuseSetLevelsWithItsMessagesAndChangeNothing)
{
    const auto before = Brigade(L"line1").skillLevels;
    EXPECT_EQ(RunError(L"setlevels"), L"Missing Parameters.");
    EXPECT_EQ(RunError(L"setlevels line1 1 2"), L"Bad lexical cast.");
    // The first three values are good, so they must not be stored before the fourth has been read.
    // The comparison at the end of the test would show a half-changed brigade.
    EXPECT_EQ(RunError(L"setlevels line1 1 2 3 x"), L"Bad lexical cast.");
    EXPECT_EQ(RunError(L"setlevels nobody 1 1 1 1"), L"Brigade not found.");
    EXPECT_EQ(RunError(L"setlevels 250 1 1 1 1"), L"Brigade not found.");
    // No brigade is selected here, so the form without a name has nothing to act on. The city
    // selected next is no brigade either, and the answer stays the same.
    EXPECT_EQ(RunError(L"setlevels 3 2 1 0"), L"Brigade not found.");
    Select(*Game().FindCmdObjectById(KorthenId).Get());
    EXPECT_EQ(RunError(L"setlevels 3 2 1 0"), L"Brigade not found.");
    EXPECT_EQ(Brigade(L"line1").skillLevels, before);
}

struct SelectCase
{
    const char* name;
    std::wstring line;
    // Script tags of what is left selected. The comparison is by order too, so an added brigade
    // must follow the one already there.
    std::vector<std::wstring> selected;
};

class RMScriptSelectTest : public RMScriptBrigadeOrdersTest, public testing::WithParamInterface<SelectCase>
{
};

TEST_P(RMScriptSelectTest, ShouldLeaveTheSelectionTheFormSays)
{
    // Starting with line1 selected keeps the outcomes apart: replacing leaves line2, clearing
    // leaves nothing and joining leaves both.
    Select(Brigade(L"line1"));
    // Cleared first, so that bits found after the run do not come from the setup.
    RMCmdObject::SetRefreshMask(0);
    ASSERT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    std::vector<std::wstring> selected;
    for (const auto& link : Game().GetSelection())
        if (link.Get() != nullptr)
            selected.push_back(link.Get()->GetScriptTag());
    EXPECT_EQ(selected, GetParam().selected);
    // All eight low bits must be set by each form, including the ones that only clear the
    // selection. Higher bits are not looked at.
    EXPECT_EQ(RMCmdObject::GetRefreshMask() & 0xFFu, 0xFFu);
}

// The tag is used when an id is given as well. An id of 0 counts as no object and clears the
// selection, whereas an id that is given but unknown, such as 5, is refused in the next test.
const SelectCase SelectCases[] = {
    {"Tag", L"select -tag line2", {L"line2"}},
    {"Id", L"select -id 69634", {L"line2"}},
    {"TagWinsOverId", L"select -tag line2 -id 69633", {L"line2"}},
    {"NoOptionClears", L"select", {}},
    {"IdZeroClears", L"select -id 0", {}},
    {"AddJoins", L"select -tag line2 -add", {L"line1", L"line2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptSelectTest, testing::ValuesIn(SelectCases),
                         [](const testing::TestParamInfo<SelectCase>& info)
                         { return std::string(info.param.name); });

// The lookup has to come before the old selection is dropped, or a mistyped tag would empty it.
TEST_F(RMScriptBrigadeOrdersTest, ShouldRefuseSelectingWhatIsNotThereAndKeepTheSelection)
{
    Select(Brigade(L"line1"));
    EXPECT_EQ(RunError(L"select -tag nothing"), L"nothing tag not found.");
    EXPECT_EQ(RunError(L"select -id 5"), L"ID 5 not found.");
    EXPECT_EQ(Game().CountSelected(0), 1u);
}

struct BlockCase
{
    const char* name;
    // Empty: the leader has no current command.
    std::wstring order;
    const wchar_t* kind;
    // Done when the leader's command is of the kind asked for, Blocked while the script has to
    // wait.
    uint32_t result;
};

class RMScriptBlockOnBrigadeActionTest : public RMScriptBrigadeOrdersTest,
                                         public testing::WithParamInterface<BlockCase>
{
};

// The answer depends on the command line1 holds at the moment of the call, so the order, if there
// is one, has to be given first.
TEST_P(RMScriptBlockOnBrigadeActionTest, ShouldWaitUntilTheLeaderCarriesOutThatKind)
{
    if (!GetParam().order.empty())
    {
        ASSERT_EQ(Run(GetParam().order), VX5ScriptCommand::Done);
    }
    EXPECT_EQ(Run(std::wstring(L"blockonbrigadeaction line1 ") + GetParam().kind), GetParam().result);
}

// The word unknown matches a brigade without a command: it gives Done when no order was given and
// Blocked once line1 has a walk order. Any other kind waits until the current command is of that
// very kind, so attack is Blocked during a walk.
const BlockCase BlockCases[] = {
    {"NoCommandAndUnknown", L"", L"unknown", VX5ScriptCommand::Done},
    {"NoCommandAndMove", L"", L"move", VX5ScriptCommand::Blocked},
    {"MoveAndMove", L"brigadewalk line1 690 672", L"move", VX5ScriptCommand::Done},
    {"MoveAndUnknown", L"brigadewalk line1 690 672", L"unknown", VX5ScriptCommand::Blocked},
    {"MoveAndAttack", L"brigadewalk line1 690 672", L"attack", VX5ScriptCommand::Blocked},
    {"EnterAndEnter", L"brigadeenter line1 korthen", L"enter", VX5ScriptCommand::Done},
};

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptBlockOnBrigadeActionTest, testing::ValuesIn(BlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info)
                         { return std::string(info.param.name); });

// brigadewalk raises an error for an untagged name, but this command tells of the missing brigade
// by its status alone.
TEST_F(RMScriptBrigadeOrdersTest, ShouldAnswerFailedWithoutAMessageForAMissingBrigade)
{
    EXPECT_EQ(Run(L"blockonbrigadeaction nobody move"), VX5ScriptCommand::CannotAct);
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldGiveEveryUnitAScriptedActionRecord)
{
    RMBrigade& brigade = Brigade(L"line1");
    // The loop below looks at live units, so the brigade is cached before the command runs.
    if (!brigade.IsCached())
        brigade.Cache();
    ASSERT_TRUE(brigade.IsCached());
    ASSERT_EQ(Run(L"unitaction line1 Walk"), VX5ScriptCommand::Done);
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        if (const RMEntityUnit* unit = entry.Live())
        {
            ASSERT_NE(unit->scriptedAction, nullptr);
            EXPECT_FLOAT_EQ(unit->scriptedAction->delay, 0.0f);
        }
    // A missing brigade is no failure for this command: it answers Done and does nothing.
    EXPECT_EQ(Run(L"unitaction nobody Walk"), VX5ScriptCommand::Done);
    // The action word is checked when the line is read, so a wrong one fails in Parse, before any
    // brigade is looked up.
    EXPECT_EQ(ErrorOf([&] { Parse(L"unitaction line1 Fly"); }), L"Unrecognized unit action: Fly.");
    EXPECT_EQ(ErrorOf([&] { Parse(L"unitaction line1 ''"); }), L"Unrecognized unit action: .");
    // The scene is dropped last because the runs above need it. From here on the command fails
    // even for line1, which exists.
    m_scene.reset();
    EXPECT_EQ(RunError(L"unitaction line1 Walk"),
              L"This command needs the game scene, and there is none yet.");
}

TEST_F(RMScriptBrigadeOrdersTest, ShouldRunADirectCommandOnTheObjectOfTheId)
{
    EXPECT_EQ(RunError(L"processcommand 5 stop"), L"Unknown Object ID: 5");
    // The object is found this time, and the line fails one step later, when the direct command is
    // looked up by its name.
    EXPECT_EQ(RunError(L"processcommand 69633 nosuchcommand"),
              L"Cannot add entity. Type and/or class not found: command, nosuchcommand.");
    // Leaves line1, whose id is 69633, with an order that the stop can act on.
    GiveOrder();
    EXPECT_EQ(Run(L"processcommand 69633 stop"), VX5ScriptCommand::Done);
    // A text that is no number already fails when the line is read, while the well-formed but
    // unknown id 5 above fails only when it is run.
    EXPECT_EQ(ErrorOf([&] { Parse(L"processcommand 12x stop"); }), L"Bad lexical cast.");
}

// Six runs go past 4, where setlevels stops a skill level. A brigade's level is a different field
// and keeps rising by one each time.
TEST_F(RMScriptBrigadeOrdersTest, ShouldRaiseTheLevelByOneOnEveryRun)
{
    const uint32_t before = Brigade(L"line1").level;
    for (int run = 0; run < 6; ++run)
        ASSERT_EQ(Run(L"expandunit line1"), VX5ScriptCommand::Done);
    EXPECT_EQ(Brigade(L"line1").level, before + 6);
    EXPECT_EQ(RunError(L"expandunit nobody"), NotTagged(L"nobody"));
}

// The faction name is checked before the tagging is refused. Nobody stops at the first check;
// korthenia passes it, and the line then ends in the second message, with no brigade carrying the
// new tag.
TEST_F(RMScriptBrigadeOrdersTest, ShouldCheckTheFactionAndThenRefuseToTag)
{
    EXPECT_EQ(RunError(L"tagbrigade -faction Nobody newtag"), L"Faction not found: Nobody");
    EXPECT_EQ(RunError(L"tagbrigade -faction korthenia -type infantryline newtag"),
              L"Tag failed. Brigade not found.");
    EXPECT_EQ(Game().FindBrigadeByTag(L"newtag"), nullptr);
}

// An application that has not made its game yet.
class RMScriptBrigadeNoGameTest : public testing::TestWithParam<const wchar_t*>
{
protected:
    RMScriptBrigadeNoGameTest() : m_application(std::make_unique<RMApp>(nullptr)) {}

    // Hands out the script manager by reference, so it has to outlive the command and script made
    // in the test body. A fixture member does, since it is destroyed after the body has ended.
    std::unique_ptr<RMApp> m_application;
};

TEST_P(RMScriptBrigadeNoGameTest, ShouldAnswerCannotActWithoutAGame)
{
    VX5ScriptManager& manager = m_application->GetScriptManager();
    // Reading a line needs no game, so Parse must succeed here and only Execute may refuse.
    std::unique_ptr<VX5ScriptCommand> command = manager.ParseCommand(GetParam());
    VX5Script script(&manager);
    EXPECT_EQ(command->Execute(16.0f, 16.0f, script), VX5ScriptCommand::CannotAct);
}

// The bare setlevels shows which check comes first: with a game it raises "Missing Parameters.",
// but without one it has to answer CannotAct before it looks at its words.
INSTANTIATE_TEST_SUITE_P(Lines, RMScriptBrigadeNoGameTest,
                         testing::Values(L"addbrigade infantryline", L"movebrigade line1",
                                         L"brigadewalk line1 1 2", L"brigadeenter line1 korthen",
                                         L"attachleader gen line1", L"disbandbrigade 3", L"setlevels",
                                         L"select -tag line1", L"blockonbrigadeaction line1 move",
                                         L"unitaction line1 Walk", L"processcommand 3 stop",
                                         L"expandunit line1", L"tagbrigade newtag"));

// The lines are only read, not run, so the tags and ids in them need not exist.
TEST_F(RMScriptBrigadeCommandsFixture, ShouldAllowEveryBrigadeCommandInASavedGameButTheDirectCommand)
{
    for (const wchar_t* line : {L"addbrigade infantryline", L"movebrigade line1", L"brigadewalk line1 1 2",
                                L"brigadeenter line1 korthen", L"attachleader gen line1", L"disbandbrigade 3",
                                L"setlevels", L"select", L"blockonbrigadeaction line1 move",
                                L"unitaction line1 Walk", L"expandunit line1", L"tagbrigade newtag"})
        EXPECT_TRUE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
    EXPECT_FALSE(Parse(L"processcommand 3 stop")->IsAllowedInSavedGame());
}

class RMScriptBrigadeRoundTripTest : public RMScriptBrigadeCommandsFixture,
                                     public testing::WithParamInterface<const wchar_t*>
{
};

TEST_P(RMScriptBrigadeRoundTripTest, ShouldWriteBackWhatItReads)
{
    const std::wstring written = RoundTrip(GetParam());
    EXPECT_EQ(written, GetParam());
    // The check above does not end the test when it fails, so this one still tells whether the
    // text settles after a single pass.
    EXPECT_EQ(RoundTrip(written), written);
}

// Each line is already in the form the writer uses, with options before plain words and in a fixed
// order. Writing keeps what was read, not what a run would make of it: 9 stays 9 although a run
// limits it to 4, and setlevels 3 2 1 is kept although it is one value short.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptBrigadeRoundTripTest,
    testing::Values(
        L"addbrigade infantryline",
        L"addbrigade -faction Wardens -captorfaction Marchmen -pos 686 672 -home korthen -container 4097 "
        L"-tag made -camp -food 5 -units 4 -captivestate slave -initiative 2 -logistics 0 -heroics 4 "
        L"-engineering 1 -name Brigade_InfantryLine -tooltip Brigade_InfantryLine::TOOLTIP "
        L"-pedia Brigade_General general",
        L"movebrigade line1", L"movebrigade -container korthen -pos 1 2 -dir 0 1 69633",
        L"brigadewalk line1 690 672", L"brigadewalk -run line1 690 672", L"brigadeenter -run line1 korthen",
        L"tagbrigade newtag", L"tagbrigade -city Korthen -faction Korthenia -type infantryline newtag",
        L"attachleader gen line1", L"disbandbrigade 69633", L"setlevels line1 3 2 9 1", L"setlevels 3 2 1",
        L"select", L"select -tag line1 -id 5 -add", L"blockonbrigadeaction line1 move",
        L"blockonbrigadeaction line1 unknown", L"unitaction line1 Walk", L"unitaction line1 Idle sway",
        L"processcommand 69633 stop", L"expandunit line1"));
} // namespace
