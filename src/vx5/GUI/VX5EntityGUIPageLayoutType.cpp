// VX5EntityGUIPageLayoutType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"

#include "vx5/GUI/VX5EntityGUIPageLayout.h"

VX5EntityGUIPageLayoutType::VX5EntityGUIPageLayoutType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUIPageLayoutType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIPageLayoutType::CreateEntity()
{
    return new VX5EntityGUIPageLayout(this);
}
