// VX5EntityGUIButton: the click, the clicked flag and the group properties.
#include "vx5/GUI/VX5EntityGUIButton.h"

#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

VX5EntityGUIButton::VX5EntityGUIButton(VX5EntityGUIButtonType* type) : VX5EntityGUIElement(type) {}

void VX5EntityGUIButton::Click()
{
    m_clicked = true;
    m_clickSeen = false;
    if (m_onClick)
        m_onClick();
}

void VX5EntityGUIButton::Think(float frameTime)
{
    // The flag of a click stays for one Think of the scene around it, which reads it before
    // its children think, then it drops.
    if (m_clicked && m_clickSeen)
        m_clicked = false;
    m_clickSeen = m_clicked;
    VX5EntityGUIElement::Think(frameTime);
}

uint32_t VX5EntityGUIButton::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                             uint32_t mode)
{
    if (variable != nullptr && value != nullptr && mode == ModeRead &&
        variable->GetBuiltInId() == VX5ExpressionVar::Clicked)
        return ConvertValue(value, kind, &m_clicked, VX5ValueKindBool);
    return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
}

bool VX5EntityGUIButton::SetProperty(uint32_t propertyId, uint32_t value)
{
    if (propertyId != VX5EntityGUIScene::PropertyLatched)
        return VX5EntityGUIElement::SetProperty(propertyId, value);
    m_latched = value != 0;
    return true;
}

bool VX5EntityGUIButton::GetStringProperty(uint32_t propertyId, std::string& value) const
{
    if (propertyId != VX5EntityGUIScene::PropertyOptionGroup || m_optionGroup.empty())
        return VX5EntityGUIElement::GetStringProperty(propertyId, value);
    value = m_optionGroup;
    return true;
}
