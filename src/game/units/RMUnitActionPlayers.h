// RMUnitActionPlayers: an action's index of its registered users by the next action they play into, for the phase partner search.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "game/units/RMUnitKeyBits.h"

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

 A unit's current and next action change several times in most of its updates, mostly among the
 same few actions; each unit keeps a note (Noted) of the next actions whose keys it has entered for
 the last few actions it played, and of its keys in their registers, so that entering them again
 costs no look-up. Only the unit's own keys matter to its note: the note forgets a next action when a
 search drops one of the unit's keys from it, and the next actions it noted for an action when the
 unit is registered there again (its new key is in none of them), so the index still never holds
 too few keys. A drop of another unit's key
 leaves the note standing: in a battle thousands of keys are dropped a frame, and a note that every
 drop undid would hardly ever hold.
*/
class RMUnitActionPlayers
{
public:
    using Keys = RMUnitKeyBits;

    // What a unit notes, for each of the last few actions it played (their players), of the keys it
    // has entered there.
    class Noted
    {
    public:
        // One of the unit's keys left these players' keys of the next action.
        void Forget(const RMUnitActionPlayers& players, const RMUnitAction* nextAction);
        // The unit was registered with these players under the key, or left them.
        void Registered(const RMUnitActionPlayers& players, uint32_t key);
        void Unregistered(const RMUnitActionPlayers& players, uint32_t key);

    private:
        friend class RMUnitActionPlayers;
        static constexpr uint32_t KeptKeys = 2;
        static constexpr uint32_t KeptNextActions = 4;
        static constexpr uint32_t KeptPlayers = 3;
        struct Players
        {
            const RMUnitActionPlayers* players = nullptr;
            std::array<const RMUnitAction*, KeptNextActions> nextActions{};
            // Which of nextActions hold an entry; a next action may be null.
            std::array<bool, KeptNextActions> entered{};
            uint32_t oldest = 0;
            // The unit's keys in the register, while known; a unit with more keys than are kept
            // looks them up each time.
            bool keysKnown = false;
            uint32_t keyCount = 0;
            std::array<uint32_t, KeptKeys> keys{};
            // The key the unit itself was registered or found under. Keys looked up by the unit's
            // address do not tell it: a unit gone may have stood at that address.
            bool registered = false;
            uint32_t registeredKey = 0;

            bool Knows(const RMUnitAction* nextAction) const;
            void Note(const RMUnitAction* nextAction);
        };
        // The record of these players, or null.
        const Players* Find(const RMUnitActionPlayers& players) const;
        Players* Find(const RMUnitActionPlayers& players);
        // The record of these players, made afresh in place of the oldest when there is none.
        Players& Keep(const RMUnitActionPlayers& players);

        std::array<Players, KeptPlayers> m_players{};
        uint32_t m_oldest = 0;
    };

    // A user was registered under the key; noted is the unit's own note.
    void Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction, bool playing,
                    Noted& noted);
    // The user under the key left the register; noted is the note of the unit leaving, null for a
    // unit gone.
    void Unregistered(const RMEntityUnit* unit, uint32_t key, Noted* noted);
    // The register was found to hold the unit under the key.
    void Confirmed(Noted& noted, uint32_t key) const;
    // Whether the note knows the unit to be registered under the key, as it was registered or found
    // there itself; false when it does not know.
    bool IsRegistered(const Noted& noted, uint32_t key) const;
    // The unit plays the action now, into the next action; noted is the unit's own note.
    void Playing(const RMEntityUnit* unit, const RMUnitAction* nextAction, Noted& noted);
    // The keys that may play into the next action, in order; null when none were ever entered.
    const Keys* Find(const RMUnitAction* nextAction) const;
    // Drops a stale key of the next action's keys (from Find); answers the key after it. owner is
    // the note of the key's unit while that unit lives, null otherwise.
    Keys::const_iterator Drop(const RMUnitAction* nextAction, Keys::const_iterator key, Noted* owner);

private:
    void LookUpKeys(const RMEntityUnit* unit, Noted::Players& noted) const;

    std::map<const RMUnitAction*, Keys> m_keysByNext;
    // Every key of the register, by the unit it names.
    std::unordered_multimap<const RMEntityUnit*, uint32_t> m_keysByUnit;
};
