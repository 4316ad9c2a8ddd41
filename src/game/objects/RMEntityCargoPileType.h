// RMEntityCargoPileType: the cargo pile type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the cargo pile type until the cargo piles are built: of its definition it reads the
// variables, the bool "autodestruct" (default false: a pile that the game's clearing deletes) and
// "cargotype" ("supplies" 0, the default, or "ore" 1, case ignored; any other text raises "Unknown
// cargo type: %s"), and its entities are plain entities. Its class id is "PILE".
class RMEntityCargoPileType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PILE");

    RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    // "PILE" and "UNKN".
    bool IsKindOf(uint32_t classId) const override;
    bool IsAutoDestruct() const { return m_autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) { m_autoDestruct = autoDestruct; }
    // The cargo slot its piles hold (RMCmdObject::CargoType: 0 supplies, 1 ore).
    int32_t GetCargoType() const { return m_cargoType; }

private:
    bool m_autoDestruct = false;
    int32_t m_cargoType = 0;
};
