// VX5EntityGUIInput: the text and its variable.
#include "vx5/GUI/VX5EntityGUIInput.h"

#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

VX5EntityGUIInput::VX5EntityGUIInput(VX5EntityGUIInputType* type) : VX5EntityGUIElement(type) {}

uint32_t VX5EntityGUIInput::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                            uint32_t mode)
{
    if (variable == nullptr || value == nullptr || variable->GetBuiltInId() != VX5ExpressionVar::Text)
        return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
    if (mode == ModeRead)
        return ConvertValue(value, kind, &m_text, VX5ValueKindWString);
    return ConvertValue(&m_text, VX5ValueKindWString, value, kind);
}
