// RMQuestRewardCapture: the city's capture.
#include "game/quests/RMQuestRewardCapture.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

namespace
{
// The manner of a capture by force, as against a rebellion.
constexpr uint32_t CaptureManner = 0;
} // namespace

void RMQuestRewardCapture::Grant(RMQuestTask& task)
{
    RMCity* found = FindCity(task);
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    if (found == nullptr || game == nullptr)
        return;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    if (found->faction == player)
        return;
    RMCmdObject::Link result;
    found->Capture(result, player, CaptureManner);
}
