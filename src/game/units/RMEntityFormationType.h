// RMEntityFormationType: the base of the formation types, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the base of the formation types until the formations are built: it reads nothing of
// its definition beyond the variables, and its entities are plain entities. No prototype builds it;
// the box, wedge and circle formation types derive from it.
class RMEntityFormationType : public VX5EntityBaseType
{
public:
    RMEntityFormationType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
