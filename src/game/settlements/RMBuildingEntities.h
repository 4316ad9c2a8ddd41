// RMBuildingEntities: making the meshes and skeletons that buildings show, by their definition's name.
#pragma once

#include "game/app/RMApp.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <memory>

// A new entity of the type that spec names, of the class id and of the entity class T; null when
// the application has no entity manager, no such type exists, or its entities are not T: a part
// that a building cannot make is simply absent.
template <class T>
std::unique_ptr<T> RMMakeBuildingEntity(RMApp* application, const VX5EntitySpec& spec, uint32_t classId)
{
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr || spec.typeName.empty())
        return nullptr;
    VX5EntityBaseType* type = entities->FindType(spec, classId);
    if (type == nullptr)
        return nullptr;
    std::unique_ptr<VX5EntityBase> made(entities->CreateFromType(type));
    if (dynamic_cast<T*>(made.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

// Makes a mesh type's resources ready for the shader; nothing for a null shader or a type that is
// no mesh type.
inline void RMPrepareForShader(VX5EntityBaseType* type, VX5Shader* shader)
{
    if (auto* meshType = dynamic_cast<VX5EntityMeshType*>(type); meshType != nullptr && shader != nullptr)
        meshType->CacheShaderResources(false, shader);
}
