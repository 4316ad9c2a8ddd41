// RMQuestSubTaskCreateTradeRoute: the quest subtask whose progress is the best trade route from a tagged holding.
#pragma once

#include "game/quests/RMQuestSubTaskFollower.h"
#include "game/quests/RMQuestSubTaskIncremental.h"
#include "game/world/RMWorldObject.h"

#include <string>

/*
 Keys "starttag", "endtag" (empty), "endobjtype" (a world-object kind by name, "worldobj") and
 "allowblocked" (false). Init follows the start object and, with an end tag, the end object;
 a route that changes asks them to Consider. The progress is recomputed from 0
 at each Consider as the best of the start's routes whose far end is the tagged object (or, with
 no end tag, of the kind): an active route counts 1, or its interruption factor while it is
 interrupted unless blocked routes are allowed; a route in any other state its building progress.
*/
class RMQuestSubTaskCreateTradeRoute : public RMQuestSubTaskIncremental
{
public:
    // Raises "Start object not found for create trade route subtask: %s" and "End object not
    // found for create trade route subtask: %s".
    void Init() override;
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    // The value of the start's route towards an acceptable far end; negative for another route.
    float ValueOf(const RMTradeRoute& route) const;

    std::wstring m_starttag;
    std::wstring m_endtag;
    RMWorldObject::WorldObjectType m_endobjtype = RMWorldObject::KindWorldObject;
    bool m_allowblocked = false;
    RMQuestSubTaskFollower m_start{*this};
    RMQuestSubTaskFollower m_end{*this};
};
