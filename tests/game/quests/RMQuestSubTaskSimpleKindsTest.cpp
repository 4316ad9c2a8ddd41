// Tests of the capture, capture-all-cities, build, merge and discover subtask kinds, each driven by its event as the owning subsystem raises it.
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/quests/RMQuestSubTaskCapture.h"
#include "game/quests/RMQuestWorldFixture.h"

#include "game/factions/RMEntityFaction.h"
#include "game/world/RMMapRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Simple = RMQuestSubTaskSimpleData;

// Base of the tests of the simple subtask kinds. Each test loads a task from mark-up, raises the
// event its kind waits for, and reads the outcome from the subtask's record. ChangeHands plays the
// building's part, so a capture subtask is driven through the hooks it hung on its target and not
// by a direct call.
class RMQuestSubTaskSimpleKindsTest : public RMQuestWorldFixture
{
protected:
    // The holding changes hands and tells those that follow it, as a building does.
    static void ChangeHands(HoldingObject& holding, int32_t faction)
    {
        // The faction is set before the hooks run, because a hook receives only the holding and
        // must find the new owner in it.
        holding.faction = faction;
        for (const auto& hook : holding.captureHooks)
            if (hook)
                hook(holding);
    }
};

// The hold is followed through a loss and a new start. Captured on day 10 with 2 days to hold, the
// target would be due on day 12. The loss on day 11 resets that date to 0, and the recapture on
// the same day makes it 13, the day on which the task is found complete.
TEST_F(RMQuestSubTaskSimpleKindsTest, CaptureShouldFollowTheControllingFactionAndLoseItsHoldWhenRetaken)
{
    HoldingObject& fort = Tagged(L"fort", Blue);
    LoadTask("<capture><name>s</name><faction>red</faction><scripttag>fort</scripttag><daystohold>2</daystohold></capture>");
    // The day must be set before the capture, as the completion date is counted from it: 10 + 2 =
    // 12.
    SetToday(10.0f);
    ChangeHands(fort, Red);
    EXPECT_TRUE(Record<Simple>().accomplished);
    EXPECT_TRUE(OnHold());
    EXPECT_FLOAT_EQ(12.0f, Record<Simple>().completiondate);
    EXPECT_TRUE(Tracked()) << "progress shows the task in the tracker";

    SetToday(11.0f);
    ChangeHands(fort, Blue);
    EXPECT_FALSE(Record<Simple>().accomplished) << "a retaken target clears the flag";
    EXPECT_FALSE(OnHold());
    // This check shows that the old date is dropped. The one on day 13 could not, since a date of
    // 12 left standing would have passed by then too.
    EXPECT_EQ(0.0f, Record<Simple>().completiondate);

    ChangeHands(fort, Red);
    // Moving the clock raises no event for the subtask, so ConsiderAll is needed for it to notice
    // that the hold has run out.
    SetToday(13.0f);
    Quests().ConsiderAll();
    EXPECT_TRUE(Record<Simple>().complete) << "held from day 11 to 13";
}

// The default shows itself through a failure: the game has no faction of that name, so the link
// error names the one that was looked for.
TEST_F(RMQuestSubTaskSimpleKindsTest, CaptureShouldTakeKortheniaAsItsFactionWhenNoneIsGiven)
{
    Tagged(L"fort", Blue);
    const std::wstring error = ErrorOf([&] { LoadTask("<capture><name>s</name><scripttag>fort</scripttag></capture>"); });
    EXPECT_NE(std::wstring::npos, error.find(L"No faction Korthenia")) << VX5ToNarrow(error);
}

// One mark-up that loads but can't be linked. The subtask at fault is named s in each case, since
// the test expects the error to name o.t.s.
struct InitErrorCase
{
    std::string name;
    std::string subtask;
    // Only the part that follows "not linked: "; the test puts the common prefix before it.
    std::wstring message;
};

// TEST_P needs a fixture that carries the parameter, so the cases get a class of their own and the
// plain fixture stays usable with TEST_F.
class RMQuestSubTaskSimpleInitErrors : public RMQuestSubTaskSimpleKindsTest,
                                       public testing::WithParamInterface<InitErrorCase>
{
};

TEST_P(RMQuestSubTaskSimpleInitErrors, ShouldFailTheLinkWithTheKindsMessage)
{
    // Fort and rome exist in every case, so that only the one name a case gets wrong can make the
    // link fail. With "purple", for example, the tag fort is still found.
    Tagged(L"fort", Blue);
    City(L"rome", Red);
    const std::wstring error = ErrorOf([&] { LoadTask(GetParam().subtask); });
    EXPECT_NE(std::wstring::npos, error.find(L"Subtask o.t.s not linked: " + GetParam().message)) << VX5ToNarrow(error);
}

// In BuildSlotTaken the subtask a links first and takes the slot of rome, so the error must come
// from s, the second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskSimpleInitErrors,
    testing::Values(
        InitErrorCase{"CaptureUnknownFaction", "<capture><name>s</name><faction>purple</faction><scripttag>fort</scripttag></capture>",
                      L"No faction purple"},
        InitErrorCase{"CaptureUnknownTag", "<capture><name>s</name><faction>red</faction><scripttag>nowhere</scripttag></capture>",
                      L"Nothing bears the tag nowhere"},
        InitErrorCase{"AllCitiesUnknownFaction", "<captureallcities><name>s</name><faction>purple</faction></captureallcities>",
                      L"No faction purple"},
        InitErrorCase{"BuildNotAHolding", "<build><name>s</name><scripttag>fort</scripttag></build>",
                      L"No holding fort to build"},
        InitErrorCase{"BuildSlotTaken",
                      "<build><name>a</name><scripttag>rome</scripttag></build><build><name>s</name><scripttag>rome</scripttag></build>",
                      L"rome has a build subtask already"},
        InitErrorCase{"TradeRouteNoStart", "<createtraderoute><name>s</name><starttag>nowhere</starttag></createtraderoute>",
                      L"Start object not found for create trade route subtask: nowhere"},
        InitErrorCase{"TradeRouteNoEnd",
                      "<createtraderoute><name>s</name><starttag>rome</starttag><endtag>nowhere</endtag></createtraderoute>",
                      L"End object not found for create trade route subtask: nowhere"}),
    [](const testing::TestParamInfo<InitErrorCase>& info) { return info.param.name; });

// The faction in the mark-up is the one that must lose its cities, unlike in a capture subtask,
// where it is the one that must gain the target.
TEST_F(RMQuestSubTaskSimpleKindsTest, CaptureAllCitiesShouldBeMetOnceTheFactionHoldsNoCity)
{
    RMCity& rome = City(L"rome", Blue);
    RMEntityFaction& blue = *Game().GetFaction(Blue);
    Game().AddObjectToFaction(Blue, &rome);
    // Blue must be seen to hold a city first, or the goal would be met from the start and the
    // first check would mean nothing.
    ASSERT_EQ(1u, blue.GetCityCount());
    LoadTask("<captureallcities><name>s</name><faction>blue</faction></captureallcities>");
    Quests().ConsiderCaptureAllCitiesSubTasks();
    EXPECT_FALSE(Record<Simple>().accomplished);

    // The loss is made by hand in two places, the faction's list of cities and the city's own
    // faction field, so that they agree when the subtask is considered.
    blue.RemoveCity(rome.GetID());
    rome.faction = Red;
    Quests().ConsiderCaptureAllCitiesSubTasks();
    EXPECT_TRUE(Record<Simple>().complete);
}

// One wall level held against one stage. The keys give the stage and whether it is to be built up
// to or destroyed down to.
struct BuildCase
{
    std::string name;
    std::string keys;
    int32_t owner;
    float walls;
    bool accomplished;
};

class RMQuestSubTaskBuildStages : public RMQuestSubTaskSimpleKindsTest, public testing::WithParamInterface<BuildCase>
{
};

// The city has to stand before the task is loaded, as linking looks up its tag and fills its slot.
// The walls change only afterwards, so the outcome comes from the Consider call and not from the
// load.
TEST_P(RMQuestSubTaskBuildStages, ShouldCompareTheWallLevelOfThePlayersCity)
{
    RMCity& rome = City(L"rome", GetParam().owner);
    // A second subtask keeps the task open, so that progress shows in the tracker.
    LoadTask("<build><name>s</name><scripttag>rome</scripttag>" + GetParam().keys +
             "</build><testsimple><name>other</name></testsimple>");
    ASSERT_EQ(&SubTask<RMQuestSubTaskBuild>(L"o.t.s"), rome.buildSubtask) << "the subtask claims the city's slot";
    rome.SetWalls(GetParam().walls);
    // As the city does when its stage changes.
    rome.buildSubtask->Consider();
    EXPECT_EQ(GetParam().accomplished, Record<Simple>().accomplished);
    EXPECT_EQ(GetParam().accomplished, Tracked());
}

// Reaching the stage exactly is enough in both directions: 3.0 meets stage 3 where 2.5 does not,
// and with destroy 0.0 meets stage 0 where 0.5 does not. AnotherFactionsCity has the same walls as
// AtTheStage, so only the owner can make it fail.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestSubTaskBuildStages,
                         testing::Values(BuildCase{"BelowTheStage", "<stage>3</stage>", 0, 2.5f, false},
                                         BuildCase{"AtTheStage", "<stage>3</stage>", 0, 3.0f, true},
                                         BuildCase{"DestroyedToNothing", "<stage>0</stage><destroy>true</destroy>", 0, 0.0f, true},
                                         BuildCase{"NotYetDestroyed", "<stage>0</stage><destroy>true</destroy>", 0, 0.5f, false},
                                         BuildCase{"AnotherFactionsCity", "<stage>3</stage>", 1, 3.0f, false}),
                         [](const testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskSimpleKindsTest, BuildShouldKeepItsFlagOnceSetAndFreeTheSlotWhenItGoes)
{
    RMCity& rome = City(L"rome", Red);
    // The five days to hold keep the subtask from completing at once, so the second Consider still
    // finds it open and could clear the flag if the kind did so.
    LoadTask("<build><name>s</name><scripttag>rome</scripttag><stage>1</stage><daystohold>5</daystohold></build>");
    rome.SetWalls(1.0f);
    rome.buildSubtask->Consider();
    rome.SetWalls(0.2f);
    rome.buildSubtask->Consider();
    EXPECT_TRUE(Record<Simple>().accomplished) << "Build never clears its flag";
    // The city outlives the quests here, so the subtask must empty the slot as it goes, or the
    // city would keep a pointer to a destroyed object.
    Quests().Clear();
    EXPECT_EQ(nullptr, rome.buildSubtask);
}

struct MergeCase
{
    std::string name;
    std::wstring first;
    std::wstring second;
    bool accomplished;
};

// No brigades are made for these cases; the two reported tags alone decide the result.
class RMQuestSubTaskMergeReports : public RMQuestSubTaskSimpleKindsTest, public testing::WithParamInterface<MergeCase>
{
};

TEST_P(RMQuestSubTaskMergeReports, ShouldMatchThePairInEitherOrderWithoutRegardToCase)
{
    LoadTask("<merge><name>s</name><brigadetag1>hero</brigadetag1><brigadetag2>legion</brigadetag2></merge>");
    Quests().ConsiderMergeSubTasks(GetParam().first, GetParam().second);
    EXPECT_EQ(GetParam().accomplished, Record<Simple>().complete);
}

// OneTagTwice guards against testing each reported tag by itself: hero is one of the wanted tags
// both times, yet legion is absent, so the pair must not match.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestSubTaskMergeReports,
                         testing::Values(MergeCase{"InOrder", L"hero", L"legion", true},
                                         MergeCase{"Swapped", L"legion", L"hero", true},
                                         MergeCase{"OtherCase", L"HERO", L"Legion", true},
                                         MergeCase{"AnotherPair", L"hero", L"guards", false},
                                         MergeCase{"OneTagTwice", L"hero", L"hero", false}),
                         [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// The ship stands between legion and hero, so a look at the direct holder alone would not join
// them. They are joined before the task is loaded, so ConsiderAll has to find the standing state
// without a report.
TEST_F(RMQuestSubTaskSimpleKindsTest, MergeShouldFindOneBrigadeHeldByTheOtherThroughTheHolders)
{
    RMBrigade& legion = TaggedBrigade(L"legion", *fighterType);
    RMBrigade& ship = TaggedBrigade(L"", *triremeType);
    RMBrigade& hero = TaggedBrigade(L"hero", *generalType);
    Hold(legion, ship);
    Hold(ship, hero);
    LoadTask("<merge><name>s</name><brigadetag1>legion</brigadetag1><brigadetag2>hero</brigadetag2></merge>");
    Quests().ConsiderAll();
    EXPECT_TRUE(Record<Simple>().complete);
}

TEST_F(RMQuestSubTaskSimpleKindsTest, MergeBrigadesJoinedByAGeneralShouldReportTheirTags)
{
    RMBrigade& legion = TaggedBrigade(L"legion", *fighterType);
    RMBrigade& hero = TaggedBrigade(L"hero", *generalType, Red, 0);
    LoadTask("<merge><name>s</name><brigadetag1>Hero</brigadetag1><brigadetag2>Legion</brigadetag2></merge>");
    // Adding the general must raise the report by itself, as the test calls no Consider. The tags
    // differ in case from those in the mark-up and still match.
    legion.AddGeneral(&hero);
    EXPECT_TRUE(Record<Simple>().complete);
}

TEST_F(RMQuestSubTaskSimpleKindsTest, DiscoverShouldAnswerTheRegionOfItsNameOnly)
{
    LoadTask("<discover><name>s</name><scripttag>Coast</scripttag></discover>");
    Quests().ConsiderDiscoverSubTasks(L"coast");
    EXPECT_FALSE(Record<Simple>().accomplished) << "names are compared exactly";
    // The test relies on the coast region standing first in the game's list.
    Game().GetMapRegions().front()->discovered = true;
    Quests().ConsiderDiscoverSubTasks(L"Coast");
    EXPECT_TRUE(Record<Simple>().complete);
    EXPECT_FALSE(Tracked()) << "the task completed, so it leaves the tracker";
}

TEST_F(RMQuestSubTaskSimpleKindsTest, DiscoverOfAMissingRegionShouldFailOnlyWhenConsidered)
{
    LoadTask("<discover><name>s</name><scripttag>Atlantis</scripttag></discover>", false);
    // Loading stays outside the caught action, so an error raised while linking would fail the
    // test instead of passing for the expected one. The message is compared whole, which shows
    // that it bears no "not linked" prefix.
    const std::wstring error = ErrorOf([&] { DiscoverAll(L"o"); Quests().ConsiderAll(); });
    EXPECT_EQ(L"Error considering discover task. Region not found: Atlantis", error);
}
} // namespace
