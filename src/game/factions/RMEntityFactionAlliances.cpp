// RMEntityFaction: alliances with their costs and expiry days, and the think's steps of the books.
#include "game/factions/RMEntityFaction.h"

#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <string>

namespace
{
// The budget is counted when more than this many days have passed: the single-precision 0.2
// compared in double precision, so that the step falls where it always has.
constexpr double IncomeInterval = static_cast<double>(0.2f);
// The food is capped when more than this many days have passed.
constexpr double FoodCapInterval = 2.5;

// The faction of that index in the game's list, raising "Faction not found: %d" for none.
RMEntityFaction& PartnerOf(RMGame* game, uint32_t index)
{
    RMEntityFaction* partner = game != nullptr ? game->GetFaction(index) : nullptr;
    if (partner == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Faction not found: %d", static_cast<int32_t>(index)));
    return *partner;
}
} // namespace

void RMEntityFaction::SetAlliance(uint32_t otherIndex, int32_t cost, float expiryDay, uint32_t message)
{
    RMEntityFaction& partner = PartnerOf(GetGame(), otherIndex);
    Alliance& own = m_alliances[otherIndex];
    own.cost = cost;
    own.expiryDay = expiryDay;
    own.message = message;
    // The partner pays nothing; its own expiry day stays as it was (0 for a new record).
    Alliance& theirs = partner.m_alliances[m_factionIndex];
    theirs.cost = 0;
    theirs.message = message;
    FindNextExpiringAlliance();
    partner.FindNextExpiringAlliance();
}

void RMEntityFaction::BreakAlliance(uint32_t otherIndex)
{
    RMEntityFaction& partner = PartnerOf(GetGame(), otherIndex);
    m_alliances.erase(otherIndex);
    partner.m_alliances.erase(m_factionIndex);
    FindNextExpiringAlliance();
    partner.FindNextExpiringAlliance();
}

void RMEntityFaction::FindNextExpiringAlliance()
{
    m_nextExpiringAlliance = m_alliances.end();
    for (auto record = m_alliances.begin(); record != m_alliances.end(); ++record)
        if (record->second.expiryDay > 0.0f && (m_nextExpiringAlliance == m_alliances.end() ||
                                                record->second.expiryDay < m_nextExpiringAlliance->second.expiryDay))
            m_nextExpiringAlliance = record;
}

bool RMEntityFaction::GetNextExpiringPartner(uint32_t& otherIndex) const
{
    if (m_nextExpiringAlliance == m_alliances.end())
        return false;
    otherIndex = m_nextExpiringAlliance->first;
    return true;
}

bool RMEntityFaction::DropAlliancesWithoutPartner()
{
    const RMGame* game = GetGame();
    bool dropped = false;
    for (auto record = m_alliances.begin(); record != m_alliances.end();)
    {
        if (game != nullptr && game->GetFaction(record->first) != nullptr)
        {
            ++record;
            continue;
        }
        VX5WriteLog("Faction " + GetTypeName() + ": the alliance with faction " + std::to_string(record->first) +
                    ", which does not exist, is dropped.");
        record = m_alliances.erase(record);
        dropped = true;
    }
    if (dropped)
        FindNextExpiringAlliance();
    return dropped;
}

void RMEntityFaction::ThinkBooks(float day)
{
    // At most one alliance expires per frame: the cache then names the next one.
    if (m_nextExpiringAlliance != m_alliances.end() && m_nextExpiringAlliance->second.expiryDay < day)
    {
        const uint32_t partner = m_nextExpiringAlliance->first;
        const RMGame* game = GetGame();
        // A partner that is gone cannot be broken with; its record goes on its own.
        if (game == nullptr || game->GetFaction(partner) == nullptr)
            DropAlliancesWithoutPartner();
        else
            BreakAlliance(partner);
    }
    if (static_cast<double>(day) - static_cast<double>(m_lastIncomeDay) > IncomeInterval)
        UpdateIncome();
    if (static_cast<double>(day) - static_cast<double>(m_lastFoodCapDay) > FoodCapInterval)
        CapFoodStocks();
}
