// RMScriptCommandBlockOnBrigadeAction: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBlockOnBrigadeAction.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Compares a brigade's current command with the kind named on the script line and answers whether
// the script may go on. It keeps no state between runs, so a command that starts and ends between
// two runs goes unnoticed.
uint32_t RMScriptCommandBlockOnBrigadeAction::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    RMBrigade* brigade = game != nullptr ? game->FindBrigadeByTag(m_brigade) : nullptr;
    if (brigade == nullptr)
        return CannotAct;
    // A group is judged by its leader's command, not by that of the tagged member; a group that
    // gives no leader falls back to the brigade itself.
    const RMBrigade* leader = brigade->IsInGroup(0) ? brigade->GetGroupLeader(0) : nullptr;
    if (leader == nullptr)
        leader = brigade;
    const RMEntityCommand* command = leader->currentCommand;
    // Without a command there is nothing to compare, so an idle leader satisfies only a wait for
    // CommandUnknown.
    if (command == nullptr)
        return m_command == RMEntityCommandType::CommandUnknown ? Done : Blocked;
    return command->GetCommand() == m_command ? Done : Blocked;
}

void RMScriptCommandBlockOnBrigadeAction::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_brigade);
    VX5ReadCommandParam(list, m_command);
}

void RMScriptCommandBlockOnBrigadeAction::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_brigade);
    VX5AppendCommandParam(line, m_command);
}
