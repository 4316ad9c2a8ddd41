// RMBrigade: leaving a container, towards a point or through the exit a command carries.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "vx5/VX5Exception.h"

void RMBrigade::ExitContainerTowards(const VX5Vector& target)
{
    RMCmdObject* holder = containerLink.Get();
    if (holder == nullptr)
        VX5_THROW(VX5Exception, "Exit container called on brigade that is not in a container.");
    VX5Vector point;
    VX5Vector direction;
    float width = 0.0f;
    uint32_t gate = 0;
    holder->GetExitPosition(target, IsWaterborne(), point, direction, width, gate);
    ExitContainer(point, direction, width, gate);
}

void RMBrigade::ExitContainerByCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        VX5_THROW(VX5Exception, "Exiting a container requires an active command.");
    const RMEntityCommandType::RMCommandVariableData point = command->GetVariable(RMEntityCommandType::VariableExitPt);
    const RMEntityCommandType::RMCommandVariableData direction =
        command->GetVariable(RMEntityCommandType::VariableExitDir);
    const float width = command->GetVariable(RMEntityCommandType::VariableExitWidth).GetFloat();
    const auto gate = static_cast<uint32_t>(command->GetVariable(RMEntityCommandType::VariableExitGate).GetInt());
    ExitContainer(VX5Vector(point.GetFloat(0), point.GetFloat(1)), VX5Vector(direction.GetFloat(0), direction.GetFloat(1)),
                  width, gate);
}

void RMBrigade::ExitContainer(const VX5Vector& point, const VX5Vector& direction, float, uint32_t)
{
    RMCmdObject* holder = containerLink.Get();
    if (holder == nullptr)
        VX5_THROW(VX5Exception, "Exit container called on brigade that is not in a container.");
    // The brigade steps out whole at the exit, facing out; its units find their places from there.
    SetPosition(point);
    dir = direction;
    goalDir = direction;
    followGroupCurrent = false;
    holder->RemoveGeneral(GetID());
    UpdateRegion();
}
