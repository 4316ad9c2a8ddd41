// RMWorldObjectSerializer: the bound serializer of the world-object kinds, written by name.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/types/VX5Serialize.h"

#include <memory>
#include <utility>

// Scripts and quests name kinds by these names; the habitation (5), the turret (20) and the
// missile (21) have none, so writing them raises the enumeration's error.
template <>
class VX5BoundSerializer<RMWorldObject::WorldObjectType>
    : public VX5BoundSerializerEnum<RMWorldObject::WorldObjectType>
{
public:
    using Kind = RMWorldObject::WorldObjectType;

    // Hands the object pointer and the name table to the enumeration base, and moves both owning
    // pointers there, so the two parameters are null afterwards. Each row pairs a kind with its
    // name explicitly, so unlike the tables indexed by position, the order of rows carries no
    // meaning and gaps are allowed: 22 kinds, 19 rows. A kind added to the enumeration has no name
    // until it gets a row here. The names are what scripts and quests contain, so changing one
    // breaks those that use it, whereas the enumerator's own name can differ freely, as
    // KindTerrainProp does with "prop".
    VX5BoundSerializer(Kind* object, std::unique_ptr<VX5Serializer<Kind>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMWorldObject::KindWorldObject, "worldobj"},
                                  {RMWorldObject::KindCmdObject, "cmdobj"},
                                  {RMWorldObject::KindMobileObject, "mobileobj"},
                                  {RMWorldObject::KindUnit, "unit"},
                                  {RMWorldObject::KindBrigade, "brigade"},
                                  {RMWorldObject::KindCity, "city"},
                                  {RMWorldObject::KindBuilding, "building"},
                                  {RMWorldObject::KindCargoPile, "cargopile"},
                                  {RMWorldObject::KindFarm, "farm"},
                                  {RMWorldObject::KindMine, "mine"},
                                  {RMWorldObject::KindFort, "fort"},
                                  {RMWorldObject::KindVilla, "villa"},
                                  {RMWorldObject::KindTerrainProp, "prop"},
                                  {RMWorldObject::KindTradeRoute, "traderoute"},
                                  {RMWorldObject::KindPyre, "pyre"},
                                  {RMWorldObject::KindShrine, "shrine"},
                                  {RMWorldObject::KindOutpost, "outpost"},
                                  {RMWorldObject::KindDepot, "depot"},
                                  {RMWorldObject::KindRaidNode, "raidnode"}})
    {
    }
};
