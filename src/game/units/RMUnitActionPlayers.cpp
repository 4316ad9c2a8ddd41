// RMUnitActionPlayers: keeping the keys of an action's players by their next action.
#include "game/units/RMUnitActionPlayers.h"

void RMUnitActionPlayers::Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction,
                                     bool playing)
{
    ++m_registrations;
    m_keysByUnit.emplace(unit, key);
    if (playing)
        m_keysByNext[nextAction].keys.insert(key);
}

void RMUnitActionPlayers::Unregistered(const RMEntityUnit* unit, uint32_t key)
{
    ++m_registrations;
    auto [first, last] = m_keysByUnit.equal_range(unit);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == key)
        {
            m_keysByUnit.erase(entry);
            return;
        }
}

void RMUnitActionPlayers::Playing(const RMEntityUnit* unit, const RMUnitAction* nextAction, Noted& noted)
{
    noted.Keep(*this);
    const auto known = m_keysByNext.find(nextAction);
    if (known != m_keysByNext.end() && noted.Knows(nextAction, known->second.drops))
        return;
    auto [first, last] = m_keysByUnit.equal_range(unit);
    if (first == last)
        return;
    NextKeys& next = m_keysByNext[nextAction];
    for (auto entry = first; entry != last; ++entry)
        next.keys.insert(entry->second);
    noted.Note(nextAction, next.drops);
}

const RMUnitActionPlayers::Keys* RMUnitActionPlayers::Find(const RMUnitAction* nextAction) const
{
    const auto found = m_keysByNext.find(nextAction);
    return found != m_keysByNext.end() ? &found->second.keys : nullptr;
}

RMUnitActionPlayers::Keys::const_iterator RMUnitActionPlayers::Drop(const RMUnitAction* nextAction,
                                                                    Keys::const_iterator key)
{
    NextKeys& next = m_keysByNext.at(nextAction);
    ++next.drops;
    return next.keys.erase(key);
}

void RMUnitActionPlayers::Noted::Keep(const RMUnitActionPlayers& players)
{
    if (m_players == &players && m_registrations == players.m_registrations)
        return;
    m_players = &players;
    m_registrations = players.m_registrations;
    m_entries.fill(Entry());
}

bool RMUnitActionPlayers::Noted::Knows(const RMUnitAction* nextAction, uint64_t drops) const
{
    for (const Entry& entry : m_entries)
        if (entry.nextAction == nextAction && entry.drops == drops)
            return true;
    return false;
}

void RMUnitActionPlayers::Noted::Note(const RMUnitAction* nextAction, uint64_t drops)
{
    for (Entry& entry : m_entries)
        if (entry.nextAction == nextAction)
        {
            entry.drops = drops;
            return;
        }
    m_entries[m_oldest] = {nextAction, drops};
    m_oldest = (m_oldest + 1) % m_entries.size();
}
