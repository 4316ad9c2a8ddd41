// RMBuildingTestSupport: a building that brings its own plain type, for the tests that need any building.
#pragma once

#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"

// The type of a definition with no keys, kept before the building that borrows it.
struct RMPlainBuildingTypeHolder
{
    explicit RMPlainBuildingTypeHolder(RMApp* application) : plainType(application, nullptr) {}

    RMEntityBuildingType plainType;
};

// A plain building of one stage, made as the tests of other objects make theirs: from the
// application alone. Its type lives and dies with it.
class RMStandaloneBuilding : private RMPlainBuildingTypeHolder, public RMEntityBuilding
{
public:
    explicit RMStandaloneBuilding(RMApp* application)
        : RMWorldObject(application), RMPlainBuildingTypeHolder(application), RMEntityBuilding(&plainType)
    {
        plainType.IncrementUseCount();
    }
};
