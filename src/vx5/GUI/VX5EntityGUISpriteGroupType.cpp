// VX5EntityGUISpriteGroupType: the "usecolour" key, its sprite groups and the class id test.
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

// Adds an optional colour switch to the element keys; a null node or an absent key leaves it
// false. Its groups ask the type for the switch whenever they need their vertex format or stride.
VX5EntityGUISpriteGroupType::VX5EntityGUISpriteGroupType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
    if (node != nullptr && node->FirstChild("usecolour"))
        node->ReadChildBool(m_useColour);
}

VX5EntityBase* VX5EntityGUISpriteGroupType::CreateEntity()
{
    return new VX5EntityGUISpriteGroup(this);
}

bool VX5EntityGUISpriteGroupType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}
