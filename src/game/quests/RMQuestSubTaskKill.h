// RMQuestSubTaskKill: the quest subtask that counts matching brigades routed, destroyed or handed over.
#pragma once

#include "game/quests/RMQuestSubTaskCountedMultiMatch.h"

/*
 Counts as the multi-match kinds do, for each object that the game reports gone. With
 "completeifnotfound" and target tags, a Consider that finds no live object bearing one of the
 tags (letter case ignored) in the lists that the tag look-up searches counts every target gone.
*/
class RMQuestSubTaskKill : public RMQuestSubTaskCountedMultiMatch
{
public:
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    // Whether some live object of the game bears one of the target tags.
    bool AnyTargetLeft() const;

    bool m_completeifnotfound = false;
};
