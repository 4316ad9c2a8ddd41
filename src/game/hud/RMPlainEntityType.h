// RMPlainEntityType: the entity manager's type of a class under the empty type name, which the HUD
// makes the texts and icon groups it builds in code from.
#pragma once

#include "vx5/Entities/VX5EntityManager.h"

// The type of the class with no type name, defined on first use; null when the manager cannot make
// one of the wanted kind.
template <class Type>
Type* RMPlainEntityType(VX5EntityManager& entities, const char* className)
{
    const VX5EntitySpec* spec = entities.DefineType(VX5EntitySpec{className, ""});
    return spec != nullptr ? dynamic_cast<Type*>(entities.FindType(*spec, Type::ClassId)) : nullptr;
}
