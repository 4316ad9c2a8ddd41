// RMScriptCommandBrigadeWalk: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBrigadeWalk.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <memory>

uint32_t RMScriptCommandBrigadeWalk::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr || game->GetApp() == nullptr || game->GetApp()->GetEntityManager() == nullptr)
        return CannotAct;
    RMBrigade& brigade = RMScriptFindBrigadeByTag(*game, m_brigade);
    std::unique_ptr<VX5EntityBase> entity(game->GetApp()->GetEntityManager()->AddEntityFromSpec(
        {.className = "command", .typeName = "move"}, RMEntityCommandType::ClassId));
    auto* command = dynamic_cast<RMEntityCommand*>(entity.get());
    if (command == nullptr)
        VX5_THROW(VX5ScriptException, "Command entity not found: move");
    command->SetTargetOffset(m_target);
    command->SetTargetChosen(true);
    entity.release();
    brigade.SetCurrentCommand(command);
    if (m_run)
        brigade.running = true;
    return Done;
}

void RMScriptCommandBrigadeWalk::ReadParams(SerializerKeyList& list)
{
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
