// RMEntityTerrainProp: a prop standing on the terrain, as far as the running game's collections need it.
#pragma once

#include "game/world/RMWorldObject.h"

// Stands in for the terrain prop until the map's props are built: a world object of kind 13 at a
// position, with the handle of its own entry in the game's terrain-prop list.
class RMEntityTerrainProp : public virtual RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindTerrainProp || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindTerrainProp; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }

    const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& GetListLink() const { return m_listLink; }
    void SetListLink(const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& link) { m_listLink = link; }

private:
    VX5Vector m_position;
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> m_listLink;
};
