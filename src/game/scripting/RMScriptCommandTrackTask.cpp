// RMScriptCommandTrackTask: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandTrackTask.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

// Looks the task up by name in the game's quest manager on every run and marks it as tracked,
// finishing in a single call. The stored name is the command's one parameter, read from the script
// line and written back to it by the two methods below.
uint32_t RMScriptCommandTrackTask::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Both start as null so that a look-up which leaves either one unset is caught below, before
    // the task is used.
    RMQuestObjective* objective = nullptr;
    RMQuestTask* task = nullptr;
    game->GetQuestManager().FindTask(m_task, objective, task);
    if (objective == nullptr || task == nullptr)
        VX5_THROW(VX5ScriptException, L"Cannot track '" + m_task + L"': name a task as objective.task.");
    task->SetTracked(true);
    return Done;
}

void RMScriptCommandTrackTask::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_task);
}

void RMScriptCommandTrackTask::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_task);
}
