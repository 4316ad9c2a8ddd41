// RMEntityFormationBoxType: the box formation type ("formationbox", class id "FBOX") and its shape keys.
#pragma once

#include "game/units/RMEntityFormationType.h"

/*
 Besides the shared keys: "minrows" (2: the rows of a line, the columns of a column, and the least
 of either a resize may reach), "staggered" (false: every second row one unit shorter), "shape"
 ("line", "column" or "square", compared without case; any other text leaves line) and
 "centerformation" (false: the front row lies half a row spacing behind the origin; true: the box
 is centred on it front to back).
*/
class RMEntityFormationBoxType : public RMEntityFormationType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("FBOX");
    enum Shape : uint32_t
    {
        ShapeLine = 0,
        ShapeColumn = 1,
        ShapeSquare = 2,
    };

    RMEntityFormationBoxType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Created through the entity manager and laid out by the shape.
    RMEntityFormation* CreateFormation(uint32_t count) override;

    uint32_t GetMinRows() const { return m_minrows; }
    bool IsStaggered() const { return m_staggered; }
    uint32_t GetShape() const { return m_shape; }
    bool IsCentered() const { return m_centerformation; }

private:
    uint32_t m_minrows = 2;
    bool m_staggered = false;
    uint32_t m_shape = ShapeLine;
    bool m_centerformation = false;
};
