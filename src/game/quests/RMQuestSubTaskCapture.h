// RMQuestSubTaskCapture: the quest subtask met while a faction controls a tagged city or building.
#pragma once

#include "game/quests/RMQuestSubTaskFollower.h"
#include "game/quests/RMQuestSubTaskSimple.h"

#include <cstdint>
#include <string>

/*
 Keys "faction" (default "Korthenia") and "scripttag". Init binds the faction and the target and
 follows the target, which asks it to Consider after it changed hands.
 The flag follows the target's controlling faction both ways: a target taken back before the
 subtask completes (or while it holds its days) clears it and stops the hold.
*/
class RMQuestSubTaskCapture : public RMQuestSubTaskSimple
{
public:
    // Raises "Num::4579" for an unknown faction and "Num::4572" for a tag that names nothing.
    void Init() override;
    // Raises "Num::4572" when the target has gone.
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    const std::string& GetFactionName() const { return m_faction; }
    RMCmdObject* GetTarget() const { return m_target.Get(); }

private:
    std::string m_faction = "Korthenia";
    std::wstring m_scripttag;
    uint32_t m_factionIndex = 0;
    RMQuestSubTaskFollower m_target{*this};
};
