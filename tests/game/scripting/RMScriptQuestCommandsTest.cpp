// Tests of the quest, tip and encyclopedia commands: their lines and write-back, discovering, showing and
// tracking objectives and tasks, the tips by name, the encyclopedia's articles, and what each does without a
// game or a scene.
#include "RMScriptCommandTestSupport.h"
#include "RMScriptSampleLines.h"

#include "game/RMLoadingTestSupport.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGameKeys.h"
#include "game/world/RMMapRegion.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/*
 The quest fixture's game with the harbour (tasks docks and walls) and fort (task walls)
 objectives loaded, undiscovered, and the game scene.
 start does.
*/
class RMScriptQuestCommandsTest : public RMScriptCommandsOn<RMQuestFixture>
{
protected:
    // The scene must exist before m_host is initialised, because m_host takes a reference to it.
    RMScriptQuestCommandsTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        // Gives the no-scene error a known text, so that the tests without a scene can compare the
        // whole message.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent(
                "questcommands.str",
                "%%LANGUAGE=en\n%%NAME=Strings::ScriptExceptionNoScene\n%%STRING=No scene.\n", "en");
        // Records read from a saved game without the flag: no task is discovered yet.
        LoadFixtures(
            "<TaskData><name>harbour.docks</name></TaskData><TaskData><name>harbour.walls</name></TaskData>"
            "<TaskData><name>fort.walls</name></TaskData>");
    }

    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }
    // Reads the flag from the task's record, the same data that LoadFixtures fills. Names are
    // written as objective.task, which keeps harbour.walls and fort.walls apart.
    bool TaskDiscovered(const wchar_t* name) const { return Task(name).GetRecord()->discovered; }
    bool TaskTracked(const wchar_t* name) const { return Task(name).GetRecord()->tracked; }
    std::wstring ErrorOfLine(const std::wstring& line)
    {
        // Returns the message of the exception the line throws, so a test can compare it in full.
        return ThrownMessage([&] { Run(line); });
    }
    // The game scene goes; the game keeps running without one.
    void DropScene() { m_scene.reset(); }
    bool QuestLogOpen() const { return Dialogs().IsDialogOpen(RMDialogManager::QuestSlot); }
    // The article the encyclopedia shows; none while it is closed.
    std::string PediaArticle() const
    {
        // The cast gives null both when the slot holds no window and when its window is of another
        // type. Either way the encyclopedia counts as closed.
        const auto* pedia = dynamic_cast<const RMPediaWindow*>(Dialogs().GetDialogDef(RMDialogManager::PediaSlot).window);
        // The history keeps a table index. Turning it back into its name lets the tests compare
        // articles as they are written in the commands.
        return pedia != nullptr ? VX5Language::FindTable(VX5LanguageGameTable).GetName(pedia->GetHistory().GetCurrent())
                                : "(closed)";
    }

    // Declared above m_host, which is built from it. DropScene can empty it while the game goes
    // on.
    std::unique_ptr<RMEntityGameScene> m_scene;
    // The scene hosts the quest log and the encyclopedia.
    RMDialogHost m_host{*App(), *m_scene};
    // The quest window's selection is static and points at objectives and tasks of this fixture's
    // game. Without the reset it would outlive them and reach into the next test.
    ~RMScriptQuestCommandsTest() override { RMQuestWindow::ResetSelection(); }
};

// ---- Write-back: every line reads, writes back, and the written text reads again to itself.

struct RoundTripCase
{
    const wchar_t* line;
    // The form the command writes, which can differ from the line it was read from.
    const wchar_t* written;
};

class RMScriptQuestRoundTripTest : public RMScriptQuestCommandsTest,
                                   public testing::WithParamInterface<RoundTripCase>
{
};

// Writing back has to be stable: the written text is read and written once more and must not
// change again. A name that was quoted or escaped wrongly would be altered by the second pass.
TEST_P(RMScriptQuestRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
    EXPECT_TRUE(Parse(GetParam().line)->IsAllowedInSavedGame()) << "a campaign's own command";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptQuestRoundTripTest,
    testing::Values(RoundTripCase{L"discoverobjective harbour", L"discoverobjective harbour"},
                    RoundTripCase{L"discoverobjective harbour.docks extra",
                                  L"discoverobjective harbour.docks"},
                    RoundTripCase{L"showobjective \"fort.walls\"", L"showobjective fort.walls"},
                    RoundTripCase{L"showobjective \"far harbour\"", L"showobjective far\\ harbour"},
                    RoundTripCase{L"tracktask harbour.walls", L"tracktask harbour.walls"},
                    RoundTripCase{L"showtip resupply", L"showtip resupply"},
                    RoundTripCase{L"showtip \"\"", L"showtip \"\""}, RoundTripCase{L"pedia", L"pedia \"\""},
                    RoundTripCase{L"pedia \"\"", L"pedia \"\""},
                    RoundTripCase{L"pedia TipResupply", L"pedia TipResupply"}));

TEST_F(RMScriptQuestCommandsTest, ShouldRefuseALineWithoutItsRequiredName)
{
    // A missing name is refused while parsing. This differs from an empty one: showtip "" can be
    // read.
    for (const wchar_t* line : {L"discoverobjective", L"showobjective", L"tracktask", L"showtip"})
        EXPECT_THROW(Parse(line), VX5Exception) << VX5ToNarrow(line);
}

// ---- Without a game every command answers 1; only showtip's look-up comes before that.

TEST(RMScriptQuestCommandsNoGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // No game is running, but the script manager still parses lines, so every answer comes from
    // Execute.
    RMApp application(nullptr);
    VX5ScriptManager& manager = application.GetScriptManager();
    VX5Script script(&manager, L"test");
    // The objective, task and page names used here exist nowhere, yet no look-up error is raised.
    // The absent game is therefore noticed before those names are looked up.
    for (const wchar_t* line :
         {L"discoverobjective nowhere", L"showobjective nowhere.none", L"tracktask nowhere",
          L"showtip resupply", L"showtip \"\"", L"pedia", L"pedia Missing"})
        EXPECT_EQ(manager.ParseCommand(line)->Execute(0.0f, 0.0f, script), VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
    // The tip's name is checked first, game or none.
    EXPECT_EQ(ThrownMessage([&] { manager.ParseCommand(L"showtip Resupply")->Execute(0.0f, 0.0f, script); }),
              L"Unknown tip: Resupply");
}

// ---- discoverobjective

struct DiscoverCase
{
    const wchar_t* line;
    // Expected state of the harbour objective itself, whichever part the line names.
    bool harbour;
    // Expected state of the harbour.docks task alone.
    bool docks;
    // Expected state of the harbour.walls task alone.
    bool walls;
};

class RMScriptDiscoverObjectiveTest : public RMScriptQuestCommandsTest,
                                      public testing::WithParamInterface<DiscoverCase>
{
};

// The name is split at the dot. "harbour.docks" discovers the objective harbour and its task
// docks, while "harbour" marks the objective and leaves both tasks hidden.
TEST_P(RMScriptDiscoverObjectiveTest, ShouldDiscoverTheObjectiveAndOnlyTheNamedTask)
{
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    EXPECT_EQ(Objective(L"harbour").IsDiscovered(), GetParam().harbour);
    EXPECT_EQ(TaskDiscovered(L"harbour.docks"), GetParam().docks);
    EXPECT_EQ(TaskDiscovered(L"harbour.walls"), GetParam().walls);
    // The fort objective has a task called walls as well, so this shows that harbour.walls does
    // not reach across objectives.
    EXPECT_FALSE(Objective(L"fort").IsDiscovered());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptDiscoverObjectiveTest,
                         testing::Values(DiscoverCase{L"discoverobjective harbour", true, false, false},
                                         DiscoverCase{L"discoverobjective harbour.docks", true, true, false},
                                         DiscoverCase{L"discoverobjective harbour.walls", true, false, true},
                                         // A trailing dot names no task.
                                         DiscoverCase{L"discoverobjective harbour.", true, false, false}));

TEST_F(RMScriptQuestCommandsTest, ShouldStillDiscoverTheTaskOfAnObjectiveDiscoveredBefore)
{
    Run(L"discoverobjective harbour");
    // The first discovery leaves its calls in this static record. Clearing it means that only
    // calls made by the repeated line can show up.
    RMQuestTestKinds::Calls().clear();
    Run(L"discoverobjective harbour");
    EXPECT_TRUE(RMQuestTestKinds::Calls().empty()) << "a discovered objective is not discovered again";
    // An objective that is already discovered must not end the command early, or a task named
    // later could never be discovered.
    Run(L"discoverobjective harbour.walls");
    EXPECT_TRUE(Objective(L"harbour").IsDiscovered());
    EXPECT_TRUE(TaskDiscovered(L"harbour.walls"));
    EXPECT_FALSE(TaskDiscovered(L"harbour.docks"));
}

// ---- Names the quest manager does not know: its message, and nothing marked, opened or tracked.

struct UnknownNameCase
{
    // Kept apart from the name so that one table serves all three commands. The test joins the two
    // with a space.
    const wchar_t* command;
    const wchar_t* name;
    // The whole message is compared, including the name it quotes.
    const wchar_t* message;
};

class RMScriptQuestUnknownNameTest : public RMScriptQuestCommandsTest,
                                     public testing::WithParamInterface<UnknownNameCase>
{
};

// Checks every objective and task of the fixture, not only the named one. For harbour.quay the
// objective is found and the task is not, so both look-ups have to finish before harbour is marked
// as discovered.
TEST_P(RMScriptQuestUnknownNameTest, ShouldRaiseTheLookUpErrorAndChangeNothing)
{
    const std::wstring line = std::wstring(GetParam().command) + L" " + GetParam().name;
    EXPECT_EQ(ErrorOfLine(line), GetParam().message);
    for (const wchar_t* objective : {L"harbour", L"fort"})
        EXPECT_FALSE(Objective(objective).IsDiscovered()) << VX5ToNarrow(objective);
    for (const wchar_t* task : {L"harbour.docks", L"harbour.walls", L"fort.walls"})
    {
        EXPECT_FALSE(TaskDiscovered(task)) << VX5ToNarrow(task);
        EXPECT_FALSE(TaskTracked(task)) << VX5ToNarrow(task);
    }
    // A failing showobjective must not leave the quest log open on nothing.
    EXPECT_FALSE(QuestLogOpen());
}

// Objective and task names are matched with their case: Harbour and harbour.Docks are both
// unknown. For tracktask a name without a task part, or with nothing after the dot, is refused
// with a message of its own, even though the objective harbour exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptQuestUnknownNameTest,
    testing::Values(
        UnknownNameCase{L"discoverobjective", L"nowhere", L"Couldn't find objective 'nowhere'."},
        UnknownNameCase{L"discoverobjective", L"harbour.quay", L"Coundn't find task 'harbour.quay'."},
        UnknownNameCase{L"showobjective", L"Harbour", L"Couldn't find objective 'Harbour'."},
        UnknownNameCase{L"showobjective", L"fort.gate", L"Coundn't find task 'fort.gate'."},
        // Tracking takes the last part as the task, so three parts name an objective
        // "harbour.docks", which there is none of.
        UnknownNameCase{L"tracktask", L"harbour.docks.quay", L"Couldn't find objective 'harbour.docks'."},
        UnknownNameCase{L"tracktask", L"Harbour.docks", L"Couldn't find objective 'Harbour'."},
        UnknownNameCase{L"tracktask", L"harbour.Docks", L"Coundn't find task 'harbour.Docks'."},
        // A name without a task part has nothing to track.
        UnknownNameCase{L"tracktask", L"harbour", L"Cannot track 'harbour': name a task as objective.task."},
        UnknownNameCase{L"tracktask", L"harbour.",
                        L"Cannot track 'harbour.': name a task as objective.task."}));

// ---- tracktask

TEST_F(RMScriptQuestCommandsTest, ShouldTrackATaskAndDiscoverItWithItsObjective)
{
    // One command sets three things: the task is tracked, the task is discovered and its objective
    // is discovered. The sibling task docks must keep both of its flags clear.
    EXPECT_EQ(Run(L"tracktask harbour.walls"), VX5ScriptCommand::Done);
    EXPECT_TRUE(TaskTracked(L"harbour.walls"));
    EXPECT_TRUE(TaskDiscovered(L"harbour.walls"));
    EXPECT_TRUE(Objective(L"harbour").IsDiscovered());
    EXPECT_FALSE(TaskTracked(L"harbour.docks"));
    EXPECT_FALSE(TaskDiscovered(L"harbour.docks"));
    // The other objective's task of the same name is another task.
    EXPECT_FALSE(TaskTracked(L"fort.walls"));
    EXPECT_FALSE(Objective(L"fort").IsDiscovered());
}

// ---- showobjective

struct ShowCase
{
    // The name as written in the command, with or without a task part.
    const wchar_t* name;
    const wchar_t* objective;
    // Null when the name has no task part, in which case no task may be selected.
    const wchar_t* task;
};

class RMScriptShowObjectiveTest : public RMScriptQuestCommandsTest,
                                  public testing::WithParamInterface<ShowCase>
{
};

// Runs the command and then reads the window's static selection. The harbour and fort objectives
// are still undiscovered at this point, so the window opens on an objective whether or not it is
// discovered.
TEST_P(RMScriptShowObjectiveTest, ShouldOpenTheQuestWindowOnTheObjectiveAndTask)
{
    EXPECT_EQ(Run(std::wstring(L"showobjective ") + GetParam().name), VX5ScriptCommand::Done);
    EXPECT_TRUE(QuestLogOpen());
    // Compares addresses, so the selection has to be the game's own objective and not a copy of
    // it.
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &Objective(GetParam().objective));
    // The null case is handled apart, because Task needs a name to look up.
    if (GetParam().task == nullptr)
        EXPECT_EQ(RMQuestWindow::GetSelectedTask(), nullptr);
    else
        EXPECT_EQ(RMQuestWindow::GetSelectedTask(), &Task(GetParam().task));
    EXPECT_FALSE(Objective(GetParam().objective).IsDiscovered()) << "showing discovers nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptShowObjectiveTest,
                         testing::Values(ShowCase{L"harbour", L"harbour", nullptr},
                                         ShowCase{L"harbour.walls", L"harbour", L"harbour.walls"},
                                         ShowCase{L"fort.walls", L"fort", L"fort.walls"}));

// ---- pedia

struct PediaCase
{
    const wchar_t* line;
    // Compared only when the page is found. In the other rows it has no influence on the result.
    const char* article;
    // Decides which half of the test runs: either the article is open and no error caption
    // appears, or the window stays closed and a new caption is shown.
    bool found;
};

class RMScriptPediaTest : public RMScriptQuestCommandsTest, public testing::WithParamInterface<PediaCase>
{
};

TEST_P(RMScriptPediaTest, ShouldOpenTheArticleOrShowThatThePageIsNotFound)
{
    const RMCaptionManager& captions = m_scene->GetCaptionManager();
    // Taken before the command runs, so that a new error caption can be told from an earlier one
    // by its id.
    const uint32_t before = captions.GetErrorCaption().id;
    // A page that is not found still counts as done. The player is told by a caption, and the
    // script does not fail.
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    if (GetParam().found)
    {
        EXPECT_EQ(PediaArticle(), GetParam().article);
        EXPECT_EQ(captions.GetErrorCaption().id, before);
        // Ends the case here, as the checks below hold only for a page that was not found.
        return;
    }
    EXPECT_EQ(PediaArticle(), "(closed)");
    EXPECT_NE(captions.GetErrorCaption().id, before);
    // Fatal, because the tree is dereferenced to write its content.
    ASSERT_NE(captions.GetErrorCaption().text, nullptr);
    // WriteContent writes to a stream buffer, so a bare string buffer is enough.
    std::stringbuf text;
    captions.GetErrorCaption().text->WriteContent(text);
    // The brackets around the text require it to be the whole content of an element and not part
    // of a longer sentence.
    EXPECT_NE(text.str().find(">Page Not Found.<"), std::string::npos) << text.str();
}

// An article is matched with its case, so objectives::harbour is not found although
// Objectives::Harbour is. A missing name and an empty one both end in the caption too.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptPediaTest,
                         testing::Values(PediaCase{L"pedia Objectives::Harbour", "Objectives::Harbour", true},
                                         PediaCase{L"pedia", "", false}, PediaCase{L"pedia \"\"", "", false},
                                         PediaCase{L"pedia objectives::harbour", "objectives::harbour",
                                                   false},
                                         PediaCase{L"pedia NoSuchPage", "NoSuchPage", false}));

// ---- Without a scene: the two windows need one; discovering and tracking do not.

TEST_F(RMScriptQuestCommandsTest, ShouldRaiseTheNoSceneTextForTheWindowsWithoutAScene)
{
    // The game and its quests stay. Only what needs the scene's windows can fail from here on.
    DropScene();
    // Even pedia without a name raises the error, where with a scene it would show a caption. The
    // scene is therefore asked for before the article is looked up.
    for (const wchar_t* line : {L"showobjective harbour", L"pedia", L"pedia Objectives::Harbour"})
        EXPECT_EQ(ErrorOfLine(line), L"No scene.") << VX5ToNarrow(line);
    // These two change only the quest records, which belong to the game, so they work as they do
    // with a scene.
    EXPECT_EQ(Run(L"discoverobjective harbour.docks"), VX5ScriptCommand::Done);
    EXPECT_EQ(Run(L"tracktask harbour.walls"), VX5ScriptCommand::Done);
    EXPECT_TRUE(TaskTracked(L"harbour.walls"));
    EXPECT_EQ(Run(L"showtip resupply"), VX5ScriptCommand::Done) << "a tip waits for a scene without failing";
}

// ---- The sample game's start-up script tracks its campaign's main task.

class RMScriptQuestSampleTest : public RMScriptCommandsOn<RMQuestFixture>
{
protected:
    // Rebuilds as much of the sample campaign as its two quest files need: the strings, the named
    // region, the Wardens and a city they hold. The quests are loaded last, when all of these are
    // in place.
    RMScriptQuestSampleTest()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        auto marches = std::make_unique<RMMapRegion>();
        marches->name = "Tarvic Marches";
        Game().GetMapRegions().push_back(std::move(marches));
        // The main task waits until the Wardens hold no city: here, as in the campaign, they hold one.
        AddFaction("Wardens", VX5Colour(0.2f, 0.6f, 0.2f, 1.0f));
        uint32_t wardens = 0;
        // A constructor cannot use the fatal assertions, since they return from the function. This
        // check therefore only records a failure and the set-up goes on.
        EXPECT_TRUE(Game().FindFactionIndexByName("Wardens", wardens));
        m_fellhold.AssignID(0xFFFF, 0x40000);
        m_fellhold.scriptTag = L"fellhold";
        // The index just found ties the city to the Wardens. The same index is used below to enter
        // the city in the faction's own list, so the two must agree.
        m_fellhold.faction = static_cast<int32_t>(wardens);
        // The returned entry is kept in a member, so it lasts as long as the fixture and not just
        // for this statement.
        m_fellholdEntry = Game().GetCities().Add(&m_fellhold, false);
        Game().AddObjectToFaction(static_cast<int32_t>(wardens), &m_fellhold);
        const std::string folder = SampleGameFile("Resources/data/quests/");
        LoadQuests({VX5ToWide(folder + "holdkorthen.xml"), VX5ToWide(folder + "scoutmarches.xml")});
    }

    // The city belongs to the fixture, and the game is only given its address. It must therefore
    // stay in place while the game uses it.
    RMCity m_fellhold{App()};
    // The type is taken from what Add returns. The expression inside decltype is never evaluated,
    // so its null argument is harmless. Declared after the city, the entry is destroyed before it.
    decltype(std::declval<RMGame&>().GetCities().Add(nullptr, false)) m_fellholdEntry;
};

TEST_F(RMScriptQuestSampleTest, ShouldTrackTheSampleCampaignsTaskFromTheStartUpScript)
{
    // The line is read from the sample's own start-up script, so the test fails if the script
    // names a task that the quest files do not have.
    const std::wstring line = RMSampleStartupLine("tracktask");
    EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
    // Counts the tracked tasks over both objectives without naming the expected one. Each one
    // found must also be discovered, together with its objective.
    size_t tracked = 0;
    for (const wchar_t* objective : {L"holdkorthen", L"scoutmarches"})
        for (const auto& task : Objective(objective).GetTasks())
            if (task->GetRecord()->tracked)
            {
                ++tracked;
                EXPECT_TRUE(task->GetRecord()->discovered);
                EXPECT_TRUE(Objective(objective).IsDiscovered());
            }
    // Zero would mean that the command tracked nothing, and two that it reached a task beyond the
    // one named.
    EXPECT_EQ(tracked, 1u) << "one task of the sample's objectives";
    // The tip the script shows is one of the table's.
    EXPECT_NO_THROW(RMTipManager::FindTip(VX5ToNarrow(RMSampleStartupLine("showtip").substr(8))));
}

// ---- showtip: the sample game's tips, each by its name.

/*
 A running game on a folder of its own holding the sample game's tip file, with the sample game's
 strings and the game scene; the tips are loaded.
*/
class RMScriptShowTipTest : public RMScriptCommandsOn<RMLoadingFixture>
{
protected:
    // The order matters: the tip file is copied into the fixture's folder, the tips are loaded
    // from there, and only then is the scene made. The scene is created in the body for this
    // reason and not in an initialiser list.
    RMScriptShowTipTest()
    {
        // Opened in binary mode, so the copy has the same bytes as the sample on every platform.
        std::ifstream sample(SampleGameDir() / "Resources/data/tutorialtips.xnt", std::ios::binary);
        std::stringstream text;
        text << sample.rdbuf();
        m_folder.Write("resources/data/tutorialtips.xnt", text.str());
        Game().GetTips().Load();
        m_scene = std::make_unique<RMEntityGameScene>(App());
    }
    ~RMScriptShowTipTest() override
    {
        // The scene goes before the notices are cleared, so nothing of it is left to use them
        // while they are destroyed.
        m_scene.reset();
        Game().GetNotices().clear();
    }

    // Constructed before the constructor's body runs, so the sample's strings are already in the
    // table when the tips are loaded.
    ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

class RMScriptShowTipEveryKeyTest : public RMScriptShowTipTest, public testing::WithParamInterface<int32_t>
{
};

// Runs the same line twice for one tip. The first run posts the notice and marks the tip as shown.
// The second also answers Done but must not post another.
TEST_P(RMScriptShowTipEveryKeyTest, ShouldShowTheTipOfTheKeyOnceWithItsSampleText)
{
    const int32_t number = GetParam();
    const std::string key = RMTipKey(number);
    // The key is put in quotes so that it stays one argument whatever characters it holds.
    const std::wstring line = L"showtip \"" + VX5ToWide(key) + L"\"";
    EXPECT_EQ(Run(line), VX5ScriptCommand::Done);
    EXPECT_EQ(Run(line), VX5ScriptCommand::Done);
    // Goes through the whole table, so a key that led to a neighbouring tip would be noticed as
    // well as one that marked none.
    for (int32_t other = 0; other < TipKeyCount; ++other)
        EXPECT_EQ(Game().GetTips().GetTutorialTip(other).shown, other == number) << other;
    // Fatal, because the only notice is read from the back of the list below.
    ASSERT_EQ(Game().GetNotices().size(), 1u) << "a tip is shown once";
    const RMEventNotice& notice = *Game().GetNotices().back();
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    const std::string stringName = Game().GetTips().GetTutorialTip(number).stringName;
    // The title's key is built from the tip's string name. For a string name X it is
    // X::ARTICLETITLE.
    EXPECT_EQ(notice.GetTitleId(), strings.FindIndex(stringName + "::ARTICLETITLE"));
    // The comparison above would also hold if both sides were 0, so the index is checked on its
    // own.
    EXPECT_NE(notice.GetTitleId(), 0u) << "the sample game titles every tip";
    EXPECT_FALSE(notice.GetText().empty());
}

// Range leaves out its upper end, so the cases run from 0 to TipKeyCount - 1, one for each key.
INSTANTIATE_TEST_SUITE_P(Keys, RMScriptShowTipEveryKeyTest, testing::Range(0, TipKeyCount));

struct UnknownTipCase
{
    const wchar_t* line;
    // The message repeats the refused name exactly, so a trailing space in the name is expected in
    // it too.
    const wchar_t* message;
};

class RMScriptShowTipUnknownTest : public RMScriptShowTipTest,
                                   public testing::WithParamInterface<UnknownTipCase>
{
};

// The name is checked before anything is posted, so the error leaves the list of notices empty.
TEST_P(RMScriptShowTipUnknownTest, ShouldRefuseANameOutsideTheTableAndShowNothing)
{
    EXPECT_EQ(ThrownMessage([this] { Run(GetParam().line); }), GetParam().message);
    EXPECT_TRUE(Game().GetNotices().empty());
}

// A tip is found only by its exact name. A capital letter or a trailing space is enough to miss
// it, and neither the form TipResupply, which pedia accepts as a page name, nor a number is taken
// instead.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptShowTipUnknownTest,
                         testing::Values(UnknownTipCase{L"showtip Resupply", L"Unknown tip: Resupply"},
                                         UnknownTipCase{L"showtip \"resupply \"", L"Unknown tip: resupply "},
                                         UnknownTipCase{L"showtip TipResupply", L"Unknown tip: TipResupply"},
                                         UnknownTipCase{L"showtip 1", L"Unknown tip: 1"}));
} // namespace
