// RMQuestSubTaskDiscover: the quest subtask met once the player discovers a map region.
#pragma once

#include "game/quests/RMQuestSubTaskSimple.h"

#include <string>

// Key "scripttag", the region's name. A name that no region has is an error only when the
// subtask is considered, never when it is read.
class RMQuestSubTaskDiscover : public RMQuestSubTaskSimple
{
public:
    // Raises "Error considering discover task. Region not found: %s".
    void Consider() override;
    // The region of that name (compared exactly) was just discovered.
    void ConsiderRegion(const std::wstring& region);
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    void Accomplish();

    std::wstring m_scripttag;
};
