// RMScriptCommandShowObjective: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandShowObjective.h"

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestManager.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Resolves the stored name to an objective and perhaps a task, then passes both to the quest
// window. The look-up runs before the scene is fetched, so an unknown name raises its error with
// no window opened.
uint32_t RMScriptCommandShowObjective::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMQuestObjective* objective = nullptr;
    // Stays null when the name has no task part, which the window takes as no task selected.
    RMQuestTask* task = nullptr;
    game->GetQuestManager().FindTask(m_quest, objective, task);
    constexpr uint32_t Create = 1;
    RMScriptSceneOf(*game).GetDialogManager().OpenQuestWindow(objective, task, Create);
    return Done;
}

void RMScriptCommandShowObjective::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_quest);
}

void RMScriptCommandShowObjective::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_quest);
}
