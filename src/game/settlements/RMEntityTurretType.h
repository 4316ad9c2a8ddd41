// RMEntityTurretType: the definition of a wall or fort catapult: its meshes, skeleton, missile, sounds and sizes.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FourCC.h"

#include <string>

/*
 The definition keys of a turret type, read once when the type is made; a missing key keeps its
 default. The entity references name the missile ("missileent"), the full and low-detail base and
 bow meshes and the skeleton; the two sounds are sound group names, looked up when played.
 Its entities are RMEntityTurret.
*/
class RMEntityTurretType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("TRET");

    RMEntityTurretType(VX5App* application, VX5ConfigNode* node);

    // A new turret of this type; what its construction raises passes.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // The meshes' scale, which also multiplies the pivot offset.
    float scale = 1.0f;
    // The bow's pivot above the turret's position, before scaling.
    float pivotoffset = 0.2f;
    // Added to the owner's height offset to give the turret's height.
    float baseheight = 2.0f;
    VX5EntitySpec missileent;
    VX5EntitySpec basemeshent;
    VX5EntitySpec basemeshlowent;
    VX5EntitySpec bowmeshent;
    VX5EntitySpec bowmeshlowent;
    VX5EntitySpec skeletonent;
    std::string firesound;
    std::string rewindsound;
};
