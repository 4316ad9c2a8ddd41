// RMEntityCargoPile: a pile of goods on the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"

#include <cstdint>

class RMEntityCargoPileType;
class RMGame;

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
    // A pile that goes leaves the game's pile index, so that the safe-spot search and the views
    // never meet it again.
    ~RMEntityCargoPile() override;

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
    // Where it lies: the map point (x, z), its height and its turn about the vertical axis.
    void SetPlacement(float x, float z, float height, float angle)
    {
        m_position = VX5Vector(x, z);
        m_height = height;
        m_angle = angle;
    }
    float GetHeight() const { return m_height; }
    float GetAngle() const { return m_angle; }
    // Where a new pile may go (RMEntityCargoPile.cpp): the first candidate that is open to land
    // movement and has no pile of the game's pile index within a squared distance of 0.1 (the index
    // is asked for the square of half side 1.0 around it); else the fallback. Raises "Could not
    // find safe pos for cargo pile and no default pos was given." without one.
    static VX5Vector FindSafePosition(const RMGame& game, const VX5Vector* candidates, uint32_t count,
                                      const VX5Vector* fallback);

    // Set for a pile that a brigade put down during play.
    bool dropped = false;

    // Whether the game filed the pile in its pile index (whose entry is the pile's own list link);
    // RMGame::AddCargoPile sets it.
    bool IsInPileIndex() const { return m_inPileIndex; }
    void SetInPileIndex(bool indexed) { m_inPileIndex = indexed; }

private:
    VX5Vector m_position;
    const RMEntityCargoPileType* m_type = nullptr;
    float m_amount = 0.0f;
    float m_height = 0.0f;
    float m_angle = 0.0f;
    bool m_inPileIndex = false;
};
