// RMBrigadeType: the brigade type, as far as the entity manager needs it: its class id "BRGD".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

#include <cstdint>
#include <string_view>

// Stands in for the brigade type until the brigades are built: of its definition it reads the
// variables and its subclass (the child "subclass": "general" 1, "worker" 2, "catapult" 3, "sheep" 4,
// "migrant" 5, "caravan" 6, "trireme" 7, "escort" 8, "slave" 9; none is 0, another name raises
// "Unknown brigade subclass: %s"), and its entities are plain entities.
class RMBrigadeType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("BRGD");

    RMBrigadeType(VX5App* application, VX5ConfigNode* node);

    // The movement style of the name, compared without case: "vehicle" 1, "ship" 2, "phalangite" 3,
    // "cavalry" 4; any other name (the plain style) 0.
    static int32_t MoveStyleFromName(std::string_view name);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    uint32_t GetSubclass() const { return m_subclass; }
    // Whether its brigades may be captured whatever their state ("capturable"; not read yet).
    bool IsCapturable() const { return m_capturable; }
    void SetCapturable(bool capturable) { m_capturable = capturable; }

private:
    uint32_t m_subclass = 0;
    bool m_capturable = false;
};
