// SubTaskPressurePlateCallback: the subtask's side of a pressure plate.
#include "game/quests/SubTaskPressurePlateCallback.h"

#include "game/quests/RMQuestSubTask.h"
#include "vx5/VX5Exception.h"

bool SubTaskPressurePlateCallback::IsActive() const
{
    // IsGone comes first because m_subtask may dangle once the token has expired.
    return !IsGone() && m_subtask->IsTaskDiscovered() && !m_subtask->IsFinished();
}

void SubTaskPressurePlateCallback::OnTrigger(const RMPressurePlateTrigger& trigger)
{
    if (IsGone())
        return;
    // An entry's plate is read at each trigger, so a plate swapped in after construction still
    // matches.
    if (trigger.plate != (m_entry != nullptr ? m_entry->plate : m_plate))
        VX5_THROW(VX5Exception, "Pressure plate callback data doesn't match subtask plate.");
    m_subtask->Consider();
}

RMPressurePlateCallback* SubTaskPressurePlateCallback::Clone() const
{
    auto* copy = new SubTaskPressurePlateCallback(m_subtask, m_plate);
    // This constructor leaves entry, token and flag at their defaults; without these copies the
    // clone would not notice the subtask's end.
    copy->m_entry = m_entry;
    copy->m_life = m_life;
    copy->m_followsLife = m_followsLife;
    return copy;
}
