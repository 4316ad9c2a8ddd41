// RMBrigade: taking a command handed over by the AI or a script.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"

bool RMBrigade::ExecuteCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        return false;
    if (command->GetCommand() == RMEntityCommandType::RMCommand::CommandCreateTradeRoute)
        return RMCmdObject::ExecuteCommand(command);
    ClearCommands();
    SetCurrentCommand(command->Clone());
    return true;
}
