// RMUnitActionPlayers: keeping the keys of an action's players by their next action.
#include "game/units/RMUnitActionPlayers.h"

#include <algorithm>
#include <utility>

// Keeps an action's register keys grouped by the next action their unit plays into, while a small
// note per unit avoids entering the same keys again. Registration and changes of next action add
// keys; leaving the register removes only the unit-to-key pair, so a stale key stays in its group
// until a search walking the result of Find passes it to Drop. A mark in the note means that all
// of the unit's keys are in that group. Registering a key or dropping one therefore has to clear
// marks, or Playing would return early and leave a key missing.
void RMUnitActionPlayers::Registered(const RMEntityUnit* unit, uint32_t key, const RMUnitAction* nextAction,
                                     bool playing, Noted& noted)
{
    noted.Registered(*this, key);
    m_keysByUnit.emplace(unit, key);
    // Only the new key goes in and the note stays unmarked, so the next Playing call still enters
    // the unit's other keys.
    if (playing)
        m_keysByNext[nextAction].insert(key);
}

void RMUnitActionPlayers::Unregistered(const RMEntityUnit* unit, uint32_t key, Noted* noted)
{
    if (noted != nullptr)
        noted->Unregistered(*this, key);
    // A unit can have several keys here, so the pair is matched by key as well; erasing
    // invalidates the iterator, hence the immediate return.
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
    Noted::Players& note = noted.Keep(*this);
    if (note.Knows(nextAction))
        return;
    if (!note.keysKnown)
        LookUpKeys(unit, note);
    // Leaving before the subscript below avoids creating an empty group for a unit without keys.
    if (note.keyCount == 0)
        return;
    Keys& keys = m_keysByNext[nextAction];
    // The note holds at most two keys: with a count of 3 its array is incomplete, and the multimap
    // supplies them all.
    if (note.keyCount <= Noted::KeptKeys)
        for (uint32_t k = 0; k < note.keyCount; ++k)
            keys.insert(note.keys[k]);
    else
        for (auto [entry, last] = m_keysByUnit.equal_range(unit); entry != last; ++entry)
            keys.insert(entry->second);
    note.Note(nextAction);
}

void RMUnitActionPlayers::Confirmed(Noted& noted, uint32_t key) const
{
    Noted::Players& note = noted.Keep(*this);
    note.registered = true;
    note.registeredKey = key;
}

bool RMUnitActionPlayers::IsRegistered(const Noted& noted, uint32_t key) const
{
    const Noted::Players* note = noted.Find(*this);
    return note != nullptr && note->registered && note->registeredKey == key;
}

void RMUnitActionPlayers::LookUpKeys(const RMEntityUnit* unit, Noted::Players& note) const
{
    note.keysKnown = true;
    note.keyCount = 0;
    for (auto [entry, last] = m_keysByUnit.equal_range(unit); entry != last; ++entry)
    {
        if (note.keyCount < Noted::KeptKeys)
            note.keys[note.keyCount] = entry->second;
        // Counts past the array's capacity on purpose, as a count above KeptKeys is what marks the
        // array as incomplete.
        ++note.keyCount;
    }
}

const RMUnitActionPlayers::Keys* RMUnitActionPlayers::Find(const RMUnitAction* nextAction) const
{
    const auto found = m_keysByNext.find(nextAction);
    return found != m_keysByNext.end() ? &found->second : nullptr;
}

RMUnitActionPlayers::Keys::const_iterator RMUnitActionPlayers::Drop(const RMUnitAction* nextAction,
                                                                    Keys::const_iterator key, Noted* owner)
{
    // Without this the unit's note would still claim the key is entered, and Playing would never
    // put it back.
    if (owner != nullptr)
        owner->Forget(*this, nextAction);
    // The iterator must come from this same next action's group; at() throws if there is no such
    // group.
    return m_keysByNext.at(nextAction).erase(key);
}

const RMUnitActionPlayers::Noted::Players* RMUnitActionPlayers::Noted::Find(
    const RMUnitActionPlayers& players) const
{
    for (const Players& record : m_players)
        if (record.players == &players)
            return &record;
    return nullptr;
}

RMUnitActionPlayers::Noted::Players* RMUnitActionPlayers::Noted::Find(const RMUnitActionPlayers& players)
{
    return const_cast<Players*>(std::as_const(*this).Find(players));
}

RMUnitActionPlayers::Noted::Players& RMUnitActionPlayers::Noted::Keep(const RMUnitActionPlayers& players)
{
    if (Players* known = Find(players); known != nullptr)
        return *known;
    // Slots are reused in order of creation, not of last use: a fourth action overwrites the first
    // record. That loses only cached knowledge, but a reference kept from an earlier call may then
    // describe other players.
    Players& record = m_players[m_oldest];
    m_oldest = (m_oldest + 1) % KeptPlayers;
    record = Players();
    record.players = &players;
    return record;
}

void RMUnitActionPlayers::Noted::Forget(const RMUnitActionPlayers& players, const RMUnitAction* nextAction)
{
    Players* record = Find(players);
    if (record == nullptr)
        return;
    // Does not stop at the first match: a slot already cleared can still hold the same pointer
    // while a later slot has the live mark.
    for (uint32_t k = 0; k < KeptNextActions; ++k)
        if (record->nextActions[k] == nextAction)
            record->entered[k] = false;
}

void RMUnitActionPlayers::Noted::Registered(const RMUnitActionPlayers& players, uint32_t key)
{
    Players& record = Keep(players);
    // The new key is in none of the next actions' keys yet.
    record.entered.fill(false);
    record.registered = true;
    record.registeredKey = key;
    if (record.keysKnown && record.keyCount < KeptKeys)
        record.keys[record.keyCount] = key;
    // Counted even when the key did not fit; while the keys are unknown the count has no meaning,
    // since LookUpKeys restarts it at zero.
    ++record.keyCount;
}

void RMUnitActionPlayers::Noted::Unregistered(const RMUnitActionPlayers& players, uint32_t key)
{
    Players* record = Find(players);
    if (record == nullptr)
        return;
    if (record->registered && record->registeredKey == key)
        record->registered = false;
    if (!record->keysKnown)
        return;
    const auto kept = record->keys.begin() + std::min(record->keyCount, KeptKeys);
    const auto found = std::find(record->keys.begin(), kept, key);
    if (record->keyCount > KeptKeys || found == kept)
    {
        // Keys beyond those kept, or one it never knew: looked up again when next needed.
        record->keysKnown = false;
        return;
    }
    // The unit's other keys stay where they were entered.
    std::copy(found + 1, kept, found);
    // With keys {7, 9}, removing 7 moves 9 to the front and leaves a count of 1.
    --record->keyCount;
}

bool RMUnitActionPlayers::Noted::Players::Knows(const RMUnitAction* nextAction) const
{
    // The flag has to be tested too, because null is a valid next action and unused slots also
    // hold null.
    for (uint32_t k = 0; k < KeptNextActions; ++k)
        if (entered[k] && nextActions[k] == nextAction)
            return true;
    return false;
}

void RMUnitActionPlayers::Noted::Players::Note(const RMUnitAction* nextAction)
{
    nextActions[oldest] = nextAction;
    entered[oldest] = true;
    oldest = (oldest + 1) % KeptNextActions;
}
