// RMEntityDifficultyMessageBoxType: the difficulty message box type: its class id "DMBX" and the boxes it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

// The type of the class "difficultymessagebox", read like every message box type. It is a kind of
// "DMBX" and of a scene ("SCNE", "WIND", "UNKN"), not of the engine's message box "MSBX", so that
// nothing looking for the engine's boxes by class id takes it.
class RMEntityDifficultyMessageBoxType : public VX5EntityGUIMessageBoxType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("DMBX");

    RMEntityDifficultyMessageBoxType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityDifficultyMessageBox of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
