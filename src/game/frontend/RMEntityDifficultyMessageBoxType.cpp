// RMEntityDifficultyMessageBoxType: construction.
#include "game/frontend/RMEntityDifficultyMessageBoxType.h"

RMEntityDifficultyMessageBoxType::RMEntityDifficultyMessageBoxType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIMessageBoxType(application, node)
{
}
