// RMUnitActionLink: a change of a unit's current or next action, told to the action it now plays.
#include "game/units/RMUnitActionLink.h"

#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"

RMUnitActionLink& RMUnitActionLink::operator=(RMUnitAction* action)
{
    if (action == m_action)
        return *this;
    m_action = action;
    if (RMUnitAction* current = m_owner.currentAction.Get(); current != nullptr)
        current->NotePlayer(m_owner);
    return *this;
}
