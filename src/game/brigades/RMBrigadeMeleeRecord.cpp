// RMBrigade: the records of the fighting that its units keep: who engaged it, whose missiles came in and for how long it fought whom; whether it can throw.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"

#include <algorithm>

namespace
{
float GameDayOf(const RMBrigade& brigade)
{
    const RMGame* game = brigade.GetGame();
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

bool IsLive(const RMBrigade::Link& link)
{
    return link.IsValid() && link.Get() != nullptr;
}
} // namespace

void RMBrigade::NoteEngagedBy(const Link& attacker)
{
    NoteContact(engagedBy, attacker);
}

void RMBrigade::NoteHitBy(const Link& attacker)
{
    NoteContact(hitBy, attacker);
}

void RMBrigade::NoteContact(std::map<uint32_t, Contact>& contacts, const Link& attacker)
{
    if (!IsLive(attacker))
        return;
    const auto [entry, added] = contacts.try_emplace(attacker.Get()->GetID());
    // Noted again at every blow: the link is only taken when it is new, as each take rethreads the
    // attacker's ring of trackers.
    if (entry->second.brigade.GetNode() != attacker.GetNode())
        entry->second.brigade = attacker;
    entry->second.time = GameDayOf(*this);
    // The quests hear of an attacker once, when it first comes in.
    if (RMGame* game = GetGame(); added && game != nullptr)
        game->GetQuestManager().ConsiderEngageSubTasks(this);
}

void RMBrigade::AddDamageCredit(const Link& attacker, float days)
{
    if (!IsLive(attacker))
        return;
    const uint32_t id = attacker.Get()->GetID();
    auto entry = std::find_if(opponents.begin(), opponents.end(), [id](const Opponent& opponent) {
        return IsLive(opponent.brigade) && opponent.brigade.Get()->GetID() == id;
    });
    if (entry == opponents.end())
        entry = opponents.insert(opponents.end(), Opponent{attacker, 0.0f, 0.0f});
    entry->damage += days;
    entry->time = GameDayOf(*this);
}
