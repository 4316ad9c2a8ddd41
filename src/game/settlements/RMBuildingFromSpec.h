// RMBuildingFromSpec: a building of the type an entity spec names, made for a holding that owns it.
#pragma once

#include <memory>

class RMEntityBuilding;
class VX5EntityManager;
struct VX5EntitySpec;

// Null for a spec without names. Raises the entity manager's errors for an unknown type, and
// "Cannot add entity. Entity is not derived from given type: %s, %s, %d." when the type makes
// no building.
std::unique_ptr<RMEntityBuilding> RMMakeBuildingFromSpec(VX5EntityManager& entities, const VX5EntitySpec& spec);
