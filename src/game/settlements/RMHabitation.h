// RMHabitation: the common base of cities and buildings, as far as the commandable objects need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"

/*
 Stands in for the habitation until the settlements are built: a commandable object of kinds 5,
 1 and 0 at a position, with its hit points (0 until set). Of the commandable-object interface it
 answers the pure operations neutrally: no menu, an empty tooltip and name, no reach.
*/
class RMHabitation : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit RMHabitation(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindHabitation || RMCmdObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindHabitation; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }

private:
    VX5Vector m_position;
    float m_hitPoints = 0.0f;
};
