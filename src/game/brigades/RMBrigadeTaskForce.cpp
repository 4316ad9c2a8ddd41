// RMBrigade: its membership of an AI task force.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"

void RMBrigade::LeaveTaskForce()
{
    if (RMFactionTaskForce* current = taskForce.Get())
        current->RemoveBrigade(GetID());
    taskForce.Reset();
}
