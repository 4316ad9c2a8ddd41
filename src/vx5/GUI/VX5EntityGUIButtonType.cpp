// VX5EntityGUIButtonType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIButtonType.h"

#include "vx5/GUI/VX5EntityGUIButton.h"

VX5EntityGUIButtonType::VX5EntityGUIButtonType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUIButtonType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIButtonType::CreateEntity()
{
    return new VX5EntityGUIButton(this);
}
