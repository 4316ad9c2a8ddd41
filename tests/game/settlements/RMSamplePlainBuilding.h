// RMSamplePlainBuilding: the sample game's plain building made as the map makes it, for the tests that draw it.
#pragma once

#include "game/app/RMApp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>

// A building of the sample's type "plainbuilding" (defined by the caller with its meshes), placed
// at the map point at height 0 facing angle 0; null, with the test failed, when it cannot be made.
inline std::unique_ptr<RMEntityBuilding> RMMakeSamplePlainBuilding(RMApp& application, const VX5Vector& place)
{
    auto* type = dynamic_cast<RMEntityBuildingType*>(application.GetEntityManager()->FindType(
        {.className = "building", .typeName = "plainbuilding"}, RMEntityBuildingType::ClassId));
    EXPECT_NE(nullptr, type);
    if (type == nullptr)
        return nullptr;
    std::unique_ptr<RMEntityBuilding> building(
        static_cast<RMEntityBuilding*>(application.GetEntityManager()->CreateFromType(type)));
    EXPECT_NE(nullptr, building);
    if (building != nullptr)
        building->SetPlacement(place.x, place.y, 0.0f, 0.0f);
    return building;
}
