// Tests of the reward kinds: what each grants when its task completes, and the texts it fills.
#include "game/quests/RMQuestWorldFixture.h"

#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestRewardCargo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
// Puts rewards on the task o.t, then either reads the texts the first reward builds or lets it be
// granted and looks at what changed in the game. Completing the task goes through its subtask s
// and grants every reward in turn, with a failure kept from the caller; tests that need the error
// itself call Grant on the first reward directly. Cities, brigades and tagged objects are made by
// the test in the fixture's game, and rewards find them by tag, id or name. Mistakes that can be
// seen in the file alone are raised while it is loaded, the others when the reward is granted.
class RMQuestRewardKindsTest : public RMQuestWorldFixture
{
protected:
    static uint32_t StringIdOf(const char* name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }
    // Task "t" with a subtask to complete it and the reward.
    void LoadReward(const std::string& reward, const std::string& more = std::string())
    {
        LoadTask("<testsimple><name>s</name></testsimple>" + reward);
        // With a second objective the quests are loaded again, o with the same reward beside p
        // with the given text. DiscoverAll is then called for o alone, so a test sets the records
        // of p as it needs them.
        if (!more.empty())
            LoadQuests({WriteObjective("o.xml", "<objective><name>o</name><title>Titles::Objective</title>"
                                                "<task><name>t</name><title>Titles::Task</title><testsimple><name>s</name></testsimple>" +
                                                    reward + "</task></objective>"),
                        WriteObjective("p.xml", more)});
        if (!more.empty())
            DiscoverAll(L"o");
    }
    // The subtask s is the task's single goal, so accomplishing it completes the task and grants
    // the rewards.
    void CompleteTask() { SubTask<RMQuestTestKinds::Simple>(L"o.t.s").Accomplish(true); }
    // Gives the first reward only, and the task must have one. Tests with several rewards complete
    // the task instead.
    RMQuestReward& Reward() const { return *Task(L"o.t").GetRewards().front(); }
    std::string Earned() const { return TextOf(*Reward().GetCompleteText(Task(L"o.t"))); }
    std::string Unearned() const { return TextOf(*Reward().GetIncompleteText(Task(L"o.t"))); }
    // The mark-up of the text's children.
    static std::string TextOf(const VX5XMLTree& tree)
    {
        // Writes the children and not the tree itself, so the root adds no tag of its own and a
        // tree without children gives an empty string.
        std::stringbuf out;
        for (const VX5XMLElement* child : tree.GetChildren())
            child->WriteContent(out);
        return out.str();
    }
};

struct TextCase
{
    std::string name;
    // The reward element exactly as it would stand inside a task of an objective file.
    std::string reward;
    // Both expected texts are compared as written mark-up, so the order of attributes and the kind
    // of quotes count: gotopos stands before id.
    std::string earned;
    std::string unearned;
};

class RMQuestRewardTexts : public RMQuestRewardKindsTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(RMQuestRewardTexts, ShouldFillTheFirstPlaceholderOfEachValue)
{
    // The position reappears in the capture text as gotopos '12.5, -3', without trailing zeros.
    // The city and the depot are made for every case, also those that do not name them.
    City(L"", Red, L"Ostia").SetPosition(VX5Vector(12.5f, -3.0f));
    Tagged(L"depot");
    LoadReward(GetParam().reward);
    EXPECT_EQ(GetParam().earned, Earned());
    EXPECT_EQ(GetParam().unearned, Unearned());
}

// Gold of 250 shows as 250 once earned and as +250 before, and a second placeholder of the same id
// stays empty. Supplies of 2.9 show as 2, cut and not rounded. An own complete text replaces the
// earned text and leaves the unearned one at its default. A city that is not found leaves its
// placeholders unfilled, with no gotopos, and raises nothing. An objective reward takes its link's
// text from the title of whatever it names, task or objective.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestRewardTexts,
    testing::Values(
        TextCase{"PlainRewardHasNoText", "<reward/>", "", ""},
        TextCase{"GoldFillsOnlyTheFirst", "<rewardgold><gold>250</gold></rewardgold>",
                 "<p>Gold: <b id='gold'>250</b> and <b id='gold'/></p>", "<p>Will pay <i><b id='gold'>+250</b></i></p>"},
        TextCase{"GoldWithItsOwnText", "<rewardgold><stringcomplete>Custom::Gold</stringcomplete><gold>7</gold></rewardgold>",
                 "<p>Custom <b id='gold'>7</b></p>", "<p>Will pay <i><b id='gold'>+7</b></i></p>"},
        TextCase{"GoldWithoutAPlaceholder", "<rewardgold><stringcomplete>Titles::Task</stringcomplete><gold>7</gold></rewardgold>",
                 "The task", "<p>Will pay <i><b id='gold'>+7</b></i></p>"},
        TextCase{"SuppliesShowTheWholeAmount", "<rewardcargo><object>depot</object><cargo>2.9</cargo></rewardcargo>",
                 "<p><b id='val'>2</b> food to <b id='object'/></p>", "<p>food</p>"},
        TextCase{"OreHasNoDefaultText", "<rewardcargo><object>depot</object><cargo>2</cargo><type>ore</type></rewardcargo>", "", ""},
        TextCase{"CaptureNamesTheCityAndLinksToIt", "<rewardcapture><city>Ostia</city></rewardcapture>",
                 "<p><b id='city'>Ostia</b><a gotopos='12.5, -3' id='gotoanchor'>go</a></p>", "<p>To take</p>"},
        TextCase{"CaptureOfAnUnknownCity", "<rewardcapture><city>Carthage</city></rewardcapture>",
                 "<p><b id='city'/><a id='gotoanchor'>go</a></p>", "<p>To take</p>"},
        TextCase{"ExpandNamesTheBrigade", "<rewardexpand><tag>legion</tag><name>Names::Legion</name></rewardexpand>",
                 "<p><b id='name'>The legion</b> grows</p>", "<p>To grow</p>"},
        TextCase{"ObjectiveLinksToTheTask", "<rewardobjective><objective>o.t</objective></rewardobjective>",
                 "<p>See <span id='objectivelink'><a questlog='o.t'>The task</a></span></p>", "<p>More to do</p>"},
        TextCase{"ObjectiveLinksToTheObjective", "<rewardobjective><objective>o</objective></rewardobjective>",
                 "<p>See <span id='objectivelink'><a questlog='o'>The objective</a></span></p>", "<p>More to do</p>"},
        TextCase{"GeneralLinksItsArticle", "<rewardgeneral><pedia>Hero</pedia></rewardgeneral>",
                 "<p>General <b id='general'><a href='Hero'>Hero name</a></b></p>", "<p>A general</p>"},
        TextCase{"GeneralNamedWithoutArticle", "<rewardgeneral><name>Names::Legion</name></rewardgeneral>",
                 "<p>General <b id='general'>The legion</b></p>", "<p>A general</p>"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(RMQuestRewardKindsTest, GoldShouldRaiseThePlayersIncomeWhenTheTaskCompletes)
{
    RMEntityFaction& red = *Game().GetFaction(Red);
    // The income is read first and the check is on the difference, so the faction's starting value
    // does not matter.
    const int32_t before = red.GetBaseIncome();
    LoadReward("<rewardgold><gold>250</gold></rewardgold>");
    CompleteTask();
    EXPECT_EQ(before + 250, red.GetBaseIncome());
}

TEST_F(RMQuestRewardKindsTest, CargoShouldAddTheAmountToTheObjectByTagOrById)
{
    HoldingObject& depot = Tagged(L"depot");
    // This tag starts with a digit on purpose, to show that the object cannot be reached by it.
    HoldingObject& mine = Tagged(L"1mine");
    // The four rewards name their object by tag, by id, by a tag that is read as an id, and by a
    // tag nobody has. Without a type the cargo is supplies, as the depot's check shows.
    LoadReward("<rewardcargo><object>depot</object><cargo>2.9</cargo></rewardcargo>"
               "<rewardcargo><object>" + std::to_string(mine.GetID()) + "</object><cargo>4</cargo><type>ore</type></rewardcargo>"
               "<rewardcargo><object>1mine</object><cargo>8</cargo></rewardcargo>"
               "<rewardcargo><object>nowhere</object><cargo>8</cargo></rewardcargo>");
    CompleteTask();
    // The full 2.9 is added, although the reward's text shows the amount as 2.
    EXPECT_FLOAT_EQ(2.9f, depot.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_FLOAT_EQ(4.0f, mine.cargo[RMCmdObject::CargoOre].amount);
    EXPECT_FLOAT_EQ(0.0f, mine.cargo[RMCmdObject::CargoSupplies].amount) << "a text of a digit first is an id";
}

TEST_F(RMQuestRewardKindsTest, CargoOfNoKindShouldBeRefusedWhenTheFileIsRead)
{
    const std::wstring error = ErrorOf([&] { LoadReward("<rewardcargo><object>depot</object><type>none</type></rewardcargo>"); });
    // The reader's message is wrapped by those of the task and the objective, so it is searched
    // for and not compared whole.
    EXPECT_NE(std::wstring::npos, error.find(L"Cargo reward type none names no cargo.")) << VX5ToNarrow(error);
}

TEST_F(RMQuestRewardKindsTest, EscortOfAPediaPageWithoutItsArticleShouldBeRefusedWhenTheFileIsRead)
{
    // Names::Legion is a string of the table and serves as a name in other tests, but it has no
    // article title, which a pedia page needs. The check runs on loading, long before an escort is
    // made.
    const std::wstring error =
        ErrorOf([&] { LoadReward("<rewardescort><tag>escort</tag><pedia>Names::Legion</pedia></rewardescort>"); });
    EXPECT_NE(std::wstring::npos, error.find(L"Error loading escort reward. Given escort pedia page (Names::Legion) "
                                             L"does not exist (Missing Article Title)."))
        << VX5ToNarrow(error);
}

TEST_F(RMQuestRewardKindsTest, ExpandAndPreventRebellionShouldChangeTheirObjects)
{
    RMBrigade& legion = TaggedBrigade(L"legion", *fighterType);
    RMCity& ostia = City(L"", Blue, L"Ostia");
    LoadReward("<rewardexpand><tag>legion</tag></rewardexpand><rewardpreventrebellion><city>Ostia</city></rewardpreventrebellion>");
    // Read just before the task completes, so the difference of 1 is the reward's own doing.
    const uint32_t before = legion.numReinforcements;
    CompleteTask();
    EXPECT_EQ(before + 1, legion.numReinforcements);
    EXPECT_TRUE(ostia.GetDontRebel());
}

TEST_F(RMQuestRewardKindsTest, AFailingRewardShouldLeaveTheLaterOnesToBeGranted)
{
    RMCity& ostia = City(L"", Blue, L"Ostia");
    // Rewards are granted in the file's order, so the one without a brigade fails first. The
    // city's flag shows that the next was still granted, and the task counts as complete all the
    // same.
    LoadReward("<rewardexpand><tag>nobody</tag></rewardexpand><rewardpreventrebellion><city>Ostia</city></rewardpreventrebellion>");
    CompleteTask();
    EXPECT_TRUE(Task(L"o.t").IsComplete());
    EXPECT_TRUE(ostia.GetDontRebel());
}

TEST_F(RMQuestRewardKindsTest, ObjectiveShouldDiscoverTheObjectiveAndThenTheTaskNamed)
{
    LoadReward("<rewardobjective><objective>p.later</objective></rewardobjective>",
               "<objective><name>p</name><task><name>first</name></task><task><name>later</name></task></objective>");
    Task(L"p.first").GetRecord()->discovered = false;
    // Cleared by hand, so that the true value found below is set by completing the task.
    Task(L"p.later").GetRecord()->discovered = false;
    CompleteTask();
    EXPECT_TRUE(Objective(L"p").GetRecord()->discovered);
    EXPECT_TRUE(Task(L"p.later").GetRecord()->discovered);
}
struct EscortCase
{
    std::string name;
    // Elements added to the escort reward after its tag.
    std::string keys;
    // The whole message of the error. Grant is called directly, so nothing is wrapped around it.
    std::wstring error;
};

class RMQuestRewardEscortChecks : public RMQuestRewardKindsTest, public testing::WithParamInterface<EscortCase>
{
};

TEST_P(RMQuestRewardEscortChecks, ShouldRefuseBeforeAnyBrigadeIsMade)
{
    Tagged(L"port");
    // Loading accepts all of these rewards: unknown types, homes and containers are noticed only
    // when the escort is to be made.
    LoadReward("<rewardescort><tag>escort</tag>" + GetParam().keys + "</rewardescort>");
    const size_t before = Game().GetBrigades().size();
    EXPECT_EQ(GetParam().error, ErrorOf([&] { Reward().Grant(Task(L"o.t")); }));
    EXPECT_EQ(before, Game().GetBrigades().size()) << "no brigade is left behind";
}

// The cases also fix the order of the checks. The first has an unknown home too, yet the type is
// reported; the second has no container, yet the home is reported. An empty container name leaves
// two spaces in its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestRewardEscortChecks,
    testing::Values(EscortCase{"UnknownType", "<brigadetype>ghosts</brigadetype><home>nowhere</home>",
                               L"Unrecognized brigade entity type: ghosts"},
                    EscortCase{"UnknownHome", "<brigadetype>fighters</brigadetype><home>nowhere</home>",
                               L"Unrecognized home: nowhere"},
                    EscortCase{"NoContainer", "<brigadetype>fighters</brigadetype>", L"Brigade container  not found."},
                    EscortCase{"UnknownContainer", "<brigadetype>fighters</brigadetype><container>harbour</container>",
                               L"Brigade container harbour not found."}),
    [](const testing::TestParamInfo<EscortCase>& info) { return info.param.name; });

TEST_F(RMQuestRewardKindsTest, EscortTextShouldNameTheEscortAndLinkToItAndItsContainer)
{
    Tagged(L"port", Blue);
    LoadReward("<rewardescort><brigadetype>fighters</brigadetype><name>Names::Legion</name><tag>escort</tag>"
               "<container>port</container></rewardescort>");
    // The text is built without granting the reward, so it names and links an escort that does not
    // exist yet. Both links go by tag, which needs no brigade to look up.
    EXPECT_EQ("<p><a gototag='escort' id='gotoescortanchor'><b id='escort'>The legion</b></a> waits in "
              "<a gototag='port' id='gotocontaineranchor'><b id='container'>port</b></a>.</p>",
              Earned());
}

struct EscortLateCase
{
    std::string name;
    // Used as both the walk and the run speed of the escort's type. Zero stops the escort at its
    // speeds, while 1 lets it go on to its formation.
    float speed;
    std::wstring error;
};

class RMQuestRewardEscortLateFailures : public RMQuestRewardKindsTest, public testing::WithParamInterface<EscortLateCase>
{
};

// This game has no formation types, so an escort that gets as far as its formation fails there.
TEST_P(RMQuestRewardEscortLateFailures, ShouldMarkTheBrigadeItMadeDeleted)
{
    fighterType->consts[RMBrigadeType::ConstWalkSpeed] = GetParam().speed;
    fighterType->consts[RMBrigadeType::ConstRunSpeed] = GetParam().speed;
    HoldingObject& port = Tagged(L"port", Blue);
    LoadReward("<rewardescort><brigadetype>fighters</brigadetype><name>Names::Legion</name><tag>escort</tag>"
               "<container>port</container></rewardescort>");
    EXPECT_NE(std::wstring::npos, ErrorOf([&] { Reward().Grant(Task(L"o.t")); }).find(GetParam().error));
    // A brigade marked deleted can still be found by its tag, which is how the test gets hold of
    // the one Grant left behind.
    RMBrigade* escort = Game().FindBrigadeByTag(L"escort");
    ASSERT_NE(nullptr, escort);
    m_brigades.emplace_back(escort);
    EXPECT_TRUE(escort->deleted);
    EXPECT_EQ(StringIdOf("Names::Legion"), escort->name);
    // The container is checked only for the case that passes the speeds. There the escort must
    // already be inside the port and have taken its faction, Blue, before the formation fails.
    if (GetParam().speed > 0.0f)
    {
        ASSERT_NE(nullptr, escort->containerLink.Get()) << "taken in before its formation";
        EXPECT_EQ(port.GetID(), escort->containerLink.Get()->GetID());
        EXPECT_EQ(Blue, escort->faction) << "the container's faction";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RMQuestRewardEscortLateFailures,
                         testing::Values(EscortLateCase{"AtItsSpeeds", 0.0f, L"Brigade's walk and run speed cannot be zero."},
                                         EscortLateCase{"AtItsFormation", 1.0f, L"Attempted to change to an undefined formation type"}),
                         [](const testing::TestParamInfo<EscortLateCase>& info) { return info.param.name; });

TEST_F(RMQuestRewardKindsTest, MigrantsWithoutAMigrantGoalShouldSaySo)
{
    // The reward loads without complaint, since whether the faction has such a goal is looked up
    // only when it is granted.
    LoadReward("<rewardmigrants><spawnpoint>westford</spawnpoint></rewardmigrants>");
    EXPECT_EQ(L"Spawn migrant goal not found in faction.", ErrorOf([&] { Reward().Grant(Task(L"o.t")); }));
}
} // namespace
