// RMEntityDifficultyMessageBoxType: construction, the boxes it makes and its class id test.
#include "game/frontend/RMEntityDifficultyMessageBoxType.h"

#include "game/frontend/RMEntityDifficultyMessageBox.h"

#include <new>

// Ties the difficulty box to its type: a new box is handed the type that made it, and the class
// test skips the direct base, going straight to the scene type's.
RMEntityDifficultyMessageBoxType::RMEntityDifficultyMessageBoxType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIMessageBoxType(application, node)
{
}

VX5EntityBase* RMEntityDifficultyMessageBoxType::CreateEntity()
{
    return new (std::nothrow) RMEntityDifficultyMessageBox(this);
}

bool RMEntityDifficultyMessageBoxType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUISceneType::IsKindOf(classId);
}
