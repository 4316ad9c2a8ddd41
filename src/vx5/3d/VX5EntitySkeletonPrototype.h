// VX5EntitySkeletonPrototype: builds the types of the class "skeleton".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "skeleton" by the application; builds VX5EntitySkeletonType.
class VX5EntitySkeletonPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "skeleton";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
