// VX5CompoundSubmesh: one submesh of a compound mesh type: the entity type of the part and where it sits.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5Matrix.h"

/*
 A plain record owned by its compound mesh type. The entity field names the part's class and type (both
 empty: no part is made); the offset places the part in the compound's own space (row vectors,
 translation in the fourth row), identity when the definition gives none.
*/
struct VX5CompoundSubmesh
{
    VX5EntitySpec spec;
    VX5Matrix offset;
};
