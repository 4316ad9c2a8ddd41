// SubTaskPressurePlateCallback: tells a quest subtask that a brigade stepped on or off its plate.
#pragma once

#include "game/world/RMPressurePlateCallback.h"

class RMQuestSubTask;

/*
 Registered on a plate by the subtask that watches it, for the plate it bound. Active while the
 subtask's task and objective are discovered and the subtask is not finished; a trigger asks the
 subtask to Consider. Neither the subtask nor the plate is owned.
*/
class SubTaskPressurePlateCallback : public RMPressurePlateCallback
{
public:
    SubTaskPressurePlateCallback(RMQuestSubTask* subtask, const RMPressurePlate* plate)
        : m_subtask(subtask), m_plate(plate)
    {
    }

    bool IsActive() const override;
    // Raises "Pressure plate callback data doesn't match subtask plate." for another plate.
    void OnTrigger(const RMPressurePlateTrigger& trigger) override;
    RMPressurePlateCallback* Clone() const override;

    RMQuestSubTask* GetSubTask() const { return m_subtask; }

private:
    RMQuestSubTask* m_subtask;
    const RMPressurePlate* m_plate;
};
