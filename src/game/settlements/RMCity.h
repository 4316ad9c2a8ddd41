// RMCity: a city of the map, as far as the running game's collections need it.
#pragma once

#include "game/settlements/RMHabitation.h"

#include <string>

// Stands in for the city until the settlements are built: a habitation of kind 6 with a name,
// which the game's city list keeps.
class RMCity : public RMHabitation
{
public:
    explicit RMCity(RMApp* application) : RMWorldObject(application), RMHabitation(application) {}

    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMHabitation::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }

private:
    std::wstring m_name;
};
