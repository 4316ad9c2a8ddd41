// RMEntityDifficultyMessageBoxType: the difficulty message box type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

// Stands in for the difficulty message box type until the in-game dialogs are built: it reads
// nothing of its definition beyond the variables.
class RMEntityDifficultyMessageBoxType : public VX5EntityGUIMessageBoxType
{
public:
    RMEntityDifficultyMessageBoxType(VX5App* application, VX5ConfigNode* node);
};
