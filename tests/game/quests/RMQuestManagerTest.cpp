// Tests of the quest manager: look-ups by dotted name, linking to records, saving, the hold list and the frame's step.
#include "game/quests/RMQuestManager.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using RMQuestTestKinds::Calls;

// Gives an element with its own tags as text, which lets two trees be compared by comparing
// strings.
std::string Text(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteContent(out);
    return out.str();
}

class RMQuestManagerTest : public RMQuestFixture
{
protected:
    // Keeps the order in which the manager stores the records, so that a test can check the order
    // as well as the names.
    std::vector<std::wstring> TaskRecordNames() const
    {
        std::vector<std::wstring> names;
        for (const RMQuestTaskData& record : Quests().GetTaskRecords())
            names.push_back(record.name);
        return names;
    }
    const RMQuestTaskData& TaskRecord(const std::wstring& name) const
    {
        for (const RMQuestTaskData& record : Quests().GetTaskRecords())
            if (record.name == name)
                return record;
        // The method returns a reference and has none to give for an unknown name. The exception
        // fails the test with the name in its text.
        throw std::runtime_error("no task record " + VX5ToNarrow(name));
    }
};

// Shared by the tests of both look-ups. A dash stands for a pointer left null, and a null error
// for a call that throws nothing. The task look-up has no subtask to report, so its test does not
// read that field.
struct DottedNameCase
{
    const wchar_t* name;
    const wchar_t* objective;
    const wchar_t* task;
    const wchar_t* subtask;
    const wchar_t* error;
};

// GoogleTest accepts only letters, digits and underscores in a case's name, and no empty or
// repeated ones. Full stops become underscores, so harbour and harbour. stay distinct as harbour
// and harbour_. The cast is needed because std::isalnum is undefined for negative character
// values.
std::string Label(const wchar_t* name)
{
    std::string label;
    for (const char c : VX5ToNarrow(name))
        label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return label.empty() ? "empty" : label;
}

class RMQuestFindSubTaskTest : public RMQuestFixture, public testing::WithParamInterface<DottedNameCase>
{
};

// The pointers start as null and are checked even when the call throws, which shows that the parts
// resolved before the failing one have already been handed out. For harbour.moles.quay the
// objective is set, the task is not, and the message names just harbour.moles.
TEST_P(RMQuestFindSubTaskTest, ShouldResolveAsManyPartsAsTheNameGives)
{
    LoadFixtures();
    RMQuestObjective* objective = nullptr;
    RMQuestTask* task = nullptr;
    RMQuestSubTask* subtask = nullptr;
    const std::wstring error = ErrorOf([&] { Quests().FindSubTask(GetParam().name, objective, task, subtask); });
    EXPECT_EQ(error, GetParam().error != nullptr ? GetParam().error : L"(nothing thrown)");
    EXPECT_EQ(objective != nullptr ? objective->GetName() : L"-", GetParam().objective);
    EXPECT_EQ(task != nullptr ? task->GetName() : L"-", GetParam().task);
    EXPECT_EQ(subtask != nullptr ? subtask->GetName() : L"-", GetParam().subtask);
}

// A task is looked up only if a second full stop closes its part: harbour.docks gives the
// objective alone and raises no error, whereas harbour.docks. gives the task too. A part left
// empty at the end is passed over. The names are matched with their case, and the messages are
// compared in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestFindSubTaskTest,
    testing::Values(DottedNameCase{L"harbour", L"harbour", L"-", L"-", nullptr},
                    DottedNameCase{L"harbour.", L"harbour", L"-", L"-", nullptr},
                    DottedNameCase{L"harbour.docks", L"harbour", L"-", L"-", nullptr},
                    DottedNameCase{L"harbour.docks.", L"harbour", L"docks", L"-", nullptr},
                    DottedNameCase{L"harbour.docks.quay", L"harbour", L"docks", L"quay", nullptr},
                    DottedNameCase{L"Harbour", L"-", L"-", L"-", L"Couldn't find objective 'Harbour'."},
                    DottedNameCase{L"harbour.docks.Quay", L"harbour", L"docks", L"-",
                                   L"Couldn't find subtask 'harbour.docks.Quay'."},
                    DottedNameCase{L"harbour.moles.quay", L"harbour", L"-", L"-",
                                   L"Coundn't find task 'harbour.moles'."},
                    DottedNameCase{L"a.b.c", L"-", L"-", L"-", L"Couldn't find objective 'a'."}),
    [](const testing::TestParamInfo<DottedNameCase>& info) { return Label(info.param.name); });

class RMQuestFindTaskTest : public RMQuestFixture, public testing::WithParamInterface<DottedNameCase>
{
};

// Unlike the subtask look-up, this one needs no closing full stop: fort.walls already gives the
// task. Here too the objective remains set when its task is not found, and a name without a task
// part gives the objective and no error.
TEST_P(RMQuestFindTaskTest, ShouldSplitAtTheLastFullStop)
{
    LoadFixtures();
    RMQuestObjective* objective = nullptr;
    RMQuestTask* task = nullptr;
    const std::wstring error = ErrorOf([&] { Quests().FindTask(GetParam().name, objective, task); });
    EXPECT_EQ(error, GetParam().error != nullptr ? GetParam().error : L"(nothing thrown)");
    EXPECT_EQ(objective != nullptr ? objective->GetName() : L"-", GetParam().objective);
    EXPECT_EQ(task != nullptr ? task->GetName() : L"-", GetParam().task);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestFindTaskTest,
    testing::Values(DottedNameCase{L"fort", L"fort", L"-", L"-", nullptr},
                    DottedNameCase{L"fort.", L"fort", L"-", L"-", nullptr},
                    DottedNameCase{L"fort.walls", L"fort", L"walls", L"-", nullptr},
                    DottedNameCase{L"fort.Walls", L"fort", L"-", L"-", L"Coundn't find task 'fort.Walls'."},
                    DottedNameCase{L"FORT.walls", L"-", L"-", L"-", L"Couldn't find objective 'FORT'."}),
    [](const testing::TestParamInfo<DottedNameCase>& info) { return Label(info.param.name); });

// With no saved records, linking has to make one for each definition. The defaults differ: an
// objective's new record is undiscovered while a task's is discovered. The records follow the
// order of the files, harbour before fort.
TEST_F(RMQuestManagerTest, ShouldMakeTheMissingRecordsAndRegisterEverySubtask)
{
    LoadFixtures();
    ASSERT_EQ(Quests().GetObjectiveRecords().size(), 2u);
    EXPECT_EQ(Quests().GetObjectiveRecords()[0].name, L"harbour");
    EXPECT_FALSE(Quests().GetObjectiveRecords()[0].discovered);
    EXPECT_EQ(TaskRecordNames(), (std::vector<std::wstring>{L"harbour.docks", L"harbour.walls", L"fort.walls"}));
    EXPECT_TRUE(TaskRecord(L"fort.walls").discovered) << "a record made for a task starts discovered";
    // Pairs each name with its record's element name, to show that the kind of the subtask decides
    // the family of the record made for it.
    std::vector<std::wstring> subtaskRecords;
    for (const auto& record : Quests().GetSubTaskRecords())
        subtaskRecords.push_back(std::wstring(record->GetElementName()) + L" " + record->name);
    EXPECT_EQ(subtaskRecords, (std::vector<std::wstring>{
                                  L"SubTaskSimpleData harbour.docks.quay", L"SubTaskCountedData harbour.docks.ships",
                                  L"SubTaskIncrementalData harbour.walls.repair", L"SubTaskSimpleData fort.walls.gate",
                                  L"SubTaskSimpleData fort.walls.tower"}));
    EXPECT_EQ(Quests().GetRegisteredCount(), 5u);
    EXPECT_EQ(Quests().GetCriticalTotal(), 1u);
    EXPECT_TRUE(Objective(L"harbour").IsCritical());
    EXPECT_FALSE(Objective(L"fort").IsCritical());
    EXPECT_EQ(Objective(L"harbour").GetTaskMap().size(), 2u);
    EXPECT_EQ(Quests().GetObjectiveIndex().at(L"fort"), &Objective(L"fort"));
    // The requires entries were resolved by Init.
    const auto& needs = SubTask<RMQuestTestKinds::Simple>(L"fort.walls.tower").GetRequires();
    // An entry points at the very definition it names, on the level it names. The third gives an
    // objective alone, so its task stays null.
    EXPECT_EQ(needs[0].task, &Task(L"harbour.docks"));
    EXPECT_EQ(needs[1].subtask, &SubTask<RMQuestTestKinds::Incremental>(L"harbour.walls.repair"));
    EXPECT_EQ(needs[2].objective, &Objective(L"harbour"));
    EXPECT_EQ(needs[2].task, nullptr);
}

// A record named just walls fits the tasks of that name in both objectives. Each gets a record
// under its full name with the old values copied in, while the docks, whose name differs, get
// nothing from it.
TEST_F(RMQuestManagerTest, ShouldGiveTasksOfOneNameTheirOwnRecordsSeededFromAnOlderBareOne)
{
    LoadFixtures("<TaskData><name>walls</name><tracked>true</tracked><discovered>true</discovered></TaskData>");
    EXPECT_TRUE(TaskRecord(L"harbour.walls").tracked);
    EXPECT_TRUE(TaskRecord(L"fort.walls").tracked);
    EXPECT_TRUE(TaskRecord(L"walls").tracked) << "the older record stays as it was";
    EXPECT_FALSE(TaskRecord(L"harbour.docks").tracked);

    // Changing one of the two and finding the other unchanged shows that the values were copied
    // and are not shared.
    Task(L"fort.walls").SetTracked(false);
    EXPECT_FALSE(TaskRecord(L"fort.walls").tracked);
    EXPECT_TRUE(TaskRecord(L"harbour.walls").tracked);
}

TEST_F(RMQuestManagerTest, ShouldReplaceARecordOfAnotherFamilyAndKeepRecordsWithoutADefinition)
{
    // The first record has the name of a simple subtask but belongs to the counted family. The
    // other two name nothing that the loaded files define.
    LoadFixtures("<SubTaskCountedData><name>harbour.docks.quay</name><complete>true</complete>"
                 "<numcompleted>4</numcompleted></SubTaskCountedData>"
                 "<SubTaskSimpleData><name>gone.task.sub</name><accomplished>true</accomplished></SubTaskSimpleData>"
                 "<ObjectiveData><name>gone</name><discovered>true</discovered></ObjectiveData>");
    const auto& quay = SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay");
    ASSERT_NE(quay.GetRecord(), nullptr);
    EXPECT_STREQ(quay.GetRecord()->GetElementName(), L"SubTaskSimpleData");
    EXPECT_FALSE(quay.GetRecord()->complete) << "the other family's progress is not taken over";
    // The counted record came first in the loaded text. That another one now stands at the front
    // shows that the unsuitable record was taken out and not merely passed over. Loaded records
    // come before those made by linking.
    EXPECT_EQ(Quests().GetSubTaskRecords().front()->name, L"gone.task.sub");
    EXPECT_EQ(Quests().GetObjectiveRecords().front().name, L"gone");
}

// Link runs again after every load: each definition stays on the first record of its name, a
// record replaced for its family included, and records of names already held that a later load
// brings do not displace them.
TEST_F(RMQuestManagerTest, ShouldKeepEveryDefinitionOnTheFirstRecordOfItsNameAcrossLinksAndLoads)
{
    const std::vector<std::wstring> subtasks{L"harbour.docks.quay", L"harbour.docks.ships", L"harbour.walls.repair",
                                             L"fort.walls.gate", L"fort.walls.tower"};
    // Two rounds: one in which linking makes all the records, and one in which the quay's record
    // is first replaced because of its family.
    for (const std::string& records :
         {std::string(), std::string("<SubTaskCountedData><name>harbour.docks.quay</name></SubTaskCountedData>")})
    {
        SCOPED_TRACE(records);
        // Without this the second round would start with the records and definitions of the first.
        Quests().Clear();
        LoadFixtures(records);
        // The addresses are kept and not copies of the values, because the test asks whether a
        // definition still holds the same record. This also requires that adding records does not
        // move those already stored.
        const RMQuestObjectiveData* harbour = Objective(L"harbour").GetRecord();
        const RMQuestTaskData* walls = Task(L"fort.walls").GetRecord();
        std::vector<const RMQuestSubTaskData*> linked;
        // The base type is asked for because the five subtasks are of different kinds.
        for (const std::wstring& name : subtasks)
            linked.push_back(SubTask<RMQuestSubTask>(name).GetRecord());
        const size_t subtaskRecords = Quests().GetSubTaskRecords().size();

        Quests().Link();
        // Loads records and no objective files. Each one carries a flag that the held record does
        // not have, so a definition that changed over to a later record would be noticed by its
        // flag as well as by its address.
        Quests().Load(*QuestElement({}, "<ObjectiveData><name>harbour</name><discovered>true</discovered></ObjectiveData>"
                                        "<TaskData><name>fort.walls</name><tracked>true</tracked></TaskData>"
                                        "<SubTaskSimpleData><name>fort.walls.gate</name><complete>true</complete>"
                                        "</SubTaskSimpleData>"));
        EXPECT_EQ(harbour, Objective(L"harbour").GetRecord());
        EXPECT_FALSE(Objective(L"harbour").IsDiscovered());
        EXPECT_EQ(walls, Task(L"fort.walls").GetRecord());
        EXPECT_FALSE(Task(L"fort.walls").GetRecord()->tracked);
        for (size_t i = 0; i < subtasks.size(); ++i)
            EXPECT_EQ(linked[i], SubTask<RMQuestSubTask>(subtasks[i]).GetRecord()) << VX5ToNarrow(subtasks[i]);
        EXPECT_FALSE(SubTask<RMQuestSubTask>(L"fort.walls.gate").GetRecord()->complete);
        // The text above brings one subtask record, so the number rises by exactly one; a further
        // link must not make records for subtasks that have theirs.
        EXPECT_EQ(subtaskRecords + 1, Quests().GetSubTaskRecords().size()) << "the later record is kept, none made";
        EXPECT_EQ(5u, Quests().GetRegisteredCount()) << "no subtask entered twice";
    }
}

TEST_F(RMQuestManagerTest, ShouldSaveFileNamesAndRecordsOnlyAndReadThemBackUnchanged)
{
    std::ifstream in(TestDataFile("quests/saved.xml"));
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The saved file holds a placeholder of six characters where the path of the test data
    // belongs. It is replaced wherever it occurs, so that the objective files can be found on the
    // machine running the test.
    for (size_t at = saved.find("@DATA@"); at != std::string::npos; at = saved.find("@DATA@"))
        saved.replace(at, 6, TestDataDir().string());
    const VX5XMLTree fixture(std::string_view(saved), false);
    Quests().Load(fixture);
    ASSERT_EQ(Quests().GetObjectives().size(), 2u);
    EXPECT_EQ(Quests().GetCriticalCompleteScript(), L"resources/scripts/campaignend.gsc");

    VX5XMLTree written(L"quest");
    Quests().Save(written);
    // The fixture is written and parsed once more before it is compared, so that both sides have
    // been through the same writing and a difference in the file's layout does not count as a
    // difference in content.
    EXPECT_EQ(Text(written), Text(VX5XMLTree(std::string_view(Text(fixture)), false)));

    // A second round from what was just saved. Loading and saving again must give the same text,
    // otherwise a game would change a little with each save.
    Quests().Clear();
    Quests().Load(VX5XMLTree(std::string_view(Text(written)), false));
    VX5XMLTree again(L"quest");
    Quests().Save(again);
    EXPECT_EQ(Text(again), Text(written));
}

// The objective with the unknown region is loaded last, after two sound ones. The error names the
// objective and not the region, and the fort's link to its manager shows that a late failure does
// not undo earlier linking.
TEST_F(RMQuestManagerTest, ShouldWrapAMissingRegionInTheObjectivesInitialisationError)
{
    const std::wstring file =
        WriteObjective("lost.xml", "<o><name>lost</name><discoverregion>Nowhere</discoverregion></o>");
    EXPECT_EQ(ErrorOf([&] { LoadQuests({Fixture("harbour.xml"), Fixture("fort.xml"), file}); }),
              L"Objective lost not linked");
    EXPECT_EQ(Objective(L"fort").GetManager(), &Quests()) << "what was linked before stays linked";
}

// The harbour is loaded so that the objective and the task of the required name exist and the
// look-up fails at the subtask. Here the outer message does include the inner one, after a colon.
TEST_F(RMQuestManagerTest, ShouldWrapASubtaskWhoseRequiresNameNothingWithItsOwnMessage)
{
    const std::wstring file = WriteObjective(
        "needy.xml", "<o><name>needy</name><task><name>t</name><testsimple><name>s</name>"
                     "<requires>harbour.docks.nothing</requires></testsimple></task></o>");
    EXPECT_EQ(ErrorOf([&] { LoadQuests({Fixture("harbour.xml"), file}); }),
              L"Subtask needy.t.s not linked: Couldn't find subtask 'harbour.docks.nothing'.");
}

// Two subtasks of one name and two kinds in one task: the second must not take the record the
// first already holds.
TEST_F(RMQuestManagerTest, ShouldRefuseTwoSubtasksOfOneNameAndTwoKindsInATask)
{
    const std::wstring file = WriteObjective(
        "twins.xml", "<o><name>twins</name><task><name>t</name><testsimple><name>s</name></testsimple>"
                     "<testcounted><name>s</name></testcounted></task></o>");
    // The simple subtask is linked first and holds a record of its family. The counted one would
    // need another family under the same name, and replacing the record would take it from the
    // first, so linking is refused.
    EXPECT_EQ(ErrorOf([&] { LoadQuests({file}); }),
              L"Subtask twins.t.s not linked: Another subtask of another kind has the name 'twins.t.s'.");
}

// That the clear also forgets the quest log's selection is tested with the quest log.
TEST_F(RMQuestManagerTest, ShouldEmptyEverythingOnClear)
{
    LoadFixtures();
    // The index holds pointers to the objectives, so it has to be emptied together with them; the
    // same call also sets the number of registered subtasks back to zero.
    Quests().Clear();
    EXPECT_TRUE(Quests().GetObjectives().empty());
    EXPECT_TRUE(Quests().GetTaskRecords().empty());
    EXPECT_TRUE(Quests().GetSubTaskRecords().empty());
    EXPECT_TRUE(Quests().GetObjectiveIndex().empty());
    EXPECT_EQ(Quests().GetRegisteredCount(), 0u);
}

// The counters are still 0 after DiscoverAll, which marks things as discovered without considering
// them; the 1 below comes from ConsiderAll. The gate is left out although its own record is
// incomplete, because the tower has already finished their common task.
TEST_F(RMQuestManagerTest, ShouldConsiderOnlyDiscoveredSubtasksThatAreNotFinished)
{
    LoadFixtures();
    auto& quay = SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay");
    auto& gate = SubTask<RMQuestTestKinds::Simple>(L"fort.walls.gate");
    auto& tower = SubTask<RMQuestTestKinds::Simple>(L"fort.walls.tower");
    Quests().ConsiderAll();
    EXPECT_EQ(quay.considered, 0u) << "the objectives are not discovered";

    DiscoverAll(L"harbour");
    DiscoverAll(L"fort");
    tower.GetRecord()->complete = true;
    Quests().ConsiderAll();
    EXPECT_EQ(quay.considered, 1u);
    EXPECT_EQ(gate.considered, 0u) << "one complete subtask finishes the fort's task";
    EXPECT_EQ(tower.considered, 0u);
}

// Discover itself considers the subtasks of the objective. The second call finds it discovered
// already and does nothing, so the counter stays at 1.
TEST_F(RMQuestManagerTest, ShouldConsiderEverySubtaskOnceWhenAnObjectiveIsDiscovered)
{
    LoadFixtures();
    Objective(L"harbour").Discover();
    EXPECT_TRUE(Objective(L"harbour").IsDiscovered());
    EXPECT_EQ(SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay").considered, 1u);
    EXPECT_EQ(SubTask<RMQuestTestKinds::Counted>(L"harbour.docks.ships").considered, 1u);
    Objective(L"harbour").Discover();
    EXPECT_EQ(SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay").considered, 1u);
}

TEST_F(RMQuestManagerTest, ShouldDiscoverTheObjectiveAndTheTaskWhenATaskIsTracked)
{
    // The record has to come from the loaded text: one without the flag is read as undiscovered,
    // whereas a record made by linking would start discovered and leave nothing to test.
    LoadFixtures("<TaskData><name>fort.walls</name></TaskData>");
    const uint32_t updates = Quests().GetTrackerUpdateCount();
    Task(L"fort.walls").SetTracked(true);
    EXPECT_TRUE(TaskRecord(L"fort.walls").tracked);
    EXPECT_TRUE(TaskRecord(L"fort.walls").discovered);
    EXPECT_TRUE(Objective(L"fort").IsDiscovered());
    // Asks only that the tracker was told of a change, not how often, since discovering and
    // tracking may each announce one.
    EXPECT_GT(Quests().GetTrackerUpdateCount(), updates);
}

// A held subtask of its own objective whose record holds the given completion date.
// Each event's record of what reached the quests holds the latest entries only, however long the
// game: a battle's kills do not pile up.
TEST_F(RMQuestManagerTest, ShouldKeepOnlyTheLatestEventsItWasHanded)
{
    // Keeps all 300 objects alive to the end. The candidates are compared by address, and an
    // object freed early could hand its address to a later one and make a wrong entry look right.
    std::vector<std::unique_ptr<PlainCmdObject>> fallen;
    for (int i = 0; i < 300; ++i)
    {
        fallen.push_back(std::make_unique<PlainCmdObject>(App()));
        Quests().ConsiderKillSubTasks(fallen.back().get());
        Quests().ConsiderCreateUnitSubTasks(L"rome", "legion", i);
        Quests().ConsiderDiscoverSubTasks(L"region" + std::to_wstring(i));
        Quests().ConsiderCaptureSlavesSubTasks(nullptr);
    }
    const auto& kills = Quests().GetKillCandidates();
    // The two bounds leave the manager free to drop old entries one at a time or in blocks, as
    // long as at least the latest 64 remain and no more than 128 are held.
    ASSERT_GE(kills.size(), 64u);
    EXPECT_LE(kills.size(), 128u);
    // The latest, in the order they came.
    for (size_t back = 1; back <= kills.size(); ++back)
        ASSERT_EQ(fallen[fallen.size() - back].get(), kills[kills.size() - back]) << back;
    // Kills and created units were reported equally often, so equal sizes show that both lists are
    // cut by the same rule. The newest unit carries 299, the last value of the loop.
    EXPECT_EQ(kills.size(), Quests().GetUnitsCreated().size());
    EXPECT_EQ(299, Quests().GetUnitsCreated().back().points);
    EXPECT_EQ(L"region299", Quests().GetDiscoveredRegions().back());
    EXPECT_LE(Quests().GetCaptureCandidates().size(), 128u);
}

// Loads three discovered subtasks a, b and c in one task, each with one day to hold, and leaves
// them off the hold list so that a test can enter them with dates of its choice.
class RMQuestHoldListTest : public RMQuestFixture
{
protected:
    RMQuestHoldListTest()
    {
        std::string text = "<o><name>hold</name><task><name>t</name>";
        for (const char* name : {"a", "b", "c"})
            text += std::string("<testsimple><name>") + name + "</name><daystohold>1</daystohold></testsimple>";
        text += "</task></o>";
        LoadQuests({WriteObjective("hold.xml", text)});
        DiscoverAll(L"hold");
    }
    // Writes the flag and the date straight into the subtask but does not enter it in the list;
    // that is left to AddHeldSubTask, which sorts by the date set here.
    RMQuestTestKinds::Simple& Held(const wchar_t* name, float date) const
    {
        auto& subtask = SubTask<RMQuestTestKinds::Simple>(std::wstring(L"hold.t.") + name);
        subtask.SetAccomplished(true);
        subtask.GetRecord()->completiondate = date;
        return subtask;
    }
    std::vector<std::wstring> HeldNames() const
    {
        std::vector<std::wstring> names;
        for (const RMQuestSubTask* subtask : Quests().GetHoldList())
            names.push_back(subtask->GetName());
        return names;
    }
};

// Dates 5, 3 and 5 give b, a, c: the earliest leads, and c goes behind a because it came later
// with the same date. Entering b again with date 6 moves it to the end and does not add a second
// entry.
TEST_F(RMQuestHoldListTest, ShouldKeepTheListInDateOrderWithEqualDatesInArrivalOrder)
{
    Quests().AddHeldSubTask(&Held(L"a", 5.0f));
    Quests().AddHeldSubTask(&Held(L"b", 3.0f));
    Quests().AddHeldSubTask(&Held(L"c", 5.0f));
    EXPECT_EQ(HeldNames(), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    Quests().AddHeldSubTask(&Held(L"b", 6.0f));
    EXPECT_EQ(HeldNames(), (std::vector<std::wstring>{L"a", L"c", L"b"})) << "a subtask holds once";
}

// Removal sets the date back to 0, so the interrupted hold leaves no trace in the record. Removing
// a subtask that is no longer in the list is allowed and changes nothing.
TEST_F(RMQuestHoldListTest, ShouldResetTheDateOfARemovedSubtaskThatIsNotFinished)
{
    auto& a = Held(L"a", 5.0f);
    Quests().AddHeldSubTask(&a);
    Quests().RemoveHeldSubTask(&a);
    EXPECT_TRUE(Quests().GetHoldList().empty());
    EXPECT_EQ(a.GetRecord()->completiondate, 0.0f);
    Quests().RemoveHeldSubTask(&a);
    EXPECT_TRUE(Quests().GetHoldList().empty());
}

// Today is day 1 and the holds end on day 9, so no evaluation finishes a subtask and the list
// stays as it is. The logged calls are therefore attempts, one a frame, and the fourth frame
// begins again with a.
TEST_F(RMQuestHoldListTest, ShouldEvaluateOneHeldSubtaskPerFrameEachInTurn)
{
    const RMEntityGameScene scene(App());
    SetToday(1.0f);
    for (const wchar_t* name : {L"a", L"b", L"c"})
        Quests().AddHeldSubTask(&Held(name, 9.0f));
    Calls().clear();
    for (int frame = 0; frame < 4; ++frame)
        Quests().Think(16.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"complete hold.t.a", "complete hold.t.b", "complete hold.t.c",
                                                 "complete hold.t.a"}));
}

TEST_F(RMQuestHoldListTest, ShouldLetASubtaskLeaveTheListWhileItIsEvaluated)
{
    const RMEntityGameScene scene(App());
    SetToday(1.0f);
    auto& a = Held(L"a", 9.0f);
    auto& b = Held(L"b", 9.5f);
    Quests().AddHeldSubTask(&a);
    Quests().AddHeldSubTask(&b);
    // Only the condition is withdrawn here; a stays in the list until the next frame evaluates it.
    a.SetAccomplished(false);
    Calls().clear();
    // The first frame evaluates a, which drops out. The second must take b, which has moved into
    // its place, and not skip it. The third takes b again as the only one left.
    Quests().Think(16.0f);
    Quests().Think(16.0f);
    Quests().Think(16.0f);
    EXPECT_EQ(HeldNames(), std::vector<std::wstring>{L"b"});
    EXPECT_EQ(a.GetRecord()->completiondate, 0.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"complete hold.t.a", "complete hold.t.b", "complete hold.t.b"}));
}

TEST_F(RMQuestHoldListTest, ShouldDoNothingWithoutAGameScene)
{
    Quests().AddHeldSubTask(&Held(L"a", 0.5f));
    Calls().clear();
    Quests().Think(16.0f);
    EXPECT_TRUE(Calls().empty());
    // The frame is not even counted, so the step ends before it does any of its work.
    EXPECT_EQ(Quests().GetThinkCount(), 0u);
}

TEST_F(RMQuestHoldListTest, ShouldPutASubtaskThatWasHoldingBackIntoTheListOnLoad)
{
    std::string text = "<o><name>again</name><task><name>t</name><testsimple><name>a</name><daystohold>2</daystohold>"
                       "</testsimple><testsimple><name>b</name><daystohold>2</daystohold></testsimple></task></o>";
    // Clears away the objective loaded by the fixture's constructor, whose subtasks would
    // otherwise stay registered beside the new ones.
    Quests().Clear();
    LoadQuests({WriteObjective("again.xml", text)},
               "<SubTaskSimpleData><name>again.t.a</name><completiondate>4.5</completiondate>"
               "<accomplished>true</accomplished></SubTaskSimpleData>"
               "<SubTaskSimpleData><name>again.t.b</name><complete>true</complete>"
               "<accomplished>true</accomplished></SubTaskSimpleData>");
    // The record of a has a date but is not complete, which marks a hold in progress, so loading
    // has to put it back in the list. The record of b is complete and has nothing left to wait
    // for.
    EXPECT_EQ(HeldNames(), std::vector<std::wstring>{L"a"});
}
} // namespace
