// RMQuestRewardGold: the player's income and the amount in the text.
#include "game/quests/RMQuestRewardGold.h"

#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <algorithm>
#include <limits>
#include <string>

// Raises the player faction's base income by a loaded amount when the reward is granted, and
// writes the same amount into the quest log text. Load and Save hand the base class its keys first
// and share the default 0.
void RMQuestRewardGold::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"gold", gold, 0u, element);
}

void RMQuestRewardGold::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"gold", gold, 0u, element);
}

void RMQuestRewardGold::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    RMEntityFaction* player = game != nullptr ? game->GetFaction(game->GetPlayerFaction()) : nullptr;
    if (player == nullptr)
        VX5_THROW(VX5Exception,
                  "Player faction not found: " +
                      std::to_string(game != nullptr ? static_cast<int32_t>(game->GetPlayerFaction()) : -1));
    // Summing in 64 bits lets the result be capped before it is narrowed. With a base income of
    // 2,147,483,000 and 1,000 gold, the sum is cut to 2,147,483,647, so only 647 is added.
    const int64_t sum = static_cast<int64_t>(player->GetBaseIncome()) + gold;
    const auto income = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    player->AddBaseIncome(income - player->GetBaseIncome());
    player->UpdateIncome();
}

std::unique_ptr<VX5XMLTree> RMQuestRewardGold::WriteLogText(RMQuestTask&, std::unique_ptr<VX5XMLTree> text) const
{
    // The text shows the configured amount, even where Grant added less because of its cap.
    RMQuestTexts::AppendToPlaceholder(*text, L"gold", new VX5XMLInt(static_cast<int32_t>(std::min<uint32_t>(gold, std::numeric_limits<int32_t>::max()))));
    return text;
}
