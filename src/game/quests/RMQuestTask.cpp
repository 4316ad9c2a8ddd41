// RMQuestTask: the task element, the kind tables, completeness, discovery, tracking and the completion steps.
#include "game/quests/RMQuestTask.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestRewardCapture.h"
#include "game/quests/RMQuestRewardCargo.h"
#include "game/quests/RMQuestRewardEscort.h"
#include "game/quests/RMQuestRewardExpand.h"
#include "game/quests/RMQuestRewardGeneral.h"
#include "game/quests/RMQuestRewardGold.h"
#include "game/quests/RMQuestRewardMigrants.h"
#include "game/quests/RMQuestRewardObjective.h"
#include "game/quests/RMQuestRewardPreventRebellion.h"
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/quests/RMQuestSubTaskCapture.h"
#include "game/quests/RMQuestSubTaskCaptureAllCities.h"
#include "game/quests/RMQuestSubTaskCaptureSlaves.h"
#include "game/quests/RMQuestSubTaskContainer.h"
#include "game/quests/RMQuestSubTaskCreateTradeRoute.h"
#include "game/quests/RMQuestSubTaskCreateUnit.h"
#include "game/quests/RMQuestSubTaskDiscover.h"
#include "game/quests/RMQuestSubTaskEngage.h"
#include "game/quests/RMQuestSubTaskGarrison.h"
#include "game/quests/RMQuestSubTaskGetCargo.h"
#include "game/quests/RMQuestSubTaskKill.h"
#include "game/quests/RMQuestSubTaskMerge.h"
#include "game/quests/RMQuestSubTaskPressurePlate.h"
#include "game/quests/RMQuestSubTaskSettle.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <exception>
#include <map>
#include <string>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

namespace
{
// How long the critical-task caption shows, in seconds, and the message-log kind of its entry.
constexpr double CriticalCaptionSeconds = 8.0;
constexpr uint32_t CriticalLogKind = 6;
// The tutorial tip that explains the objectives.
constexpr uint32_t ObjectivesTip = 20;

// Each call of the returned maker builds a new subtask, so no two tasks share one.
template <class Kind> RMQuestTask::SubTaskMaker MakerOf()
{
    return [] { return std::make_unique<Kind>(); };
}

// The element names of the kinds; an entry without a maker is a kind not built yet.
std::map<std::wstring, RMQuestTask::SubTaskMaker>& SubTaskKinds()
{
    // A local static is built on the first call, so a kind registered while other files' globals
    // are still being set up finds a finished table.
    static std::map<std::wstring, RMQuestTask::SubTaskMaker> kinds = {
        {L"capture", MakerOf<RMQuestSubTaskCapture>()},
        {L"captureallcities", MakerOf<RMQuestSubTaskCaptureAllCities>()},
        {L"build", MakerOf<RMQuestSubTaskBuild>()},
        {L"merge", MakerOf<RMQuestSubTaskMerge>()},
        {L"discover", MakerOf<RMQuestSubTaskDiscover>()},
        {L"captureslaves", MakerOf<RMQuestSubTaskCaptureSlaves>()},
        {L"createunit", MakerOf<RMQuestSubTaskCreateUnit>()},
        {L"settle", MakerOf<RMQuestSubTaskSettle>()},
        {L"garrison", MakerOf<RMQuestSubTaskGarrison>()},
        {L"getcargo", MakerOf<RMQuestSubTaskGetCargo>()},
        {L"container", MakerOf<RMQuestSubTaskContainer>()},
        {L"pressureplate", MakerOf<RMQuestSubTaskPressurePlate>()},
        {L"kill", MakerOf<RMQuestSubTaskKill>()},
        {L"engage", MakerOf<RMQuestSubTaskEngage>()},
        {L"createtraderoute", MakerOf<RMQuestSubTaskCreateTradeRoute>()}};
    return kinds;
}

template <class Kind> RMQuestTask::RewardMaker RewardMakerOf()
{
    return [] { return std::make_unique<Kind>(); };
}

// Works as the subtask table does. Keep the names of the two tables apart: LoadChildren searches
// both, and a name in both would be loaded once as a subtask and once as a reward.
std::map<std::wstring, RMQuestTask::RewardMaker>& RewardKinds()
{
    static std::map<std::wstring, RMQuestTask::RewardMaker> kinds = {
        {L"reward", RewardMakerOf<RMQuestReward>()},
        {L"rewardgold", RewardMakerOf<RMQuestRewardGold>()},
        {L"rewardgeneral", RewardMakerOf<RMQuestRewardGeneral>()},
        {L"rewardescort", RewardMakerOf<RMQuestRewardEscort>()},
        {L"rewardexpand", RewardMakerOf<RMQuestRewardExpand>()},
        {L"rewardobjective", RewardMakerOf<RMQuestRewardObjective>()},
        {L"rewardcargo", RewardMakerOf<RMQuestRewardCargo>()},
        {L"rewardmigrants", RewardMakerOf<RMQuestRewardMigrants>()},
        {L"rewardpreventrebellion", RewardMakerOf<RMQuestRewardPreventRebellion>()},
        {L"rewardcapture", RewardMakerOf<RMQuestRewardCapture>()}};
    return kinds;
}

const VX5Language& GameTable()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The member holds an index into the game's string table while the file holds a key. CheckComplete
// takes index 0 to mean that there is no text.
void LoadKey(const wchar_t* key, uint32_t& index, const VX5XMLTree& element)
{
    VX5StringTableKeySerializer(GameTable(), index).LoadChildren(key, element);
}

void SaveKey(const wchar_t* key, uint32_t index, VX5XMLTree& element)
{
    VX5StringTableKeySerializer(GameTable(), index).SaveChild(key, element);
}

// Logs instead of throwing, so an element without a maker costs the task that one element and not
// the whole load.
void NoteKindNotBuilt(const std::wstring& element)
{
    VX5WriteLog("Quest element kind not available, skipped: " + VX5ToNarrow(element));
}
} // namespace

// Destroying the owned subtasks needs their complete type, which the includes of this file
// provide.
RMQuestTask::~RMQuestTask() = default;

// Replaces the maker of an element already in the table and affects only tasks loaded afterwards.
// An empty maker leaves the element known but makes LoadChildren skip it.
void RMQuestTask::RegisterSubTaskKind(const std::wstring& element, SubTaskMaker maker)
{
    SubTaskKinds()[element] = std::move(maker);
}

void RMQuestTask::RegisterRewardKind(const std::wstring& element, RewardMaker maker)
{
    RewardKinds()[element] = std::move(maker);
}

// Also true for an element whose maker is empty: it tells whether the name is known, not whether a
// subtask can be built from it.
bool RMQuestTask::IsSubTaskElement(const std::wstring& element)
{
    return SubTaskKinds().count(element) != 0;
}

bool RMQuestTask::IsRewardElement(const std::wstring& element)
{
    return RewardKinds().count(element) != 0;
}

// Objective "North" and task "Fort" give "North.Fort"; a task without an objective gives ".Fort".
// Error texts and script names use this form.
std::wstring RMQuestTask::GetFullName() const
{
    return (m_objective != nullptr ? m_objective->GetName() : std::wstring()) + L"." + m_name;
}

// Wraps any standard exception in one that names the task. LoadChildren reads the name before the
// other keys, so an error in a later key or in a subtask can be traced to its task.
void RMQuestTask::Load(const VX5XMLTree& element)
{
    try
    {
        LoadChildren(element);
    }
    catch (const std::exception& error)
    {
        VX5_THROW(VX5Exception, RMQuestTexts::Format("Strings::TaskSerializeError",
                                                     L"Error reading task '%NAME%': %ERROR%",
                                                     {{L"%NAME%", m_name}, {L"%ERROR%", VX5WidenBytes(error.what())}}));
    }
}

void RMQuestTask::LoadChildren(const VX5XMLTree& element)
{
    // A second load replaces the old content instead of adding to it. The element lists run
    // parallel to the object lists: entry i of one is the file name of entry i of the other, and
    // Save depends on that pairing.
    m_subtasks.clear();
    m_rewards.clear();
    m_subtaskElements.clear();
    m_rewardElements.clear();
    LoadValue(L"name", m_name, std::wstring(), element);
    LoadKey(L"title", m_title, element);
    LoadKey(L"description", m_description, element);
    LoadKey(L"completemessage", m_completemessage, element);
    LoadValue(L"scriptinit", m_scriptinit, std::wstring(), element);
    LoadValue(L"scriptcompleted", m_scriptcompleted, std::wstring(), element);
    LoadValue(L"critical", m_critical, false, element);
    LoadValue(L"minsubtaskstocomplete", m_minsubtaskstocomplete, 0u, element);
    // Subtasks are gathered in a first pass and rewards in a second, each in file order. Child
    // elements found in neither table are passed over without a log entry.
    for (const VX5XMLElement* node : element.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr)
            continue;
        const std::wstring& name = child->GetName();
        if (const auto kind = SubTaskKinds().find(name); kind != SubTaskKinds().end())
        {
            if (!kind->second)
            {
                NoteKindNotBuilt(name);
                // Nothing is added to either list, so a later Save does not write this element
                // back.
                continue;
            }
            std::unique_ptr<RMQuestSubTask> subtask = kind->second();
            // Loading comes before both additions, so a subtask that throws here leaves the two
            // lists equal in length.
            subtask->Load(*child);
            m_subtasks.push_back(std::move(subtask));
            m_subtaskElements.push_back(name);
        }
    }
    for (const VX5XMLElement* node : element.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr)
            continue;
        const std::wstring& name = child->GetName();
        if (const auto kind = RewardKinds().find(name); kind != RewardKinds().end())
        {
            if (!kind->second)
            {
                NoteKindNotBuilt(name);
                continue;
            }
            std::shared_ptr<RMQuestReward> reward = kind->second();
            reward->Load(*child);
            m_rewards.push_back(std::move(reward));
            m_rewardElements.push_back(name);
        }
    }
}

void RMQuestTask::Save(VX5XMLTree& element) const
{
    try
    {
        // The name goes straight through its serializer, with no default value involved. Binding
        // takes a modifiable reference even for writing, hence the cast.
        VX5Serializer<std::wstring>().Bind(const_cast<std::wstring&>(m_name))->SaveChild(L"name", element);
        SaveKey(L"title", m_title, element);
        SaveKey(L"description", m_description, element);
        SaveKey(L"completemessage", m_completemessage, element);
        SaveValue(L"scriptinit", m_scriptinit, std::wstring(), element);
        SaveValue(L"scriptcompleted", m_scriptcompleted, std::wstring(), element);
        SaveValue(L"critical", m_critical, false, element);
        SaveValue(L"minsubtaskstocomplete", m_minsubtaskstocomplete, 0u, element);
        // Each child gets the element name it was loaded under. All subtasks are written before
        // the rewards, so a file that mixed them comes back grouped.
        for (size_t i = 0; i < m_subtasks.size(); ++i)
            m_subtasks[i]->Save(RMScenarioDocument::AddElement(m_subtaskElements[i].c_str(), element));
        for (size_t i = 0; i < m_rewards.size(); ++i)
            m_rewards[i]->Save(RMScenarioDocument::AddElement(m_rewardElements[i].c_str(), element));
    }
    catch (const std::exception& error)
    {
        VX5_THROW(VX5Exception, RMQuestTexts::Format("Strings::TaskSerializeError",
                                                     L"Error reading task '%NAME%': %ERROR%",
                                                     {{L"%NAME%", m_name}, {L"%ERROR%", VX5WidenBytes(error.what())}}));
    }
}

// Goes by the complete flag stored in each subtask's record and does not ask the subtask's own
// IsComplete. With a minimum of 2 and three subtasks, any two are enough, optional ones included.
// With a minimum of 0, every subtask that is not optional must be complete, so a task with only
// optional subtasks is complete from the start.
bool RMQuestTask::IsComplete() const
{
    // A task without subtasks is complete unless it asks for a minimum, which nothing could ever
    // meet.
    if (m_subtasks.empty())
        return m_minsubtaskstocomplete == 0;
    uint32_t completed = 0;
    bool requiredIncomplete = false;
    for (const std::unique_ptr<RMQuestSubTask>& subtask : m_subtasks)
    {
        const RMQuestSubTaskData* record = subtask->GetRecord();
        // A subtask that has no record yet counts as incomplete.
        if (record != nullptr && record->complete)
            ++completed;
        else if (!subtask->IsOptional())
            requiredIncomplete = true;
    }
    if (m_minsubtaskstocomplete != 0)
        return completed >= m_minsubtaskstocomplete;
    return !requiredIncomplete;
}

void RMQuestTask::Discover()
{
    if (m_record == nullptr || m_record->discovered)
        return;
    // Set before the loop for two reasons: a subtask may refuse to act while its task is
    // undiscovered, as the kill kind does, and a nested call to Discover must return at once
    // instead of considering everything again.
    m_record->discovered = true;
    // By index: a subtask's Consider may complete it and set off discoveries elsewhere.
    for (size_t i = 0; i < m_subtasks.size(); ++i)
        m_subtasks[i]->Consider();
}

// Discovers the objective and the task whichever way the flag is set. CheckComplete passes false,
// so a task completed before anyone discovered it becomes discovered on the way.
void RMQuestTask::SetTracked(bool tracked)
{
    if (m_record != nullptr)
        m_record->tracked = tracked;
    RMQuestManager* manager = m_objective != nullptr ? m_objective->GetManager() : nullptr;
    if (manager != nullptr)
        manager->UpdateTracker();
    if (m_objective != nullptr && !m_objective->IsDiscovered())
        m_objective->Discover();
    // Tested after the objective's discovery, so a task discovered during that call is not
    // discovered again.
    if (m_record != nullptr && !m_record->discovered)
        Discover();
}

// Runs the consequences of completion in a fixed order: tracking off, message, rewards, script,
// critical steps, then the objective. The task must have an objective with a manager by now, as
// both are dereferenced without a test.
void RMQuestTask::CheckComplete()
{
    if (!IsComplete())
        return;
    RMQuestManager& manager = *m_objective->GetManager();
    SetTracked(false);
    const std::wstring name = GetFullName();
    if (m_completemessage != 0)
        manager.RunCompletionStep(L"completion message of " + name,
                                  [this, &manager]() { manager.PostObjectiveComplete(m_objective, this); });
    // A copy of the list: a reward may change what the task holds no more than the game around it,
    // but the shared pointers keep each reward alive while it is granted.
    const RewardList rewards = m_rewards;
    // The steps capture the name, the reward list and other locals by reference, so they are valid
    // only while this function runs and must not be stored for later. Labels count from 1: index 0
    // is "reward 1".
    for (size_t i = 0; i < rewards.size(); ++i)
        manager.RunCompletionStep(L"reward " + std::to_wstring(i + 1) + L" of " + name,
                                  [this, &rewards, i]() { rewards[i]->Grant(*this); });
    if (!m_scriptcompleted.empty())
        manager.RunCompletionStep(L"completion script of " + name, [this, &manager, &name]() {
            // For task "North.Fort" the script runs under the name "North.Fort@complete", distinct
            // from the "@init" name used by Init.
            manager.RunScript(m_scriptcompleted, name + L"@complete");
        });
    if (m_critical)
    {
        // The closing script is checked before the messages, which read the critical counts only
        // when their own step runs.
        manager.RunCompletionStep(L"closing script", [&manager]() { manager.CheckCriticalCompletion(); });
        manager.RunCompletionStep(L"critical messages of " + name, [this]() { PostCriticalMessages(); });
    }
    // Comes last, so the objective checks itself only after this task's message, rewards and
    // scripts have had their turn.
    m_objective->CheckComplete();
}

// Reports progress over the critical tasks in a caption and in the message log, then shows a tip.
// Without a scene the first two are skipped, but the tip still needs only a game.
void RMQuestTask::PostCriticalMessages() const
{
    RMQuestManager& manager = *m_objective->GetManager();
    RMGame* game = manager.GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    const std::wstring completed = std::to_wstring(manager.GetCriticalComplete());
    const std::wstring total = std::to_wstring(manager.GetCriticalTotal());
    // Builds a new text on each call, because the log entry takes ownership of its tree while the
    // caption is only lent one for the call.
    const auto filled = [&completed, &total](const char* name) {
        std::unique_ptr<VX5XMLTree> text = RMQuestTexts::Markup(name);
        RMQuestTexts::SetPlaceholderText(*text, L"completed", completed);
        RMQuestTexts::SetPlaceholderText(*text, L"total", total);
        return text;
    };
    if (scene != nullptr)
    {
        scene->GetCaptionManager().QueueCaption(*filled("Quendral_Objective_Complete"), CriticalCaptionSeconds);
        scene->AddLogMessage(filled("MessageLogQuendralObjectiveComplete"), CriticalLogKind, false);
    }
    if (game != nullptr)
        game->GetTips().ShowTip(ObjectivesTip);
}

// Runs the task's opening script, if it has one. A task not yet tied to an objective and manager
// has nothing to run it with, and returns quietly.
void RMQuestTask::Init()
{
    if (m_scriptinit.empty() || m_objective == nullptr || m_objective->GetManager() == nullptr)
        return;
    m_objective->GetManager()->RunScript(m_scriptinit, GetFullName() + L"@init");
}
