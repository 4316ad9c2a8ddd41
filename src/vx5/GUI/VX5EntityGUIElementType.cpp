// VX5EntityGUIElementType: the colour key, its elements and the class id test.
#include "vx5/GUI/VX5EntityGUIElementType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIElement.h"

VX5EntityGUIElementType::VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIWindowType(application, node)
{
    if (node == nullptr || !node->FirstChild("colour"))
        return;
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (node->ReadColor(rgba))
    {
        m_colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
        m_hasColour = true;
    }
}

VX5EntityBase* VX5EntityGUIElementType::CreateEntity()
{
    return new VX5EntityGUIElement(this);
}

bool VX5EntityGUIElementType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
}
