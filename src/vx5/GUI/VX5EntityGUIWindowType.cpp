// VX5EntityGUIWindowType: construction, its plain entities and its class id test.
#include "vx5/GUI/VX5EntityGUIWindowType.h"

#include "vx5/Entities/VX5EntityBase.h"

VX5EntityGUIWindowType::VX5EntityGUIWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* VX5EntityGUIWindowType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool VX5EntityGUIWindowType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
