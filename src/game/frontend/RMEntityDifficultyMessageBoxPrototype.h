// RMEntityDifficultyMessageBoxPrototype: builds the types of the class "difficultymessagebox".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "difficultymessagebox" by the game's application; builds RMEntityDifficultyMessageBoxType.
class RMEntityDifficultyMessageBoxPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "difficultymessagebox";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
