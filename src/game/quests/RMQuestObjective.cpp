// RMQuestObjective: the objective file, completeness, discovery, the completion steps and the first initialisation.
#include "game/quests/RMQuestObjective.h"

#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <exception>

using RMScenarioDocument::LoadValue;

namespace
{
void LoadKey(const wchar_t* key, uint32_t& index, const VX5XMLTree& element)
{
    // The index is bound to the game's string table. Save writes the completion message through
    // the same table, so the key read here and the key written there match.
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), index).LoadChildren(key, element);
}
} // namespace

// Frees the tasks and the marker, which are held by unique pointers. The record, the manager, the
// grid cell and the task map's entries are plain pointers and are left alone.
RMQuestObjective::~RMQuestObjective() = default;

void RMQuestObjective::Load(const VX5XMLTree& element)
{
    try
    {
        LoadDefinition(element);
    }
    catch (const std::exception& error)
    {
        // The name is known only once the file has been opened and its "name" read, so an earlier
        // failure in a new objective is reported with an empty name.
        VX5_THROW(VX5Exception,
                  RMQuestTexts::Format("Strings::ObjectiveSerializeError", L"Error reading objective '%NAME%': %ERROR%",
                                       {{L"%NAME%", m_name}, {L"%ERROR%", VX5WidenBytes(error.what())}}));
    }
}

void RMQuestObjective::LoadDefinition(const VX5XMLTree& element)
{
    // Both lists are filled by appending, so they are emptied first; otherwise a second load would
    // double their entries.
    m_tasks.clear();
    m_discoverRegions.clear();
    // The file name has to be read first, because the document opened below is found by it.
    VX5Serializer<std::wstring>().Bind(m_file)->LoadFrom(element);
    VX5XMLTree document;
    const VX5XMLTree& root = document.LoadFile(m_file);
    m_pos = VX5Vector(0.0f, 0.0f);
    LoadValue(L"name", m_name, std::wstring(), root);
    LoadKey(L"title", m_title, root);
    LoadKey(L"description", m_description, root);
    // This key and the gold are read from the saved game's element, not from root, so the same
    // entries in the objective's file have no effect.
    LoadKey(L"completemessage", m_completemessage, element);
    LoadValue(L"awardgold", m_awardgold, 0, element);
    LoadValue(L"pos", m_pos, VX5Vector(0.0f, 0.0f), root);
    LoadValue(L"scriptinit", m_scriptinit, std::wstring(), root);
    LoadValue(L"scriptcompleted", m_scriptcompleted, std::wstring(), root);
    // m_tasks keeps the order of the file. Discover and Init walk m_taskMap instead, which is
    // sorted by name.
    for (VX5XMLChildIterator child(root, L"task"); !child.AtEnd(); child.Next())
    {
        m_tasks.push_back(std::make_unique<RMQuestTask>());
        m_tasks.back()->Load(child.Current());
    }
    for (VX5XMLChildIterator child(root, L"discoverregion"); !child.AtEnd(); child.Next())
    {
        std::string region;
        VX5Serializer<std::string>().Bind(region)->LoadFrom(child.Current());
        m_discoverRegions.push_back(region);
    }
}

void RMQuestObjective::Save(VX5XMLTree& element) const
{
    // Bind takes a mutable reference, as the same serializer also loads, hence the cast in this
    // const method.
    VX5Serializer<std::wstring>().Bind(const_cast<std::wstring&>(m_file))->SaveTo(element);
    // The file holds neither of these two: without them a saved game would lose the objective's
    // completion message and gold.
    uint32_t message = m_completemessage;
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), message).SaveChild(L"completemessage", element);
    RMScenarioDocument::SaveValue(L"awardgold", m_awardgold, 0, element);
}

bool RMQuestObjective::IsDiscovered() const
{
    // Until a record has been set, the objective counts as undiscovered.
    return m_record != nullptr && m_record->discovered;
}

// An objective without tasks is complete, so CheckComplete would run its steps too.
bool RMQuestObjective::IsComplete() const
{
    for (const std::unique_ptr<RMQuestTask>& task : m_tasks)
        if (!task->IsComplete())
            return false;
    return true;
}

uint32_t RMQuestObjective::CountCompletedTasks() const
{
    uint32_t completed = 0;
    for (const std::unique_ptr<RMQuestTask>& task : m_tasks)
        if (task->IsComplete())
            ++completed;
    return completed;
}

void RMQuestObjective::Discover()
{
    if (m_record == nullptr || m_record->discovered)
        return;
    // The flag is set before any subtask is asked, so a Consider that leads back to this objective
    // returns at the check above instead of recursing.
    m_record->discovered = true;
    // A copy of the map: a Consider may discover or complete other things while this walks.
    const std::map<std::wstring, RMQuestTask*> tasks = m_taskMap;
    // The subtasks are reached by index and their number is asked for again each round, so no
    // iterator is held across a Consider.
    for (const auto& [name, task] : tasks)
        for (size_t i = 0; i < task->GetSubTasks().size(); ++i)
            task->GetSubTasks()[i]->Consider();
}

void RMQuestObjective::CheckComplete()
{
    // Nothing here records that the steps have run: each call on a complete objective repeats
    // them, gold included, so the caller must choose the moment.
    if (!IsComplete() || m_manager == nullptr)
        return;
    RMQuestManager& manager = *m_manager;
    if (!m_scriptcompleted.empty())
        manager.RunCompletionStep(L"completion script of " + m_name,
                                  [this, &manager]() { manager.RunScript(m_scriptcompleted, m_name + L"@complete"); });
    // A negative amount is loaded and saved like any other but changes no income.
    if (m_awardgold > 0)
        manager.RunCompletionStep(L"gold of " + m_name, [this, &manager]() {
            RMGame* game = manager.GetGame();
            RMEntityFaction* player = game != nullptr ? game->GetFaction(game->GetPlayerFaction()) : nullptr;
            if (player == nullptr)
                return;
            // The base changes first, so that the update after it works from the new amount.
            player->AddBaseIncome(m_awardgold);
            player->UpdateIncome();
        });
    // The key only decides whether a message is posted; the call does not pass it on. The null
    // task marks the completion of the whole objective.
    if (m_completemessage != 0)
        manager.RunCompletionStep(L"completion message of " + m_name,
                                  [this, &manager]() { manager.PostObjectiveComplete(this, nullptr); });
}

void RMQuestObjective::Init()
{
    if (m_initialised)
        return;
    // Set before the window and the scripts are touched, so that a call coming back here from one
    // of them does not start a second run.
    m_initialised = true;
    RMGame* game = m_manager != nullptr ? m_manager->GetGame() : nullptr;
    if (game != nullptr && game->GetGameScene() != nullptr)
    {
        RMDialogManager& dialogs = game->GetGameScene()->GetDialogManager();
        // Only a window that is already open is given the objective; a closed one stays closed.
        if (dialogs.IsQuestWindowOpen())
            dialogs.OpenQuestWindow(this, nullptr, 0);
    }
    if (!m_scriptinit.empty() && m_manager != nullptr)
        m_manager->RunScript(m_scriptinit, m_name + L"@init");
    // A copy again, as a task's Init may change the map during the walk. It copies only pointers,
    // so the tasks themselves must stay alive.
    const std::map<std::wstring, RMQuestTask*> tasks = m_taskMap;
    for (const auto& [name, task] : tasks)
        task->Init();
}

void RMQuestObjective::DrawMarker(RMEntityWorldScene& scene, const RMQuestMarker::View& view)
{
    m_marker->Draw(*this, scene, view);
}

bool RMQuestObjective::HitTestMarker(const VX5Vector& cursor, const VX5Vector& a, const VX5Vector& b,
                                     const VX5Matrix& viewProjection, float& depth) const
{
    // Only the position is passed, so neither the visibility flag nor the discovery plays a part.
    // A file without "pos" leaves the objective at (0, 0), where the test never hits.
    return RMQuestMarker::HitTest(m_pos, cursor, a, b, viewProjection, depth);
}
