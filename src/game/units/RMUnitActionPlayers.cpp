// RMUnitActionPlayers: keeping the keys of an action's players by their next action.
#include "game/units/RMUnitActionPlayers.h"

void RMUnitActionPlayers::Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction,
                                     bool playing)
{
    m_keysByUnit.emplace(unit, key);
    if (playing)
        m_keysByNext[nextAction].insert(key);
}

void RMUnitActionPlayers::Unregistered(const RMEntityUnit* unit, uint32_t key)
{
    auto [first, last] = m_keysByUnit.equal_range(unit);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == key)
        {
            m_keysByUnit.erase(entry);
            return;
        }
}

void RMUnitActionPlayers::Playing(const RMEntityUnit* unit, const RMUnitAction* nextAction)
{
    auto [first, last] = m_keysByUnit.equal_range(unit);
    if (first == last)
        return;
    Keys& keys = m_keysByNext[nextAction];
    for (auto entry = first; entry != last; ++entry)
        keys.insert(entry->second);
}

RMUnitActionPlayers::Keys* RMUnitActionPlayers::Find(const RMUnitAction* nextAction)
{
    const auto found = m_keysByNext.find(nextAction);
    return found != m_keysByNext.end() ? &found->second : nullptr;
}
