// VX5EntityGUIInputBoxType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIInputBoxType.h"

#include "vx5/GUI/VX5EntityGUIInputBox.h"

VX5EntityGUIInputBoxType::VX5EntityGUIInputBoxType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIMessageBoxType(application, node)
{
}

bool VX5EntityGUIInputBoxType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIMessageBoxType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIInputBoxType::CreateEntity()
{
    return new VX5EntityGUIInputBox(this);
}
