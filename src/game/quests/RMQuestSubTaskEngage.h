// RMQuestSubTaskEngage: the quest subtask that counts matching brigades when they are first engaged.
#pragma once

#include "game/quests/RMQuestSubTaskCountedMultiMatch.h"

// Counts as the multi-match kinds do, for each brigade that the game reports first engaged.
class RMQuestSubTaskEngage : public RMQuestSubTaskCountedMultiMatch
{
};
