// VX5AnimationCursor: the numbered variables of the position in the states.
#include "vx5/3d/VX5AnimationCursor.h"

#include "vx5/3d/VX5AnimationVariables.h"

// Maps numbered animation variables onto the cursor's fields, with one setter and one getter for
// each value kind. The result tells the caller whether the number was handled here, so a new
// variable needs a case in both the setter and the getter of its kind.
bool VX5AnimationCursor::SetInt(uint32_t propertyId, int32_t value)
{
    switch (propertyId)
    {
    case VX5AnimationVariableCurrentState:
        // No range check is made: -1 is kept as 4294967295, and GetInt turns it back into -1.
        current = static_cast<uint32_t>(value);
        return true;
    case VX5AnimationVariableNextState:
        next = static_cast<uint32_t>(value);
        return true;
    default:
        return false;
    }
}

bool VX5AnimationCursor::SetFloat(uint32_t propertyId, float value)
{
    switch (propertyId)
    {
    case VX5AnimationVariableStateTime:
        stateTime = value;
        return true;
    case VX5AnimationVariableBlend:
        blend = value;
        return true;
    // The integer state numbers land here too, so asking with the wrong kind changes nothing.
    default:
        return false;
    }
}

bool VX5AnimationCursor::GetInt(uint32_t propertyId, int32_t& value) const
{
    switch (propertyId)
    {
    case VX5AnimationVariableCurrentState:
        value = static_cast<int32_t>(current);
        return true;
    case VX5AnimationVariableNextState:
        value = static_cast<int32_t>(next);
        return true;
    default:
        return false;
    }
}

bool VX5AnimationCursor::GetFloat(uint32_t propertyId, float& value) const
{
    switch (propertyId)
    {
    case VX5AnimationVariableStateTime:
        value = stateTime;
        return true;
    case VX5AnimationVariableBlend:
        value = blend;
        return true;
    default:
        return false;
    }
}
