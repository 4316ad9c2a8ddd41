// RMQuestSubTaskBuild: the quest subtask that watches a building being built, as far as buildings need it.
#pragma once

#include <cstdint>

/*
 Stands in for the quest build subtask until the quests are built: a building that such a subtask
 has taken as its target asks it to consider the building again after work or a change of hands;
 the stand-in counts those requests.
*/
class RMQuestSubTaskBuild
{
public:
    virtual ~RMQuestSubTaskBuild() = default;

    virtual void Consider() { ++m_considered; }
    uint32_t GetConsiderCount() const { return m_considered; }

private:
    uint32_t m_considered = 0;
};
