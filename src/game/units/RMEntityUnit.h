// RMEntityUnit: one soldier or animal of a brigade, as far as the running game's collections need it.
#pragma once

#include "game/units/RMMobileObject.h"

// Stands in for the unit until the units are built: a mobile object of kind 3 that the game's unit
// list keeps; it is not a commandable object, so the game's id look-up does not find it. It holds
// the next and previous links of the circular list of its unit cell (null while in none). Its
// mover answers are a unit's as far as they need no brigade: it walks straight whenever it may
// and keeps its goal, the place its own steering walks to, while it has a path of its own.
class RMEntityUnit : public RMMobileObject
{
public:
    explicit RMEntityUnit(RMApp* application) : RMWorldObject(application), RMMobileObject(application)
    {
        speed = 0.5f;
    }

    // Mover answers (its wanted speed comes with its brigade).
    float GetSpeed() const override { return 0.0f; }
    VX5Vector& GetDirection(VX5Vector& out) const override { return out = facing; }
    VX5Vector& GetGoal(VX5Vector& out) const override { return out = goal; }
    VX5Vector& GetGroupPosition(VX5Vector& out) const override { return GetPosition(out); }
    int32_t SetGoal(const VX5Vector& point) override
    {
        if (CanMove())
            goal = point;
        return 1;
    }
    bool CanMove() const override { return path != nullptr || !pendingRequests.empty(); }
    // 0.0 facing along v, 0.2 facing against it.
    float GetDirectionDot(const VX5Vector& v) const override { return (1.0f - facing.Dot(v)) * 0.5f * 0.2f; }
    bool IsWaterborne() const override { return false; }
    int32_t GetMovementClass() const override { return 0; }
    bool NeedsPath(float) const override { return false; }

    bool IsKindOf(uint32_t kind) const override { return kind == KindUnit || RMMobileObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindUnit; }

    RMEntityUnit* GetNextInCell() const { return m_nextInCell; }
    RMEntityUnit* GetPrevInCell() const { return m_prevInCell; }
    // Makes the unit a ring of its own.
    void LinkAlone()
    {
        m_nextInCell = this;
        m_prevInCell = this;
    }
    // Links the unit in right after the other unit of a ring.
    void LinkAfter(RMEntityUnit& other)
    {
        m_nextInCell = other.m_nextInCell;
        m_prevInCell = &other;
        other.m_nextInCell->m_prevInCell = this;
        other.m_nextInCell = this;
    }
    // Joins the unit's neighbours and clears its own links.
    void Unlink()
    {
        if (m_nextInCell != nullptr)
            m_nextInCell->m_prevInCell = m_prevInCell;
        if (m_prevInCell != nullptr)
            m_prevInCell->m_nextInCell = m_nextInCell;
        m_nextInCell = nullptr;
        m_prevInCell = nullptr;
    }

    VX5Vector goal;
    VX5Vector facing{0.0f, 1.0f};

private:
    RMEntityUnit* m_nextInCell = nullptr;
    RMEntityUnit* m_prevInCell = nullptr;
};
