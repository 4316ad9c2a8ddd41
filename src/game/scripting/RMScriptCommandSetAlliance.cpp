// RMScriptCommandSetAlliance: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetAlliance.h"

#include "game/factions/RMEntityFaction.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

#include <cmath>
#include <limits>

// Turns a script line into the terms of an alliance with the player's faction, or ends one.
// ExpiryDay and WholeCost are pure helpers that Execute uses to work out the last day and the
// daily cost before it calls SetAlliance. ReadParams and AppendParams share one option list,
// EachOption, so a written line reads back to the same values.
float RMScriptCommandSetAlliance::ExpiryDay(float day, float expiryDay, float numberOfDays)
{
    return numberOfDays > 0.0f ? day + numberOfDays : expiryDay;
}

int32_t RMScriptCommandSetAlliance::WholeCost(float cost)
{
    // A float outside the range of int32_t has no defined conversion; a script's huge cost is
    // held at the largest whole amount instead.
    if (std::isnan(cost))
        return 0;
    // Double holds both limits of int32_t exactly. In float, 2147483647 would round up to
    // 2147483648, and the comparisons below would be made against the wrong bound. A cost of 12.9
    // becomes 12, and -12.9 becomes -12; infinities end at the limits.
    const double whole = std::trunc(static_cast<double>(cost));
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

uint32_t RMScriptCommandSetAlliance::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction* player = game->GetFaction(game->GetPlayerFaction());
    RMEntityFaction* other = game->FindFactionByName(m_factionName);
    if (other == nullptr)
        VX5_THROW(VX5ScriptException, "Faction not found: " + m_factionName);
    if (player == nullptr)
        VX5_THROW(VX5ScriptException,
                  "Player faction not found: " + std::to_string(game->GetPlayerFaction()));
    // Decided before the terms are worked out, so cost, expiry and message have no effect together
    // with "-remove".
    if (m_remove)
    {
        player->BreakAlliance(other->GetIndex());
        return Done;
    }
    // The day is taken when the command runs, not when its line is read: run on day 12 with
    // "-numdays 10", the alliance expires on day 22, whatever "-expdate" says.
    const float expiry = ExpiryDay(game->GetGameTime().GetDay(), m_expiryDay, m_numberOfDays);
    player->SetAlliance(other->GetIndex(), WholeCost(m_cost), expiry, m_message);
    return Done;
}

// Calls option once for each named value with its name, member and default. The values are of type
// float, uint32_t and bool, so the callable has to be generic. A new option added here is both
// read and written.
template <class Option> void RMScriptCommandSetAlliance::EachOption(Option option)
{
    option(L"-cost", m_cost, 0.0f);
    option(L"-expdate", m_expiryDay, 0.0f);
    option(L"-numdays", m_numberOfDays, 0.0f);
    option(L"-msg", m_message, 0u);
    option(L"-remove", m_remove, false);
}

void RMScriptCommandSetAlliance::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
    EachOption([&](const wchar_t* name, auto& value, const auto& defaultValue)
               { VX5ReadCommandOption(list, name, value, defaultValue); });
}

// The faction name has no option name and goes first, as in ReadParams.
void RMScriptCommandSetAlliance::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    EachOption([&](const wchar_t* name, auto& value, const auto& defaultValue)
               { VX5AppendCommandOption(line, name, value, defaultValue); });
}
