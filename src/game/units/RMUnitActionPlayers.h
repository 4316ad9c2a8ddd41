// RMUnitActionPlayers: an action's index of its registered users by the next action they play into, for the phase partner search.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

class RMEntityUnit;
class RMUnitAction;

/*
 Beside an action's register of users (keys of the register, each naming one unit for good), the
 keys whose unit may play the action now into a given next action. The index only ever holds too
 many keys, never too few: a key is entered when its user is registered while playing the action,
 and again whenever its unit, playing the action, takes another next action (RMUnitActionLink);
 keys whose unit has moved on, died or left the register are dropped when a search meets them.
 So a search that walks one next action's keys in order, testing each unit as the whole register's
 walk would, finds the same first unit. Main thread only.
*/
class RMUnitActionPlayers
{
public:
    using Keys = std::set<uint32_t>;

    // A user was registered under the key.
    void Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction, bool playing);
    // The user under the key left the register.
    void Unregistered(const RMEntityUnit* unit, uint32_t key);
    // The unit plays the action now, into the next action.
    void Playing(const RMEntityUnit* unit, const RMUnitAction* nextAction);
    // The keys that may play into the next action, in order; the caller drops the stale ones.
    Keys* Find(const RMUnitAction* nextAction);

private:
    std::map<const RMUnitAction*, Keys> m_keysByNext;
    // Every key of the register, by the unit it names.
    std::unordered_multimap<const RMEntityUnit*, uint32_t> m_keysByUnit;
};
