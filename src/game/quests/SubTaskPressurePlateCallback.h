// SubTaskPressurePlateCallback: tells a quest subtask that a brigade stepped on or off its plate.
#pragma once

#include "game/world/RMPressurePlateCallback.h"
#include "game/world/RMPressurePlateManager.h"

#include <memory>
#include <utility>

class RMQuestSubTask;

/*
 Registered on a plate by the subtask that watches it, for the plate it bound. Active while the
 subtask's task and objective are discovered and the subtask is not finished; a trigger asks the
 subtask to Consider. Neither the subtask nor the plate is owned. A callback given the subtask's
 life token outlives the subtask safely: once the token has gone it is never active again and a
 trigger does nothing.
*/
class SubTaskPressurePlateCallback : public RMPressurePlateCallback
{
public:
    SubTaskPressurePlateCallback(RMQuestSubTask* subtask, const RMPressurePlate* plate)
        : m_subtask(subtask), m_plate(plate)
    {
    }
    // Follows the plate entry, whose plate changes when a real plate takes the placeholder's place.
    SubTaskPressurePlateCallback(RMQuestSubTask* subtask, const RMPressurePlateManager::Entry* entry,
                                 std::weak_ptr<const void> life)
        : m_subtask(subtask), m_plate(entry->plate), m_entry(entry), m_life(std::move(life)), m_followsLife(true)
    {
    }

    bool IsActive() const override;
    // Raises "Pressure plate callback data doesn't match subtask plate." for another plate.
    void OnTrigger(const RMPressurePlateTrigger& trigger) override;
    RMPressurePlateCallback* Clone() const override;

    RMQuestSubTask* GetSubTask() const { return m_subtask; }

private:
    bool IsGone() const { return m_followsLife && m_life.expired(); }

    RMQuestSubTask* m_subtask;
    const RMPressurePlate* m_plate;
    const RMPressurePlateManager::Entry* m_entry = nullptr;
    std::weak_ptr<const void> m_life;
    bool m_followsLife = false;
};
