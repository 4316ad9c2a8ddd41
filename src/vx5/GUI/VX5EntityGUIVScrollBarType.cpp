// VX5EntityGUIVScrollBarType: its scroll bars and its class id test.
#include "vx5/GUI/VX5EntityGUIVScrollBarType.h"

#include "vx5/GUI/VX5EntityGUIVScrollBar.h"

// Adds to the base scroll bar type only what is vertical: entities created from it are vertical
// bars, and it answers to its own class id as well as the base's.
VX5EntityGUIVScrollBarType::VX5EntityGUIVScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIScrollBarType(application, node)
{
}

VX5EntityBase* VX5EntityGUIVScrollBarType::CreateEntity()
{
    return new VX5EntityGUIVScrollBar(this);
}

bool VX5EntityGUIVScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIScrollBarType::IsKindOf(classId);
}
