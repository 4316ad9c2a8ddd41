// RMQuestSubTaskGetCargo: the quest subtask that counts the supplies a tagged object carries.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestSubTaskCounted.h"

#include <string>

/*
 Keys "scripttag" and "cargoamount". Init takes the target's cargo slot, through which the target
 asks the subtask to Consider when its cargo changes, and sets the total to the amount, whole: a
 brigade without an amount is to be filled to 0.95 of its supply capacity. The count follows the
 whole supplies the target carries, up and down, until the subtask completes.
*/
class RMQuestSubTaskGetCargo : public RMQuestSubTaskCounted
{
public:
    ~RMQuestSubTaskGetCargo() override;

    // Raises "Object not found for getcargo subtask: %s", "Object for getcargo subtask already has
    // callback defined: %s" and "Cargo amount for getcargo must be greater than zero unless
    // targetting a brigade.".
    void Init() override;
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    void ReleaseSlot();

    std::wstring m_scripttag;
    float m_cargoamount = 0.0f;
    RMCmdObject::Link m_target;
};
