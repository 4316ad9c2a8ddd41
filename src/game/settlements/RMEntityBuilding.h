// RMEntityBuilding: a building of the countryside, as far as the running game's collections need it.
#pragma once

#include "game/settlements/RMHabitation.h"

// Stands in for the building until the settlements are built: a habitation of kind 7, which the
// game's building list keeps, with its construction stage (0 until set).
class RMEntityBuilding : public RMHabitation
{
public:
    explicit RMEntityBuilding(RMApp* application) : RMWorldObject(application), RMHabitation(application) {}

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBuilding || RMHabitation::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBuilding; }
    float GetStage() const { return m_stage; }
    void SetStage(float stage) { m_stage = stage; }

private:
    float m_stage = 0.0f;
};
