// RMQuestSubTaskBuild: the quest subtask met once a city's walls or a building reach a stage (or fall to one).
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestSubTaskSimple.h"

#include <cstdint>
#include <string>

/*
 Keys "scripttag", "stage" and "destroy" (default false). Init finds the city of that tag, else
 the building, and claims its build-subtask slot, through which the holding asks the subtask to
 Consider when its stage changes or it changes hands. A city's stage is its wall level. The stage
 counts only while the player controls the target: at least "stage", or at most with "destroy".
 Once set, the flag is never cleared here.
*/
class RMQuestSubTaskBuild : public RMQuestSubTaskSimple
{
public:
    ~RMQuestSubTaskBuild() override;

    // Raises "Num::4568" when the holding's slot is taken and "Num::4569" when no city or building
    // has the tag.
    void Init() override;
    // Raises "Num::4569" when the target has gone. Nothing for a subtask that is not linked.
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    // How often the holding asked.
    uint32_t GetConsiderCount() const { return m_considered; }
    RMCmdObject* GetTarget() const { return m_target.Get(); }

private:
    void ReleaseSlot();

    std::wstring m_scripttag;
    float m_stage = 0.0f;
    bool m_destroy = false;
    RMCmdObject::Link m_target;
    uint32_t m_considered = 0;
};
