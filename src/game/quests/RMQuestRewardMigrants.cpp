// RMQuestRewardMigrants: the migrant goal, the spawn point and its texts.
#include "game/quests/RMQuestRewardMigrants.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>
#include <limits>

// Sends a number of migrants to a named spawn point on Grant and describes that place in the quest
// log. Both paths reach the game through the task's objective and manager, then ask the migrant
// goal, which resolves the spawn point by name at that moment. Load and Save must keep the same
// defaults, an empty name and a size of 1.
void RMQuestRewardMigrants::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"spawnpoint", spawnpoint, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"size", size, 1u, element);
}

void RMQuestRewardMigrants::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"spawnpoint", spawnpoint, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"size", size, 1u, element);
}

void RMQuestRewardMigrants::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, "Migrant faction not found.");
    // Caps the unsigned size before the cast, so 3,000,000,000 becomes 2,147,483,647 instead of a
    // negative count.
    const auto count = static_cast<int32_t>(std::min<uint32_t>(size, std::numeric_limits<int32_t>::max()));
    RMAIGoalManageMigrants::FindInGame(*game).SpawnMigrants(spawnpoint, count);
}

std::unique_ptr<VX5XMLTree> RMQuestRewardMigrants::WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, "Migrant faction not found.");
    // An unknown spawn point leaves the text as it came, whereas Grant passes the name on to
    // SpawnMigrants.
    const RMAIGoalManageMigrants::SpawnPoint* point = RMAIGoalManageMigrants::FindInGame(*game).FindSpawnPoint(spawnpoint);
    if (point == nullptr)
        return text;
    // The anchor and the region are filled independently: a text may lack the anchor, and a
    // position without a region leaves that placeholder untouched.
    if (VX5XMLTree* anchor = RMQuestTexts::Placeholder(*text, L"gotoanchor"))
        anchor->SetAttribute(L"gotopos", new VX5XMLCData(VX5ToWide(PointToString(point->position))));
    if (const RMMapRegion* region = game->FindFirstAnswering(point->position))
        RMQuestTexts::AppendToPlaceholder(*text, L"region", new VX5XMLCData(region->wideName));
    return text;
}
