// RMScriptCommandDiscoverObjective: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDiscoverObjective.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Resolves the stored name through the quest manager on each run, then marks what it found, the
// objective before its task. Running the same line again does not discover the objective twice.
uint32_t RMScriptCommandDiscoverObjective::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMQuestObjective* objective = nullptr;
    RMQuestTask* task = nullptr;
    // An unknown name raises here, which is why objective is used below without a null test.
    game->GetQuestManager().FindTask(m_quest, objective, task);
    if (!objective->IsDiscovered())
        objective->Discover();
    // Stands outside the test above, so "a.b" run after "a" still reaches task b.
    if (task != nullptr)
        task->Discover();
    return Done;
}

void RMScriptCommandDiscoverObjective::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_quest);
}

void RMScriptCommandDiscoverObjective::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_quest);
}
