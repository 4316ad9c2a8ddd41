// RMQuestRewardPreventRebellion: the city's flag.
#include "game/quests/RMQuestRewardPreventRebellion.h"

#include "game/settlements/RMCity.h"

// Looks the city up through the inherited FindCity only when the reward is granted.
void RMQuestRewardPreventRebellion::Grant(RMQuestTask& task)
{
    if (RMCity* found = FindCity(task))
        found->SetDontRebel(true);
}
