// SubTaskPressurePlateCallback: the subtask's side of a pressure plate.
#include "game/quests/SubTaskPressurePlateCallback.h"

#include "game/quests/RMQuestSubTask.h"
#include "vx5/VX5Exception.h"

bool SubTaskPressurePlateCallback::IsActive() const
{
    return m_subtask->IsTaskDiscovered() && !m_subtask->IsFinished();
}

void SubTaskPressurePlateCallback::OnTrigger(const RMPressurePlateTrigger& trigger)
{
    if (trigger.plate != m_plate)
        VX5_THROW(VX5Exception, "Pressure plate callback data doesn't match subtask plate.");
    m_subtask->Consider();
}

RMPressurePlateCallback* SubTaskPressurePlateCallback::Clone() const
{
    return new SubTaskPressurePlateCallback(m_subtask, m_plate);
}
