// RMEntityUnit: one soldier or animal of a brigade, as far as the running game's collections need it.
#pragma once

#include "game/units/RMMobileObject.h"

// Stands in for the unit until the units are built: a mobile object of kind 3 that the game's unit
// list keeps; it is not a commandable object, so the game's id look-up does not find it. It holds
// the next and previous links of the circular list of its unit cell (null while in none).
class RMEntityUnit : public RMMobileObject
{
public:
    explicit RMEntityUnit(RMApp* application) : RMWorldObject(application), RMMobileObject(application) {}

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

private:
    RMEntityUnit* m_nextInCell = nullptr;
    RMEntityUnit* m_prevInCell = nullptr;
};
