// RMUnitAction: the register of the units that play an action, and the search for a phase partner among them.
#include "game/units/RMUnitAction.h"

#include "game/app/RMApp.h"
#include "game/units/RMEntityUnit.h"

void RMUnitAction::AddUser(RMEntityUnit& unit)
{
    // Units enter their action at every change of state; most are in its register already.
    if (m_players.IsRegistered(unit.playersNote, unit.GetID()))
        return;
    auto [entry, added] = users.try_emplace(unit.GetID());
    User& user = entry->second;
    if (added)
        m_usersByKey.emplace(entry->first, &user);
    else if (user.unit.IsValid() && user.unit.Get() != nullptr)
    {
        if (user.unit.Get() == &unit)
            m_players.Confirmed(unit.playersNote, entry->first);
        return;
    }
    else
    {
        // The entry of a unit gone: ids follow the objects' addresses, so a new unit may be given
        // the id of one destroyed while the register still held it, and it takes the entry over;
        // kept, it would never be found as a partner.
        m_players.Unregistered(user.player, entry->first, nullptr);
    }
    user.unit = unit.unitListLink;
    user.count = 1;
    user.player = &unit;
    m_players.Registered(&unit, entry->first, unit.nextAction, unit.currentAction == this, unit.playersNote);
}

void RMUnitAction::RemoveUser(RMEntityUnit& unit)
{
    const auto entry = users.find(unit.GetID());
    if (entry == users.end())
        return;
    m_players.Unregistered(entry->second.player, entry->first, &unit.playersNote);
    m_usersByKey.erase(entry->first);
    users.erase(entry);
}

void RMUnitAction::NotePlayer(RMEntityUnit& unit)
{
    m_players.Playing(&unit, unit.nextAction, unit.playersNote);
}

bool RMUnitAction::CanLead(const User& user, const RMEntityUnit& unit, uint32_t frame) const
{
    if (!user.unit.IsValid() || user.unit.Get() == nullptr)
        return false;
    const RMEntityUnit& other = *user.unit.Get();
    if (other.currentAction != this || other.HasFlag(RMEntityUnit::FlagOutOfWorld) ||
        (other.GetID() == unit.GetID() && other.blendFromAction == nullptr) || other.lastUpdateFrame != frame)
        return false;
    const bool earlyEnough = static_cast<int32_t>(other.currentState) <= firststate + 5;
    return (!looping && earlyEnough) || (other.nextAction == unit.nextAction && (looping || earlyEnough));
}

VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> RMUnitAction::FindSyncPartner(const RMEntityUnit& unit) const
{
    const RMApp* application = unit.GetApplication();
    const uint32_t frame = application != nullptr ? application->GetFrameCounter() : 0;
    if (!looping)
    {
        for (const auto& [id, user] : users)
            if (CanLead(user, unit, frame))
                return user.unit;
        return {};
    }
    // Every user that can lead plays this action into the asker's next action, so its key is among
    // these; a key whose user plays otherwise now cannot lead and is entered again when it does.
    const RMUnitActionPlayers::Keys* keys = m_players.Find(unit.nextAction);
    if (keys == nullptr)
        return {};
    for (auto key = keys->begin(); key != keys->end();)
    {
        const auto entry = m_usersByKey.find(*key);
        const User* user = entry != m_usersByKey.end() ? entry->second : nullptr;
        const RMEntityUnit* other = user != nullptr && user->unit.IsValid() ? user->unit.Get() : nullptr;
        if (other == nullptr || other->currentAction != this || other->nextAction != unit.nextAction)
        {
            key = m_players.Drop(unit.nextAction, key, other != nullptr ? &other->playersNote : nullptr);
            continue;
        }
        if (CanLead(*user, unit, frame))
            return user->unit;
        ++key;
    }
    return {};
}
