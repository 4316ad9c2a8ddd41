// RMScriptCommandBrigadeWalk: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBrigadeWalk.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Turns a parsed line into an order: the tag picks the brigade, the point goes into a fresh "move"
// command, and both are handed over together with the run flag. ReadParams must have filled the
// fields before Execute uses them.
uint32_t RMScriptCommandBrigadeWalk::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The look-up yields a reference, so an unknown tag cannot be tested for here.
    RMBrigade& brigade = RMScriptFindBrigadeByTag(*game, m_brigade);
    // No target object: the offset is the point itself.
    RMScriptHandOrder(
        brigade, RMEntityCommand::CreateCommand(game->GetApp(), "move", nullptr, m_target, VX5Vector(), true),
        m_run);
    return Done;
}

void RMScriptCommandBrigadeWalk::ReadParams(SerializerKeyList& list)
{
    // Read ahead of the tag, which would otherwise take a leading "-run" as its value.
    VX5ReadCommandOption(list, L"-run", m_run, false);
    VX5ReadCommandParam(list, m_brigade);
    VX5ReadCommandParam(list, m_target);
}

void RMScriptCommandBrigadeWalk::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-run", m_run, false);
    VX5AppendCommandParam(line, m_brigade);
    VX5AppendCommandParam(line, m_target);
}
