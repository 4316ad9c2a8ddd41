// VX5EntityGUIMessageBoxType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

#include "vx5/GUI/VX5EntityGUIMessageBox.h"

// Ties the type to its boxes: CreateEntity makes a box bound to this type, and IsKindOf matches
// its own id before falling back to the scene type's.
VX5EntityGUIMessageBoxType::VX5EntityGUIMessageBoxType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

bool VX5EntityGUIMessageBoxType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUISceneType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIMessageBoxType::CreateEntity()
{
    return new VX5EntityGUIMessageBox(this);
}
