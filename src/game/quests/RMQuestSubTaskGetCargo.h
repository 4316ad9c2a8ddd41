// RMQuestSubTaskGetCargo: the quest subtask that counts the supplies a tagged object carries.
#pragma once

#include "game/quests/RMQuestSubTaskFollower.h"
#include "game/quests/RMQuestSubTaskCounted.h"

#include <string>

/*
 Keys "scripttag" and "cargoamount". Init follows the target (one getcargo subtask an object),
 which asks it to Consider when its supplies change, and sets the total to the amount, whole: a
 brigade without an amount is to be filled to 0.95 of its supply capacity. The count follows the
 whole supplies the target carries, up and down, until the subtask completes.
*/
class RMQuestSubTaskGetCargo : public RMQuestSubTaskCounted
{
public:
    // Raises "Object not found for getcargo subtask: %s", "Object for getcargo subtask already has
    // callback defined: %s" and "Cargo amount for getcargo must be greater than zero unless
    // targetting a brigade.".
    void Init() override;
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    RMCmdObject* GetTarget() const { return m_target.Get(); }

private:
    std::wstring m_scripttag;
    float m_cargoamount = 0.0f;
    RMQuestSubTaskFollower m_target{*this};
};
