// RMEntityFormationWedgeType: the wedge formation type ("formationwedge", class id "FWDG") and its row keys.
#pragma once

#include "game/units/RMEntityFormationType.h"

/*
 Besides the shared keys: "startwidth" (1: the columns of the front row), "staggered" (false:
 each row two columns wider than the one before; true: one wider) and "open" (false; true: a row
 holds at most 4 units, at its outer ends).
*/
class RMEntityFormationWedgeType : public RMEntityFormationType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("FWDG");

    RMEntityFormationWedgeType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Created through the entity manager, then Resize(0, 0).
    RMEntityFormation* CreateFormation(uint32_t count) override;

    uint32_t GetStartWidth() const { return m_startwidth; }
    bool IsStaggered() const { return m_staggered; }
    bool IsOpen() const { return m_open; }

private:
    uint32_t m_startwidth = 1;
    bool m_staggered = false;
    bool m_open = false;
};
