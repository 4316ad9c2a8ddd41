// RMQuestTestSupport: small subtask and reward kinds of each family, objective fixtures and a game with quests, for the quest tests.
#pragma once

#include "game/RMCmdObjectTestSupport.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestReward.h"
#include "game/quests/RMQuestSubTaskCounted.h"
#include "game/quests/RMQuestSubTaskCountedMultiMatch.h"
#include "game/quests/RMQuestSubTaskIncremental.h"
#include "game/quests/RMQuestSubTaskSimple.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioDocument.h"
#include "support/TestPaths.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace RMQuestTestKinds
{
// What the test kinds did, in order.
inline std::vector<std::string>& Calls()
{
    // A static inside an inline function is one list for the whole program, however many test
    // sources include this header. It outlives each test, so the fixture's constructor empties it.
    static std::vector<std::string> calls;
    return calls;
}

// A simple subtask that counts its considerations; with "accomplishonconsider" it reaches its goal
// when asked.
class Simple : public RMQuestSubTaskSimple
{
public:
    void Consider() override
    {
        // The call is noted before the goal is set, so a subtask that accomplishes itself leaves
        // "consider o.t.s" ahead of "complete o.t.s" in the list.
        ++considered;
        Calls().push_back("consider " + VX5ToNarrow(GetFullName()));
        if (accomplishOnConsider)
            Accomplish(true);
    }
    void Complete() override
    {
        // Each run of the check is noted, whether or not the base class then finds the subtask
        // complete.
        Calls().push_back("complete " + VX5ToNarrow(GetFullName()));
        RMQuestSubTaskSimple::Complete();
    }
    void Load(const VX5XMLTree& element) override
    {
        RMQuestSubTaskSimple::Load(element);
        RMScenarioDocument::LoadValue(L"accomplishonconsider", accomplishOnConsider, false, element);
    }
    // Sets the goal and runs the completion check, as the kinds do.
    void Accomplish(bool accomplished)
    {
        // The flag goes first, because the check started by Complete has to see the new value.
        GetData().accomplished = accomplished;
        Complete();
    }
    // Changes the flag without running the check, for tests in which something else is to start
    // it.
    void SetAccomplished(bool accomplished) { GetData().accomplished = accomplished; }

    uint32_t considered = 0;
    bool accomplishOnConsider = false;
};

// Its Consider only counts the calls and leaves the number done alone, so that number changes
// through Count.
class Counted : public RMQuestSubTaskCounted
{
public:
    void Consider() override { ++considered; }
    void Count(uint32_t count)
    {
        // The count replaces the old one and is not added to it: Count(2) followed by Count(3)
        // leaves 3. The check runs after each call.
        GetData().numcompleted = count;
        Complete();
    }

    uint32_t considered = 0;
};

class Incremental : public RMQuestSubTaskIncremental
{
public:
    // Unlike Counted::Count this does not run Complete, so the new progress has no effect on
    // completion until the caller has the subtask checked.
    void SetProgress(float progress) { GetData().progress = progress; }
};

// A reward that notes its grant; with "fails" it raises after noting it.
class Reward : public RMQuestReward
{
public:
    void Grant(RMQuestTask& task) override
    {
        // Noted before the throw, so a test can see that a failing reward was tried and where it
        // came in the order of calls.
        Calls().push_back("reward " + label + " of " + VX5ToNarrow(task.GetFullName()));
        if (fails)
            VX5_THROW(VX5Exception, "the reward could not be granted");
    }
    void Load(const VX5XMLTree& element) override
    {
        // The base class reads its own keys from the same element first; a missing "fails" key
        // leaves the reward one that succeeds.
        RMQuestReward::Load(element);
        RMScenarioDocument::LoadValue(L"label", label, std::string(), element);
        RMScenarioDocument::LoadValue(L"fails", fails, false, element);
    }

    std::string label;
    bool fails = false;
};

// Ties element names in a task's mark-up to factories that make a new object for each element. It
// must run before quests are loaded that use these names. The fixture calls it for each test, so
// entering the same name again has to be harmless.
inline void Register()
{
    RMQuestTask::RegisterSubTaskKind(L"testsimple", [] { return std::make_unique<Simple>(); });
    RMQuestTask::RegisterSubTaskKind(L"testcounted", [] { return std::make_unique<Counted>(); });
    RMQuestTask::RegisterSubTaskKind(L"testincremental", [] { return std::make_unique<Incremental>(); });
    // This one is the game's own class under a test name, as it needs no additions.
    RMQuestTask::RegisterSubTaskKind(L"testmultimatch", [] { return std::make_unique<RMQuestSubTaskCountedMultiMatch>(); });
    RMQuestTask::RegisterRewardKind(L"testreward", [] { return std::make_unique<Reward>(); });
}
} // namespace RMQuestTestKinds

/*
 A running game (of the base fixture; RMQuestFixture's is RMCmdObjectFixture's, with the factions
 "red" the player's, "blue" and "green"), the quest strings in
 the game's table and the test kinds entered. Objective fixtures come from tests/data/quests;
 WriteObjective writes one of a test's own into a folder that goes with the fixture.
*/
template <class Base> class RMQuestFixtureOn : public Base
{
protected:
    // One string table, joined by the compiler from the pieces. Tests compare messages with these
    // texts, so a change here can break them: SubtaskInitError with objective o, task t and
    // subtask s becomes "Subtask o.t.s not linked: " and the kind's message.
    static constexpr const char* Strings =
        "%%LANGUAGE=en\n"
        "%%NAME=Strings::ObjectiveSerializeError\n%%STRING=Objective '%NAME%' unreadable: %ERROR%\n"
        "%%NAME=Strings::TaskSerializeError\n%%STRING=Task '%NAME%' unreadable: %ERROR%\n"
        "%%NAME=Strings::ObjectiveInitError\n%%STRING=Objective %OBJ% not linked\n"
        "%%NAME=Strings::TaskInitError\n%%STRING=Task %OBJ%.%TASK% not linked\n"
        "%%NAME=Strings::SubtaskInitError\n%%STRING=Subtask %OBJ%.%TASK%.%SUBTASK% not linked: %MSG%\n"
        "%%NAME=Strings::QuestDone\n%%STRING=Done\n"
        "%%NAME=Strings::QuestHelp\n%%STRING=Help\n"
        "%%NAME=Strings::QuestOptional\n%%STRING=Optional\n"
        "%%NAME=Strings::QuestOptionalHelp\n%%STRING=Optional, help\n"
        "%%NAME=Quendral_Objective_Complete\n%%STRING=<p><b id=\"completed\">?</b> of <b id=\"total\">?</b></p>\n"
        "%%NAME=MessageLogQuendralObjectiveComplete\n%%STRING=<p>Objective <b id=\"completed\"/>/<b id=\"total\"/></p>\n"
        "%%NAME=Num::4574\n%%STRING=A multi-match subtask needs a tag or a faction.\n"
        "%%NAME=Status::Days\n%%STRING=<p><i id=\"done\">x</i> <b id=\"days\">x</b>/<b id=\"totaldays\">x</b> "
        "<a id=\"script\">why</a></p>\n"
        "%%NAME=Status::NoDone\n%%STRING=<p><a id=\"script\">why</a></p>\n"
        "%%NAME=Status::Counted\n%%STRING=<p><b id=\"completed\"/>/<b id=\"total\"/></p>\n"
        "%%NAME=Status::Progress\n%%STRING=<p><b id=\"progress\"/></p>\n"
        "%%NAME=Objectives::Harbour\n%%STRING=The harbour\n";

    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // within one process share the path, which works because they run in turn and each removes the
    // folder at its end.
    RMQuestFixtureOn() : m_folder(std::filesystem::temp_directory_path() / ("quests-" + std::to_string(::getpid())))
    {
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("queststrings.str", Strings, "en");
        RMQuestTestKinds::Register();
        RMQuestTestKinds::Calls().clear();
        std::filesystem::create_directories(m_folder);
        auto coast = std::make_unique<RMMapRegion>();
        coast->name = "Coast";
        coast->wideName = L"Coast";
        // The members of a base that depends on a template parameter are not found by their bare
        // names, hence the this-> before Game and App throughout this class.
        this->Game().GetMapRegions().push_back(std::move(coast));
    }
    ~RMQuestFixtureOn() override
    {
        // The regions give up their objectives before the manager clears its quests, so none keeps
        // an entry for an objective that is gone. The game belongs to the base fixture, which is
        // destroyed after this body, so it is still there to be used.
        for (const auto& region : this->Game().GetMapRegions())
            region->objectives.clear();
        Quests().Clear();
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    RMQuestManager& Quests() const { return this->Game().GetQuestManager(); }

    static std::wstring Fixture(const char* name)
    {
        return VX5ToWide(TestDataFile("quests/") + name);
    }
    // Writes an objective file of the test's own; answers its path.
    std::wstring WriteObjective(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = m_folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the path is returned. A file of the same name is
        // overwritten.
        std::ofstream(path) << text;
        return VX5ToWide(path.string());
    }
    // A "quest" element naming the files, followed by the records given as mark-up.
    static std::unique_ptr<VX5XMLTree> QuestElement(const std::vector<std::wstring>& files,
                                                    const std::string& records = std::string())
    {
        // Paths and records are put in as they are, without escaping, so the records must be
        // well-formed mark-up and a path must not hold characters such as & or <.
        std::string text = "<quest>";
        for (const std::wstring& file : files)
            text += "<ObjectiveFile>" + VX5ToNarrow(file) + "</ObjectiveFile>";
        text += records + "</quest>";
        return std::make_unique<VX5XMLTree>(std::string_view(text), false);
    }
    void LoadQuests(const std::vector<std::wstring>& files, const std::string& records = std::string()) const
    {
        // The element lives only until this statement ends, just long enough for Load to read it.
        Quests().Load(*QuestElement(files, records));
    }
    // The harbour and fort fixtures, with the given records.
    void LoadFixtures(const std::string& records = std::string()) const
    {
        LoadQuests({Fixture("harbour.xml"), Fixture("fort.xml")}, records);
    }

    // Finds a subtask by its full name, such as "o.t.s", and gives it as the kind the test asks
    // for. If it is of another kind, the cast to a reference throws std::bad_cast.
    template <class Kind> Kind& SubTask(const std::wstring& name) const
    {
        RMQuestObjective* objective = nullptr;
        RMQuestTask* task = nullptr;
        RMQuestSubTask* subtask = nullptr;
        Quests().FindSubTask(name, objective, task, subtask);
        EXPECT_NE(subtask, nullptr) << VX5ToNarrow(name);
        return dynamic_cast<Kind&>(*subtask);
    }
    RMQuestTask& Task(const std::wstring& name) const
    {
        RMQuestObjective* objective = nullptr;
        RMQuestTask* task = nullptr;
        Quests().FindTask(name, objective, task);
        EXPECT_NE(task, nullptr) << VX5ToNarrow(name);
        return *task;
    }
    RMQuestObjective& Objective(const std::wstring& name) const { return *Quests().FindObjective(name); }
    // Discovers the objective and every task record of it.
    void DiscoverAll(const std::wstring& objective) const
    {
        // The flags are set straight in the records, which therefore must exist already, so the
        // quests have to be loaded first. Nothing is considered here; a test that wants the
        // subtasks looked at calls ConsiderAll afterwards.
        Objective(objective).GetRecord()->discovered = true;
        for (const auto& task : Objective(objective).GetTasks())
            task->GetRecord()->discovered = true;
    }
    // Only moves the clock; subtasks that wait for a date notice it when they are next considered.
    void SetToday(float day) const { this->Game().GetGameTime().SetDay(day); }
    // The names of the running scripts, in order.
    std::vector<std::wstring> ScriptNames() const
    {
        // The names are copied out, so the list stays valid for comparison after the scripts have
        // ended.
        std::vector<std::wstring> names;
        for (const auto& script : this->App()->GetScriptManager().GetScripts())
            names.push_back(script->GetName());
        return names;
    }
    static std::wstring ErrorOf(const std::function<void()>& action) { return ThrownMessage(action); }

    std::filesystem::path m_folder;
};

using RMQuestFixture = RMQuestFixtureOn<RMCmdObjectFixture>;
