// RMQuestSubTaskSettle: the quest subtask that counts brigades settled into cities.
#pragma once

#include "game/quests/RMQuestSubTaskCounted.h"

/*
 Only the settlement report counts one. The Consider that a load, a scene start or a discovery
 asks for runs the completion check alone: counting there would add a settlement that never
 happened each time a game is loaded.
*/
class RMQuestSubTaskSettle : public RMQuestSubTaskCounted
{
public:
    void Consider() override;
    // A brigade has settled into a city.
    void ConsiderSettlement();
};
