// RMQuestWindowPrototype: builds the types of the class "RMQuestWindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMQuestWindow" by the game's application; builds RMQuestWindowType.
class RMQuestWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMQuestWindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
