// RMBuildingFromSpec: a building of the type an entity spec names, made for a holding that owns it.
#include "game/settlements/RMBuildingFromSpec.h"

#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

// Lets the entity manager create the entity, then checks that it really is a building before
// passing ownership to the caller.
std::unique_ptr<RMEntityBuilding> RMMakeBuildingFromSpec(VX5EntityManager& entities, const VX5EntitySpec& spec)
{
    std::unique_ptr<VX5EntityBase> entity(entities.AddEntityFromSpec(spec, RMEntityBuildingType::ClassId));
    // No entity is not an error here: the null is passed on, so callers must test the result.
    if (entity == nullptr)
        return nullptr;
    auto* building = dynamic_cast<RMEntityBuilding*>(entity.get());
    if (building == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot add entity. Entity is not derived from given type: %s, %s, %d.",
                                                spec.className.c_str(), spec.typeName.c_str(),
                                                RMEntityBuildingType::ClassId));
    // Ownership is let go only after the cast has succeeded; when the error above is raised, the
    // unique_ptr still holds the entity and deletes it.
    entity.release();
    return std::unique_ptr<RMEntityBuilding>(building);
}
