// RMDialogBaseType: the scene type of an in-game dialog without behaviour of its own.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Read like every scene type; makes a plain RMDialogBase, so that the dialog manager can open,
// place and close a dialog whose own window class is still to come.
class RMDialogBaseType : public VX5EntityGUISceneType
{
public:
    using VX5EntityGUISceneType::VX5EntityGUISceneType;

    // A new RMDialogBase of this type.
    VX5EntityBase* CreateEntity() override;
};
