// RMQuestSubTaskContainer: the quest subtask that counts chosen brigades inside a tagged container.
#pragma once

#include "game/quests/RMQuestSubTaskFollower.h"
#include "game/quests/RMQuestSubTaskCounted.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 Keys "containertag", "minbrigades" (0), "combatonly" (false), "brigadetype", "nativefaction" and
 "brigadetag" (one element each). Exactly one clause chooses what counts: the tags (each tag once
 per object bearing it), a brigade type, or combat brigades; the type and combat clauses can ask
 for brigades of a native faction (their own faction, not their captor's). The total is the
 larger of the number of tags and "minbrigades". The count walks the container's contents and
 what they hold in turn (so brigades aboard a ship inside count), and is 0 while the player does
 not control the container. Init follows the container, which asks it to Consider when its
 contents change.
*/
class RMQuestSubTaskContainer : public RMQuestSubTaskCounted
{
public:
    // Raises "Num::4572" for a container tag that names nothing, and "Container subtask native
    // faction not found: %s" for a native faction the game does not know.
    void Init() override;
    // Raises "Num::4572" when the container has gone.
    void Consider() override;
    // Raises "Container quest has incorrect number of clauses. ..." and "Container sub task
    // requires at least 1 brigade.".
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    uint32_t Count(const RMCmdObject& holder) const;

    std::wstring m_containertag;
    uint32_t m_minbrigades = 0;
    bool m_combatonly = false;
    std::string m_brigadetype;
    std::string m_nativefaction;
    std::vector<std::wstring> m_brigadetag;
    RMQuestSubTaskFollower m_container{*this};
    int32_t m_nativeFactionIndex = -1;
};
