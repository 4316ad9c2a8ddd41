// RMQuestSubTaskGarrison: the quest subtask that counts the garrison of a holding the player controls.
#pragma once

#include "game/quests/RMQuestSubTaskFollower.h"
#include "game/quests/RMQuestSubTaskCounted.h"

#include <string>

/*
 Key "scripttag". Init follows the target, which asks it to Consider when its garrison or
 contents change. The count is the garrison of a city, fort or mine while the player
 controls it, up to the total, and 0 otherwise.
*/
class RMQuestSubTaskGarrison : public RMQuestSubTaskCounted
{
public:
    // Raises "Num::4572" for a tag that names nothing.
    void Init() override;
    // Raises "Num::4572" when the target has gone (before any other test) and "Garrison subtask
    // target does not support garrisons. %d" for a player's target of another kind.
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    std::wstring m_scripttag;
    RMQuestSubTaskFollower m_target{*this};
};
