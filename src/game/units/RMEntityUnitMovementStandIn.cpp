// RMEntityUnit: stand-ins for the movement step and the target updates that the state decision calls, until unit movement lands.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMUnitAction.h"

int32_t RMEntityUnit::UpdateMovement(int32_t)
{
    return nextAction != nullptr ? nextAction->type : RMUnitAction::None;
}

void RMEntityUnit::UpdateCollision()
{
}

void RMEntityUnit::UpdateMeleeTarget()
{
}
