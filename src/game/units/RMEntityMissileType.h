// RMEntityMissileType: the type of a missile: the mesh drawn for it and its three impact sound groups.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FourCC.h"
#include "vx5/types/VX5PtrListIterTypes.h"

class RMSoundGroup;

/*
 Read from a definition of the class "missile" (class id "MISL"): "mesh" names the entity type
 drawn for the missile (resolved with class id "UNKN" when the first missile of the type is made,
 then kept); "impactgroundsound", "impactbuildingsound" and "deflectunitsound" name sound groups,
 read only when the application has a sound designer. A missing key leaves its value empty.
*/
class RMEntityMissileType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MISL");
    using SoundGroupLink = VX5PtrListIterTypes::tracked_iterator<RMSoundGroup>;

    RMEntityMissileType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityMissile of this type; null when it cannot be allocated.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // The mesh type, looked up on the first call and kept; null when the reference names none.
    VX5EntityBaseType* ResolveMeshType();
    VX5EntityBaseType* GetMeshType() const { return meshType; }
    // A group link counts only when it points at a live element.
    static RMSoundGroup* Bound(const SoundGroupLink& link) { return link.IsValid() ? link.Get() : nullptr; }

    VX5EntitySpec mesh;
    VX5EntityBaseType* meshType = nullptr;
    SoundGroupLink groundSound;
    SoundGroupLink buildingSound;
    // Read and kept; no missile plays it.
    SoundGroupLink deflectSound;

private:
    bool m_meshResolved = false;
};
