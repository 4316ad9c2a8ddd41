// RMEntityCargoPile: a pile of goods on the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"

class RMEntityCargoPileType;

// Stands in for the cargo pile until the commandable objects are built: a commandable object of
// kind 8 at a position, answering the pure operations neutrally. Farms' and mines' piles stand in
// the game's cargo-pile list; the piles that destroyed brigades leave are of the same kind and
// stand in the death-pile list.
class RMEntityCargoPile : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit RMEntityCargoPile(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindCargoPile || RMCmdObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindCargoPile; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    // The pile's type (not owned), or null.
    const RMEntityCargoPileType* GetPileType() const { return m_type; }
    void SetPileType(const RMEntityCargoPileType* type) { m_type = type; }
    // The goods the pile holds, which drawers take from and cargo slots keep in step.
    float GetAmount() const { return m_amount; }
    void SetAmount(float amount) { m_amount = amount; }

private:
    VX5Vector m_position;
    const RMEntityCargoPileType* m_type = nullptr;
    float m_amount = 0.0f;
};
