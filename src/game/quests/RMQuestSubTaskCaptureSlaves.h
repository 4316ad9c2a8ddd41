// RMQuestSubTaskCaptureSlaves: the quest subtask that counts the units of brigades taken as slaves.
#pragma once

#include "game/quests/RMQuestSubTaskCounted.h"

#include <string>

class RMBrigade;

// Key "faction" (empty for any): the captured brigade's faction by its exact name. The count adds
// the captured brigade's units, up to the total.
class RMQuestSubTaskCaptureSlaves : public RMQuestSubTaskCounted
{
public:
    void ConsiderCapture(RMBrigade& captured);
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    std::string m_faction;
};
