// RMScriptCommandMoveBrigade: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandMoveBrigade.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

#include <cmath>

namespace
{
// Moves a brigade in two phases: look up and test first, then detach and place. Execute branches
// on whether a container was named; both branches call Free between their last check and the first
// change of place, and both end by refreshing the region and the buffs. An infinite x in a vector
// means that the option was not given.
const std::wstring Syntax = L"Invalid syntax: movebrigade <Brigade Tag/ID> [-container <City/Fort/Ship "
                            L"Tag/ID>] [-pos <X, Y>] [-dir <DirX, DirY>]";
// The unit state of a unit that stands still outside the container it left.
constexpr uint32_t UnitStateStanding = 3;
constexpr uint32_t UnitFlagHeld = 0x2;
} // namespace

uint32_t RMScriptCommandMoveBrigade::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The reference is used without a test, so a brigade that is not found has to be reported by
    // the lookup itself.
    RMBrigade& brigade = RMScriptFindBrigadeByDigitRule(*game, m_brigade);
    if (!m_container.empty())
    {
        RMCmdObject& container = FindContainer(*game);
        // Detaching comes before adding, so a brigade already in this container is taken out and
        // put in again instead of being removed after it was added.
        Free(brigade);
        container.AddGeneral(&brigade);
        // The brigade takes the container's place before UpdateRegion, which would otherwise work
        // from the old position.
        brigade.SetPosition(container.GetWorldPosition());
        brigade.UpdateRegion();
        brigade.ChangeFormation(brigade.GetDefaultFormation());
    }
    else
    {
        // Only x is looked at, since the default sets both coordinates to infinity.
        const bool moves = !std::isinf(m_position.x);
        const VX5Vector spot = moves ? m_position : brigade.pos;
        // Without "-pos" the brigade's own place is tested, so even a line that only turns it can
        // be refused. The last argument depends on whether the brigade is on water.
        if (game->IsPositionBlocked(spot, nullptr, brigade.IsWaterborne() ? 1u : 2u))
            VX5_THROW(VX5ScriptException, "Location is blocked.");
        Free(brigade);
        if (moves)
            brigade.SetPosition(m_position);
        if (!std::isinf(m_direction.x))
            brigade.SetDirection(m_direction, true, true);
        brigade.UpdateRegion();
    }
    brigade.UpdateBuffs(0.0f);
    return Done;
}

RMCmdObject& RMScriptCommandMoveBrigade::FindContainer(const RMGame& game) const
{
    RMCmdObject* container = RMScriptFindObjectByLetterRule(game, m_container);
    if (container == nullptr)
        VX5_THROW(VX5ScriptException, L"Brigade container " + m_container + L" not found.");
    return *container;
}

// Works for a brigade without a holder too: it loses its orders and group and the method returns
// early.
void RMScriptCommandMoveBrigade::Free(RMBrigade& brigade)
{
    brigade.ClearCommands();
    brigade.LeaveGroupKeepingFormation(0);
    RMCmdObject* holder = brigade.containerLink.IsValid() ? brigade.containerLink.Get() : nullptr;
    if (holder == nullptr)
        return;
    // Units are reset only for a cached brigade that is not an attached general, and entries
    // without a live unit are skipped.
    if (!brigade.IsAttachedGeneral() && brigade.IsCached())
        for (RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
            {
                // The held flag is cleared and the state clock set to zero along with the new
                // state, so the unit starts standing afresh.
                unit->SetFlag(UnitFlagHeld, false);
                unit->currentState = UnitStateStanding;
                unit->stateTime = 0.0f;
            }
    // The holder drops the brigade by id, after its units were released.
    holder->RemoveGeneral(brigade.GetID());
}

void RMScriptCommandMoveBrigade::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(ReadTokens(list), Syntax);
}

// Kept apart from ReadParams so that one wrapper turns an error from any of the four reads into
// the syntax text.
void RMScriptCommandMoveBrigade::ReadTokens(SerializerKeyList& list)
{
    VX5ReadCommandOption(list, L"-container", m_container, std::wstring());
    VX5ReadCommandOption(list, L"-pos", m_position, VX5Vector(Unset, Unset));
    VX5ReadCommandOption(list, L"-dir", m_direction, VX5Vector(Unset, Unset));
    VX5ReadCommandParam(list, m_brigade);
}

// Uses the order and the defaults of ReadTokens, with the brigade last.
void RMScriptCommandMoveBrigade::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-container", m_container, std::wstring());
    VX5AppendCommandOption(line, L"-pos", m_position, VX5Vector(Unset, Unset));
    VX5AppendCommandOption(line, L"-dir", m_direction, VX5Vector(Unset, Unset));
    VX5AppendCommandParam(line, m_brigade);
}
