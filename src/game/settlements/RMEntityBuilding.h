// RMEntityBuilding: a building of the countryside, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the building until the settlements are built: a commandable object of kind 7 at a
// position, which the game's building list keeps.
class RMEntityBuilding : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindBuilding || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindBuilding; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }

private:
    VX5Vector m_position;
};
