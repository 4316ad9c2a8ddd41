// VX5EntityGUIInputType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIInputType.h"

#include "vx5/GUI/VX5EntityGUIInput.h"

VX5EntityGUIInputType::VX5EntityGUIInputType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUIInputType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIInputType::CreateEntity()
{
    return new VX5EntityGUIInput(this);
}
