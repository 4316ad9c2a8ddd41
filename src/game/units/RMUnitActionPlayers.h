// RMUnitActionPlayers: an action's index of its registered users by the next action they play into, for the phase partner search.
#pragma once

#include <array>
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

 A unit's current or next action changes several times in most of its updates, mostly between the
 same few next actions; each unit keeps a note (Noted) of the next actions whose keys it has entered
 for its current action, so that entering them again costs no look-up in the index. A note holds
 only while no key has been dropped from that next action's keys and no user has been registered or
 has left since, so the index still never holds too few keys.
*/
class RMUnitActionPlayers
{
public:
    using Keys = std::set<uint32_t>;

    // What a unit notes of the keys it has entered for the action it plays: a few next actions,
    // each with the count of drops of their keys when it entered them.
    class Noted
    {
    public:
        // Forgets everything noted for another set of players than these, or before the last
        // change of their register.
        void Keep(const RMUnitActionPlayers& players);
        bool Knows(const RMUnitAction* nextAction, uint64_t drops) const;
        void Note(const RMUnitAction* nextAction, uint64_t drops);

    private:
        struct Entry
        {
            const RMUnitAction* nextAction = nullptr;
            uint64_t drops = 0;
        };
        const RMUnitActionPlayers* m_players = nullptr;
        uint64_t m_registrations = 0;
        std::array<Entry, 4> m_entries{};
        uint32_t m_oldest = 0;
    };

    // A user was registered under the key.
    void Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction, bool playing);
    // The user under the key left the register.
    void Unregistered(const RMEntityUnit* unit, uint32_t key);
    // The unit plays the action now, into the next action; noted is the unit's own note.
    void Playing(const RMEntityUnit* unit, const RMUnitAction* nextAction, Noted& noted);
    // The keys that may play into the next action, in order; null when none were ever entered.
    const Keys* Find(const RMUnitAction* nextAction) const;
    // Drops a stale key of the next action's keys (from Find); answers the key after it.
    Keys::const_iterator Drop(const RMUnitAction* nextAction, Keys::const_iterator key);

private:
    struct NextKeys
    {
        Keys keys;
        // Keys dropped so far: a unit's note of an entry made before the last drop no longer holds.
        uint64_t drops = 0;
    };
    std::map<const RMUnitAction*, NextKeys> m_keysByNext;
    // Users registered and left so far: a key of a unit may change with its registration.
    uint64_t m_registrations = 0;
    // Every key of the register, by the unit it names.
    std::unordered_multimap<const RMEntityUnit*, uint32_t> m_keysByUnit;
};
