// RMScriptCommandBrigadeEnter: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBrigadeEnter.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

// Orders a tagged brigade to enter a tagged object. Execute finds both, works out the point to
// head for and hands the brigade a new "enter" command; it does not wait for the brigade to
// arrive, so Done means only that the order was given.
uint32_t RMScriptCommandBrigadeEnter::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMBrigade& brigade = RMScriptFindBrigadeByTag(*game, m_brigade);
    const RMEntityCommand::TargetLink target = game->FindTaggedObject(m_target);
    if (target.Get() == nullptr)
        VX5_THROW(VX5ScriptException, L"Target '" + m_target + L"' not found.");
    // Worked out from where the brigade stands at this moment and whether it is waterborne, so it
    // belongs to this run and cannot be prepared while the line is read.
    const VX5Vector offset = RMAIGoal::EntryOffset(*target.Get(), brigade.pos, brigade.IsWaterborne());
    RMScriptHandOrder(
        brigade,
        RMEntityCommand::CreateCommand(game->GetApp(), "enter", &target, offset, VX5Vector(0.0f, 0.0f), true),
        m_run);
    return Done;
}

void RMScriptCommandBrigadeEnter::ReadParams(SerializerKeyList& list)
{
    // Read before the tags; otherwise a leading "-run" would be taken as the brigade tag.
    VX5ReadCommandOption(list, L"-run", m_run, false);
    VX5ReadCommandParam(list, m_brigade);
    VX5ReadCommandParam(list, m_target);
}

void RMScriptCommandBrigadeEnter::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-run", m_run, false);
    VX5AppendCommandParam(line, m_brigade);
    VX5AppendCommandParam(line, m_target);
}
