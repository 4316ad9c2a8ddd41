// RMUnitActionSerializer: the text form of a unit action type, for the parameters of script commands.
#pragma once

#include "game/units/RMUnitAction.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5Serialize.h"

#include <memory>
#include <string>
#include <utility>

// An action type reads from its name without regard to letter case (the empty text is None; any
// other text that names no type raises VX5Exception "Unrecognized unit action: <text>.") and writes
// as its name ("Undefined" outside the table).
template <>
class VX5BoundSerializer<RMUnitAction::ActionType> : public VX5BoundSerializerBase<RMUnitAction::ActionType>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5ToWide(RMUnitAction::ActionTypeName(Object())); }
    void DoFromText(const std::wstring& text) override
    {
        Object() = static_cast<RMUnitAction::ActionType>(RMUnitAction::ActionTypeFromName(VX5ToNarrow(text)));
    }
};
