// RMCity: a city of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the city until the settlements are built: a commandable object of kind 6 with a
// name at a position, which the game's city list keeps.
class RMCity : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }

private:
    VX5Vector m_position;
    std::wstring m_name;
};
